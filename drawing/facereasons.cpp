/*
 * Builds the translated wording for each reason and keeps no state. Two forms are used: a
 * lower-case fragment without a full stop for a face that cannot be loaded or drawn, and a full
 * sentence for what a limit left out; AsReason turns the second into the first. Bitmap dimensions
 * and layer counts are written as the default locale writes numbers, while face numbers and strike
 * sizes are plain digits.
 */
#include "facereasons.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstring>

namespace typeglass::reasons {

namespace {

// The context of this file's words in the translations, named as the context:
// lupdate takes the one in some places and the other in others.
struct FaceReasons {
    Q_DECLARE_TR_FUNCTIONS(FaceReasons)
};

QString Mebibytes(std::uint64_t bytes)
{
    // Rounds down to whole mebibytes: 268,435,456 bytes give 256, and anything under 1,048,576
    // gives 0.
    return QString::number(bytes >> 20);
}

} // namespace

QString ReadProblem(const WholeFile &file, std::uint64_t maxSize)
{
    switch (file.problem) {
    case WholeFile::Problem::None:
        break;
    case WholeFile::Problem::CannotOpen:
    case WholeFile::Problem::CannotRead:
        // strerror answers in the locale's own encoding, hence fromLocal8Bit and not a UTF-8
        // conversion.
        return QString::fromLocal8Bit(std::strerror(file.error));
    case WholeFile::Problem::NotRegular:
        return FaceReasons::tr("not a regular file");
    case WholeFile::Problem::TooLarge:
        return FaceReasons::tr("larger than %1 MiB").arg(Mebibytes(maxSize));
    }
    return {};
}

QString CannotBeRead(const WholeFile &file, std::uint64_t maxSize)
{
    // Taken first so that a file over the limit reads as not a font file. `file` must hold a
    // problem: with None, nothing would follow the colon below.
    if (file.problem == WholeFile::Problem::TooLarge)
        return TooLarge(maxSize);
    return FaceReasons::tr("cannot be read: %1").arg(ReadProblem(file, maxSize));
}

QString EmptyFile()
{
    return FaceReasons::tr("not a font file: the file is empty");
}

QString TooLarge(std::uint64_t maxSize)
{
    return FaceReasons::tr("not a font file: larger than %1 MiB").arg(Mebibytes(maxSize));
}

QString WebFont()
{
    return FaceReasons::tr("cannot be drawn: a web font (WOFF), which is not drawn here");
}

QString NotSfnt()
{
    return FaceReasons::tr("not a font file: it is neither TrueType nor OpenType");
}

QString Damaged()
{
    return FaceReasons::tr("not a font file: the face is damaged or the file cut short");
}

QString Unloadable()
{
    return FaceReasons::tr("not a font file: FreeType cannot load a face from it");
}

QString NoSuchFace(int faceIndex, long faceCount)
{
    // The index is shown as given, without adding one. Both numbers go into one arg call, which
    // fills the two places in a single pass.
    return FaceReasons::tr("no face %1 in the file: it holds %2").arg(QString::number(faceIndex), QString::number(faceCount));
}

QString EngineDidNotStart()
{
    return FaceReasons::tr("cannot be drawn: FreeType did not start");
}

QString BadPixelSize(double pixelSize)
{
    return FaceReasons::tr("cannot be drawn at %1 pixels").arg(pixelSize);
}

QString NoRoom()
{
    return FaceReasons::tr("the sample frame has no room to draw in");
}

QString NoneOfTheCharacters()
{
    return FaceReasons::tr("this font has none of the sample text's characters");
}

QString TooLongToDraw()
{
    // The second is written into the words and not taken from limits::DrawingTime, which is 1000
    // ms, so a change to that limit needs a change here.
    return FaceReasons::tr("this face takes too long to draw: drawing stopped after a second");
}

QString NeverFinished()
{
    return FaceReasons::tr("drawing this face never finished");
}

QString BitmapTooLarge(std::uint32_t width, std::uint32_t height, int ppem)
{
    return FaceReasons::tr("A bitmap glyph declares %1 × %2 pixels in a strike of %3 pixels per em, more than is drawn; it is shown as missing.")
        .arg(QLocale().toString(width), QLocale().toString(height), QString::number(ppem));
}

QString BitmapDamaged()
{
    return FaceReasons::tr("A bitmap glyph is damaged; it is shown as missing.");
}

QString CompositeBeyondBounds(CompositeState state)
{
    switch (state) {
    case CompositeState::TooDeep:
        return FaceReasons::tr("A bitmap glyph is made of components nested more than %1 levels deep; it is shown as missing.")
            .arg(MaxCompositeDepth);
    case CompositeState::TooMany:
        return FaceReasons::tr("A bitmap glyph is made of more than %1 components; it is shown as missing.")
            .arg(QLocale().toString(MaxCompositeComponents));
    case CompositeState::OwnComponent:
        return FaceReasons::tr("A bitmap glyph is made of components that contain the glyph itself; it is shown as missing.");
    // Both leave the switch for the last sentence, which is worded for IndexTooLarge; callers are
    // to keep Within out. With no default case, a compiler can warn of a state added later.
    case CompositeState::IndexTooLarge:
    case CompositeState::Within:
        break;
    }
    return FaceReasons::tr("A bitmap glyph's components take too long to find in the font's index; it is shown as missing.");
}

QString OutlineTooFar()
{
    return FaceReasons::tr("A glyph's outline reaches far beyond its line; it is not drawn.");
}

QString TooManyLayers(unsigned layers, unsigned limit)
{
    return FaceReasons::tr("A colour glyph has %1 layers, more than the %2 drawn; it is not drawn.")
        .arg(QLocale().toString(layers), QLocale().toString(limit));
}

QString TooManyAxes(unsigned axes, unsigned limit)
{
    return FaceReasons::tr("Its %1 variation axes are more than the %2 drawn: it is drawn at its default style.")
        .arg(QLocale().toString(axes), QLocale().toString(limit));
}

QString LineCut()
{
    return FaceReasons::tr("The text is longer than is drawn at this size; the rest of it is left out.");
}

QString AsReason(const QString &sentence)
{
    // Works on the sentence after translation, so only an ASCII full stop is removed and another
    // closing mark stays.
    QString reason = sentence;
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    // Tested after the chop, because a sentence of just "." is empty by now and has no first
    // letter to change.
    if (!reason.isEmpty())
        reason[0] = reason[0].toLower();
    return reason;
}

} // namespace typeglass::reasons
