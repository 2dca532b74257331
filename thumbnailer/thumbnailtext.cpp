#include "thumbnailtext.h"

#include "texts/sampleline.h"

#include <QTextBoundaryFinder>

namespace typeglass {

namespace {

// The first `count` characters of `line` as a reader counts them (a letter
// with its marks is one), its spaces left out.
QString Beginning(const QString &line, int count)
{
    QString joined = line;
    joined.remove(QLatin1Char(' '));
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, joined);
    qsizetype end = 0;
    for (int taken = 0; taken < count; ++taken) {
        const qsizetype next = graphemes.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    return joined.left(end);
}

} // namespace

QString ThumbnailText(const LoadedFace &face, const FontBytes &file)
{
    const SampleLine line = ChooseSampleLine(file, std::uint32_t(face.FaceIndex()), QStringLiteral("Aa"));
    if (line.source == SampleLine::Source::SampleText)
        return line.text;
    // Boxes alone would show nothing of the face.
    if (line.source == SampleLine::Source::Unmapped)
        return {};
    return Beginning(line.text, ThumbnailCharacters);
}

} // namespace typeglass
