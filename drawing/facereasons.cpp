#include "facereasons.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstring>

namespace typeglass::reasons {

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("FaceReasons", text);
}

QString Mebibytes(std::uint64_t bytes)
{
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
        return QString::fromLocal8Bit(std::strerror(file.error));
    case WholeFile::Problem::NotRegular:
        return Tr("not a regular file");
    case WholeFile::Problem::TooLarge:
        return Tr("larger than %1 MiB").arg(Mebibytes(maxSize));
    }
    return {};
}

QString CannotBeRead(const WholeFile &file, std::uint64_t maxSize)
{
    if (file.problem == WholeFile::Problem::TooLarge)
        return TooLarge(maxSize);
    return Tr("cannot be read: %1").arg(ReadProblem(file, maxSize));
}

QString EmptyFile()
{
    return Tr("not a font file: the file is empty");
}

QString TooLarge(std::uint64_t maxSize)
{
    return Tr("not a font file: larger than %1 MiB").arg(Mebibytes(maxSize));
}

QString WebFont()
{
    return Tr("cannot be drawn: a web font (WOFF), which is not drawn here");
}

QString Damaged()
{
    return Tr("not a font file: the face is damaged or the file cut short");
}

QString Unloadable()
{
    return Tr("not a font file: FreeType cannot load a face from it");
}

QString NoSuchFace(int faceIndex, long faceCount)
{
    return Tr("no face %1 in the file: it holds %2").arg(QString::number(faceIndex), QString::number(faceCount));
}

QString EngineDidNotStart()
{
    return Tr("cannot be drawn: FreeType did not start");
}

QString BadPixelSize(double pixelSize)
{
    return Tr("cannot be drawn at %1 pixels").arg(pixelSize);
}

QString NoRoom()
{
    return Tr("the sample frame has no room to draw in");
}

QString NoneOfTheCharacters()
{
    return Tr("this font has none of the sample text's characters");
}

QString TooLongToDraw()
{
    return Tr("this face takes too long to draw: drawing stopped after a second");
}

QString BitmapTooLarge(std::uint32_t width, std::uint32_t height, int ppem)
{
    return Tr("A bitmap glyph declares %1 × %2 pixels in a strike of %3 pixels per em, more than is drawn; it is shown as missing.")
        .arg(QLocale().toString(width), QLocale().toString(height), QString::number(ppem));
}

QString BitmapDamaged()
{
    return Tr("A bitmap glyph is damaged; it is shown as missing.");
}

QString OutlineTooFar()
{
    return Tr("A glyph's outline reaches far beyond its line; it is not drawn.");
}

QString TooManyLayers(unsigned layers, unsigned limit)
{
    return Tr("A colour glyph has %1 layers, more than the %2 drawn; it is not drawn.")
        .arg(QLocale().toString(layers), QLocale().toString(limit));
}

QString TooManyAxes(unsigned axes, unsigned limit)
{
    return Tr("Its %1 variation axes are more than the %2 drawn: it is drawn at its default style.")
        .arg(QLocale().toString(axes), QLocale().toString(limit));
}

QString LineCut()
{
    return Tr("The text is longer than is drawn at this size; the rest of it is left out.");
}

QString AsReason(const QString &sentence)
{
    QString reason = sentence;
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    if (!reason.isEmpty())
        reason[0] = reason[0].toLower();
    return reason;
}

} // namespace typeglass::reasons
