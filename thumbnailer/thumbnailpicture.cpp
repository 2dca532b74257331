#include "thumbnailpicture.h"

#include "drawing/drawlimits.h"
#include "drawing/facequeries.h"
#include "drawing/facereasons.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <ranges>
#include <span>

namespace typeglass {

namespace {

// The em square of the first drawing, which finds where the ink lies: as
// many pixels as the ink has room, within these bounds. Two letters drawn
// so come out wider than the room and are scaled down to it, with no second
// drawing; a thumbnail of a few pixels is scaled down from letters that
// still have their shapes; a large one is drawn again at the size it shows.
constexpr int SmallestMeasuringPixels = 64;
constexpr int LargestMeasuringPixels = 256;
// The width a line leaves for the characters' advances beyond their sum,
// in ems, for glyphs that reach past their advance.
constexpr double OverhangEms = 1;
// The most width a line leaves each character, in ems, however wide the
// face says its glyphs are; and what it leaves one the face lacks.
constexpr double MostEmsPerCharacter = 3;
constexpr double MissingCharacterEms = 1;
// The margin on each side is this fraction of the side.
constexpr int MarginDivisor = 16;
// A second drawing at the size shown may cover at most this many times the
// thumbnail's area; one larger means metrics out of all proportion to the
// ink (a cell of thousands of ems), and the first drawing is scaled instead.
constexpr int MostDrawnAreas = 4;

// The smallest rectangle holding every pixel that is not white; null when
// there is none.
QRect InkBounds(const QImage &image)
{
    const auto inked = [](QRgb pixel) { return (pixel & 0xFFFFFF) != 0xFFFFFF; };
    int left = image.width();
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const std::span line(reinterpret_cast<const QRgb *>(image.constScanLine(y)), std::size_t(image.width()));
        const auto first = std::ranges::find_if(line, inked);
        if (first == line.end())
            continue;
        const auto last = std::ranges::find_if(line | std::views::reverse, inked);
        left = std::min(left, int(first - line.begin()));
        right = std::max(right, int(line.rend() - last) - 1);
        if (top < 0)
            top = y;
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The part of `image` within `ink`, scaled to the largest size that fits a
// square of `room` pixels when it does not fit already or when `grow`.
QImage FittedInk(const QImage &image, const QRect &ink, int room, bool grow)
{
    const QImage cut = image.copy(ink);
    if (!grow && cut.width() <= room && cut.height() <= room)
        return cut;
    const double factor = std::min(double(room) / cut.width(), double(room) / cut.height());
    const int width = std::clamp(int(std::lround(cut.width() * factor)), 1, room);
    const int height = std::clamp(int(std::lround(cut.height() * factor)), 1, room);
    return cut.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The ink centred on a white square of `size` pixels.
Rendering Centred(const QImage &ink, int size, const QStringList &notes)
{
    QImage square(size, size, QImage::Format_RGB32);
    if (ink.isNull() || square.isNull())
        return {QImage(), QStringLiteral("cannot be drawn: no memory for a picture of %1 pixels").arg(size), notes};
    square.fill(Qt::white);
    QPainter painter(&square);
    painter.drawImage(QPoint((size - ink.width()) / 2, (size - ink.height()) / 2), ink);
    painter.end();
    return {square, QString(), notes};
}

// The width of a line of `text` in ems: the characters' advances as the face
// gives them, bounded.
double LineEms(const LoadedFace &face, const QString &text)
{
    double ems = OverhangEms;
    for (const char32_t character : text.toStdU32String()) {
        const GlyphOfCharacter glyph = GlyphOf(face, character);
        const double advance = glyph.glyphId != 0 && glyph.unitsPerEm > 0 ? double(glyph.advance) / glyph.unitsPerEm
                                                                          : MissingCharacterEms;
        ems += std::clamp(advance, 0.0, MostEmsPerCharacter);
    }
    return ems;
}

Rendering NoInk(const QString &text, const QStringList &notes)
{
    const QString why = notes.isEmpty() ? QStringLiteral("it draws no ink for \u201C%1\u201D").arg(text)
                                        : reasons::AsReason(notes.front());
    return {QImage(), QStringLiteral("cannot be drawn: ") + why, notes};
}

} // namespace

Rendering DrawThumbnail(const LoadedFace &face, const QString &text, int size, DrawBudget &budget)
{
    if (size < SmallestThumbnail || size > LargestThumbnail)
        return {QImage(), reasons::BadPixelSize(size), {}};
    const int room = size - 2 * (size / MarginDivisor);
    const double measuringPixels = std::clamp(room, SmallestMeasuringPixels, LargestMeasuringPixels);
    const Rendering measured =
        RenderLine(face, text, measuringPixels, {}, {}, {int(std::ceil(measuringPixels * LineEms(face, text)))}, budget);
    if (measured.image.isNull())
        return measured;
    const QRect ink = InkBounds(measured.image);
    if (ink.isNull())
        return NoInk(text, measured.notes);

    const double scale = std::min(double(room) / ink.width(), double(room) / ink.height());
    const double pixelSize = std::min(measuringPixels * scale, limits::MaxPixelSize);
    const double shown = pixelSize / measuringPixels;
    const double drawnArea = std::ceil((ink.right() + 1) * shown) * std::ceil(measured.image.height() * shown);
    if (scale <= 1 || drawnArea > double(MostDrawnAreas) * size * size)
        return Centred(FittedInk(measured.image, ink, room, true), size, measured.notes);

    // Larger than the first drawing: drawn again at the size it shows, so
    // that outlines stay sharp and a bitmap face picks its strike for it.
    const Rendering drawn = RenderLine(face, text, pixelSize, {}, {}, {int(std::ceil((ink.right() + 1) * shown)) + 1}, budget);
    if (drawn.image.isNull())
        return drawn;
    const QRect drawnInk = InkBounds(drawn.image);
    if (drawnInk.isNull())
        return NoInk(text, drawn.notes);
    return Centred(FittedInk(drawn.image, drawnInk, room, false), size, drawn.notes);
}

} // namespace typeglass
