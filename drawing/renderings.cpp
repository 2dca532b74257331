#include "renderings.h"

#include "drawlimits.h"
#include "facequeries.h"
#include "facereasons.h"
#include "glyphpainter.h"
#include "textlayout.h"

#include "fontfiles/windowsmetrics.h"

#include FT_MULTIPLE_MASTERS_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace typeglass {

namespace {

// The first `wanted` bytes of table `tag`, fewer when the table is shorter;
// empty when the face has no such table.
std::vector<std::uint8_t> TableStart(FT_Face face, FT_ULong tag, FT_ULong wanted)
{
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0)
        return {};
    length = std::min(length, wanted);
    std::vector<std::uint8_t> bytes(length);
    if (length == 0 || FT_Load_Sfnt_Table(face, tag, 0, bytes.data(), &length) != 0)
        return {};
    return bytes;
}

// A face's vertical metrics, in ems: the Windows ascent and the cell (ascent
// plus descent); a face without those metrics gives its own.
struct LineMetrics {
    double ascent = 0;
    double cell = 0;
};

std::optional<LineMetrics> LineMetricsOf(FT_Face face)
{
    const auto head = TableStart(face, TTAG_head, HeadTable::unitsPerEm + 2);
    const auto os2 = TableStart(face, TTAG_OS2, Os2Table::usWinDescent + 2);
    if (const auto metrics = ReadWindowsMetrics(ByteReader(head), ByteReader(os2)))
        return LineMetrics{double(metrics->winAscent) / metrics->unitsPerEm, double(metrics->CellHeight()) / metrics->unitsPerEm};
    const int cell = face->ascender - face->descender;
    if (cell <= 0 || face->units_per_EM == 0)
        return std::nullopt;
    return LineMetrics{double(face->ascender) / face->units_per_EM, double(cell) / face->units_per_EM};
}

// The em square set, and how the picture scales the face's pixels: a face of
// bitmaps alone is set to its strike nearest above the size asked for (its
// largest when none is), to be scaled.
struct SetSize {
    double scale = 1;
    std::optional<int> strike;
};

std::optional<SetSize> SetPixelSize(FT_Face face, double pixelSize)
{
    if (!(pixelSize > 0 && pixelSize <= limits::MaxPixelSize))
        return std::nullopt;
    if (FT_IS_SCALABLE(face)) {
        if (FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixelSize * 64)), 72, 72) != 0)
            return std::nullopt;
        return SetSize{};
    }
    int best = -1;
    const auto ppem = [face](int strike) { return face->available_sizes[strike].y_ppem / 64.0; };
    for (int strike = 0; strike < face->num_fixed_sizes; ++strike) {
        if (ppem(strike) <= 0)
            continue;
        const bool fits = ppem(strike) >= pixelSize;
        if (best < 0 || (fits && (ppem(best) < pixelSize || ppem(strike) < ppem(best)))
            || (!fits && ppem(best) < pixelSize && ppem(strike) > ppem(best)))
            best = strike;
    }
    if (best < 0 || FT_Select_Size(face, best) != 0)
        return std::nullopt;
    return SetSize{pixelSize / ppem(best), best};
}

// Sets every axis of a variable face to its value in `settings`, clamped to
// the axis's range, and the others to their defaults. A face that does not
// vary, or whose variations are withheld, has nothing to set.
bool ApplyVariations(FaceEngine &engine, const QList<AxisSetting> &settings)
{
    FT_Face face = engine.face.get();
    if (!engine.variable)
        return true;
    FT_MM_Var *variations = nullptr;
    if (FT_Get_MM_Var(face, &variations) != 0)
        return false;
    std::vector<FT_Fixed> coordinates(variations->num_axis);
    for (FT_UInt i = 0; i < variations->num_axis; ++i) {
        const FT_Var_Axis &axis = variations->axis[i];
        FT_Fixed value = axis.def;
        for (const AxisSetting &setting : settings) {
            if (setting.tag == TagString(std::uint32_t(axis.tag)) && std::isfinite(setting.value))
                value = std::max(axis.minimum, std::min(axis.maximum, FT_Fixed(std::lround(std::clamp(setting.value, -32768.0, 32767.0) * 65536))));
        }
        coordinates[i] = value;
    }
    FT_Done_MM_Var(engine.library.get(), variations);
    return FT_Set_Var_Design_Coordinates(face, FT_UInt(coordinates.size()), coordinates.data()) == 0;
}

// How a drawing of glyphs ended.
enum class Drawn { Done, Damaged, OutOfTime };

// Draws the laid-out glyphs with the pen starting at `origin`, on the baseline.
Drawn DrawGlyphs(raqm_t *layout, GlyphPainter &painter, QPoint origin, DrawBudget &budget)
{
    std::size_t count = 0;
    const raqm_glyph_t *glyphs = raqm_get_glyphs(layout, &count);
    if (!glyphs && count > 0)
        return Drawn::Damaged;
    // Glyphs sit on whole pixels, and every advance and offset raqm gives
    // (in 64ths of the face's pixels) is rounded to whole pixels, so a run
    // looks the same wherever on the line it falls.
    const auto pixels = [&painter](long sixtyFourths) { return int(std::lround(sixtyFourths * painter.Scale() / 64.0)); };
    QPoint pen = origin;
    for (const raqm_glyph_t &glyph : std::span(glyphs, count)) {
        if (budget.Spent())
            return Drawn::OutOfTime;
        const QPoint at = pen + QPoint(pixels(glyph.x_offset), -pixels(glyph.y_offset));
        switch (painter.Load(glyph.index)) {
        case GlyphPainter::Loaded::Ready:
            if (!painter.Draw(at, budget))
                return Drawn::Damaged;
            break;
        case GlyphPainter::Loaded::Missing:
            if (painter.MustLoadEveryGlyph())
                return Drawn::Damaged;
            break;
        case GlyphPainter::Loaded::Withheld:
            break;
        }
        pen += QPoint(pixels(glyph.x_advance), -pixels(glyph.y_advance));
    }
    return budget.Spent() ? Drawn::OutOfTime : Drawn::Done;
}

// Draws `count` missing-glyph boxes side by side, the pen starting on the
// baseline at `origin`.
Drawn DrawMissingGlyphs(qsizetype count, GlyphPainter &painter, QPoint origin, DrawBudget &budget)
{
    QPoint pen = origin;
    for (qsizetype i = 0; i < count; ++i) {
        if (budget.Spent())
            return Drawn::OutOfTime;
        const GlyphPainter::Loaded loaded = painter.Load(0);
        if (loaded == GlyphPainter::Loaded::Withheld)
            return Drawn::Done;
        if (loaded == GlyphPainter::Loaded::Missing)
            return painter.MustLoadEveryGlyph() ? Drawn::Damaged : Drawn::Done;
        if (!painter.Draw(pen, budget))
            return Drawn::Damaged;
        pen.rx() += int(std::lround(painter.Advance() / 64.0));
    }
    return Drawn::Done;
}

// Draws `text` with an em square of `pixelSize` pixels, the pen starting on
// the baseline at `origin`, into `rendering`'s image.
void DrawText(FaceEngine &engine, const QString &text, double pixelSize, const QList<FeatureSetting> &features,
              QPoint origin, Rendering &rendering, DrawBudget &budget)
{
    FT_Face face = engine.face.get();
    const auto size = SetPixelSize(face, pixelSize);
    if (!size) {
        rendering = {QImage(), reasons::BadPixelSize(pixelSize), {}};
        return;
    }
    GlyphPainter painter(engine, pixelSize, size->scale, size->strike, rendering.image);
    const QList<uint> characters = text.toUcs4();
    Drawn drawn = Drawn::Damaged;
    if (OnlyMissingGlyphs(face, characters)) {
        drawn = DrawMissingGlyphs(characters.size(), painter, origin, budget);
    } else if (const TextLayout layout = LayOut(face, characters, AdvanceFlags(LoadOptionsFor(engine.rendering).loadFlags), features)) {
        drawn = budget.Spent() ? Drawn::OutOfTime : DrawGlyphs(layout.get(), painter, origin, budget);
    }
    rendering.notes = painter.Notes();
    if (drawn == Drawn::Damaged)
        rendering = {QImage(), reasons::Damaged(), rendering.notes};
    else if (drawn == Drawn::OutOfTime)
        rendering = {QImage(), reasons::TooLongToDraw(), rendering.notes};
}

QImage BlankImage(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Whether no pixel of the drawing differs from the white it started as.
bool IsBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [](QRgb pixel) { return (pixel & 0xFFFFFF) == 0xFFFFFF; }))
            return false;
    }
    return true;
}

// Whether the face maps none of the characters of `text` that would show
// ink; false for a text of white space alone.
bool MapsNoneOf(const LoadedFace &face, const QString &text)
{
    bool inked = false;
    for (const char32_t character : text.toStdU32String()) {
        if (QChar::isSpace(character) || QChar::category(character) == QChar::Other_Control
            || QChar::category(character) == QChar::Other_Format)
            continue;
        inked = true;
        if (GlyphOf(face, character).glyphId != 0)
            return false;
    }
    return inked;
}

// Why a drawing of `text` shows nothing: the limits left its glyphs out, or
// the face has none of the text's characters; empty when it shows ink.
QString BlankReason(const LoadedFace &face, const QString &text, const Rendering &rendering)
{
    if (!IsBlank(rendering.image))
        return {};
    if (!rendering.notes.isEmpty())
        return reasons::AsReason(rendering.notes.front());
    return MapsNoneOf(face, text) ? reasons::NoneOfTheCharacters() : QString();
}

Rendering DrawLine(const LoadedFace &face, const QString &text, double pixelSize, const QList<FeatureSetting> &features,
                   const QList<AxisSetting> &variations, int width, DrawBudget &budget);

} // namespace

SampleRendering RenderSample(const LoadedFace &face, const QString &text, const QRect &sampleRect, DrawBudget &budget)
{
    SampleRendering rendering;
    rendering.image = BlankImage(sampleRect.size());
    if (rendering.image.isNull()) {
        rendering.error = reasons::NoRoom();
        return rendering;
    }
    // A space draws no ink, yet tells whether the face can be drawn.
    const QString drawn = text.isEmpty() ? QStringLiteral(" ") : text;
    {
        const LoadedFace::Use use = face.Take();
        const auto metrics = LineMetricsOf(use->face.get());
        if (!metrics || !ApplyVariations(*use, {})) {
            rendering.image = QImage();
            rendering.error = reasons::Damaged();
            return rendering;
        }
        const double pixelSize = SampleCellHeight / metrics->cell;
        const QPoint origin(SampleOriginX - sampleRect.left(),
                            int(std::lround(SampleOriginY - sampleRect.top() + pixelSize * metrics->ascent)));
        DrawText(*use, drawn, pixelSize, {}, origin, rendering, budget);
    }
    if (rendering.image.isNull())
        return rendering;
    if (text.isEmpty())
        rendering.image.fill(Qt::white);
    else
        rendering.blankReason = BlankReason(face, text, rendering);
    return rendering;
}

SampleRendering RenderLine(const LoadedFace &face, const QString &text, double pixelSize, const QList<FeatureSetting> &features,
                           const QList<AxisSetting> &variations, int width, DrawBudget &budget)
{
    SampleRendering rendering;
    static_cast<Rendering &>(rendering) = DrawLine(face, text, pixelSize, features, variations, width, budget);
    if (!rendering.image.isNull() && !text.isEmpty())
        rendering.blankReason = BlankReason(face, text, rendering);
    return rendering;
}

namespace {

Rendering DrawLine(const LoadedFace &face, const QString &text, double pixelSize, const QList<FeatureSetting> &features,
                   const QList<AxisSetting> &variations, int width, DrawBudget &budget)
{
    const LoadedFace::Use use = face.Take();
    const auto metrics = LineMetricsOf(use->face.get());
    if (!metrics)
        return {QImage(), reasons::Damaged(), {}};
    if (!(pixelSize > 0 && pixelSize <= limits::MaxPixelSize) || width <= 0)
        return {QImage(), reasons::BadPixelSize(pixelSize), {}};
    const double height = std::ceil(pixelSize * metrics->cell);
    Rendering rendering{BlankImage(QSize(width, int(std::min(height, 4 * limits::MaxPixelSize)))), QString(), {}};
    if (rendering.image.isNull())
        return {QImage(), reasons::BadPixelSize(pixelSize), {}};
    const QPoint origin(0, int(std::lround(pixelSize * metrics->ascent)));
    if (!ApplyVariations(*use, variations))
        return {QImage(), reasons::Damaged(), {}};
    DrawText(*use, text, pixelSize, features, origin, rendering, budget);
    return rendering;
}

} // namespace

Rendering RenderGlyphCell(const LoadedFace &face, char32_t character, int cellPixels, DrawBudget &budget)
{
    const LoadedFace::Use use = face.Take();
    FT_Face ftFace = use->face.get();
    const auto metrics = LineMetricsOf(ftFace);
    if (!metrics)
        return {QImage(), reasons::Damaged(), {}};
    const double pixelSize = cellPixels * 0.8 / metrics->cell;
    if (cellPixels <= 0 || cellPixels > limits::MaxPixelSize || !ApplyVariations(*use, {}))
        return {QImage(), reasons::BadPixelSize(cellPixels), {}};
    const auto size = SetPixelSize(ftFace, pixelSize);
    if (!size)
        return {QImage(), reasons::BadPixelSize(cellPixels), {}};
    Rendering rendering{BlankImage(QSize(cellPixels, cellPixels)), QString(), {}};
    GlyphPainter painter(*use, pixelSize, size->scale, size->strike, rendering.image);
    const GlyphPainter::Loaded loaded = painter.Load(FT_Get_Char_Index(ftFace, FT_ULong(character)));
    if (loaded != GlyphPainter::Loaded::Ready) {
        rendering.notes = painter.Notes();
        if (loaded == GlyphPainter::Loaded::Missing && painter.MustLoadEveryGlyph())
            return {QImage(), reasons::Damaged(), rendering.notes};
        return rendering;
    }
    const int advance = int(std::lround(painter.Advance() / 64.0));
    const double top = (cellPixels - pixelSize * metrics->cell) / 2;
    const QPoint origin((cellPixels - advance) / 2, int(std::lround(top + pixelSize * metrics->ascent)));
    const bool drawn = painter.Draw(origin, budget);
    rendering.notes = painter.Notes();
    if (!drawn)
        return {QImage(), reasons::Damaged(), rendering.notes};
    return rendering;
}

} // namespace typeglass
