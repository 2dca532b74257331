#include "glyphpainter.h"

#include "drawlimits.h"
#include "facereasons.h"

#include "fontfiles/bitmapstrikes.h"

#include FT_COLOR_H
#include FT_OUTLINE_H

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <span>

namespace typeglass {

namespace {

// The colour index of a layer a font paints in the text's colour.
constexpr unsigned ForegroundColour = 0xFFFF;

// Where rasterised spans go: the image, blended towards a colour by coverage.
struct SpanTarget {
    QImage *image;
    bool antialias;
    QRgb colour;
};

void BlendSpans(int y, int count, const FT_Span *spans, void *user)
{
    const auto *target = static_cast<const SpanTarget *>(user);
    QImage &image = *target->image;
    // The rasteriser's rows count upwards from the image's bottom edge.
    const int row = image.height() - 1 - y;
    if (row < 0 || row >= image.height())
        return;
    auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(row));
    const int alpha = qAlpha(target->colour);
    for (const FT_Span &span : std::span(spans, std::size_t(count))) {
        // Without antialiasing a pixel is inked or not, at half coverage.
        const int coverage = target->antialias ? span.coverage : (span.coverage >= 128 ? 255 : 0);
        const int ink = coverage * alpha / 255;
        const int keep = 255 - ink;
        const int end = std::min(image.width(), span.x + int(span.len));
        for (int x = std::max(0, int(span.x)); x < end; ++x) {
            const QRgb pixel = pixels[x];
            pixels[x] = qRgb((qRed(pixel) * keep + qRed(target->colour) * ink) / 255,
                             (qGreen(pixel) * keep + qGreen(target->colour) * ink) / 255,
                             (qBlue(pixel) * keep + qBlue(target->colour) * ink) / 255);
        }
    }
}

// A bitmap FreeType made or read, as an image: colour as it is, grey levels
// and single bits as `ink` of that opacity. Null for a mode it has no use for.
QImage BitmapImage(const FT_Bitmap &bitmap, QRgb ink)
{
    const int width = int(bitmap.width);
    const int height = int(bitmap.rows);
    const int pitch = std::abs(bitmap.pitch);
    // A negative pitch lists the rows from the bottom up.
    const auto row = [&](int y) { return bitmap.buffer + std::ptrdiff_t(bitmap.pitch < 0 ? height - 1 - y : y) * pitch; };
    if (width <= 0 || height <= 0 || !bitmap.buffer)
        return {};
    if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
        // Premultiplied blue, green, red and alpha bytes: on a little-endian
        // machine, Qt's premultiplied ARGB words.
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < height; ++y) {
            const unsigned char *source = row(y);
            auto *target = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                target[x] = qRgba(source[4 * x + 2], source[4 * x + 1], source[4 * x], source[4 * x + 3]);
        }
        return image;
    }
    const int levels = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? 2 : int(bitmap.num_grays);
    if ((bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) || levels < 2)
        return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        const unsigned char *source = row(y);
        auto *target = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int level = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (source[x / 8] >> (7 - x % 8)) & 1 : source[x];
            target[x] = qPremultiply(qRgba(qRed(ink), qGreen(ink), qBlue(ink), std::min(255, level * 255 / (levels - 1))));
        }
    }
    return image;
}

} // namespace

LoadOptions LoadOptionsFor(const RenderingChoice &choice)
{
    using Hinting = RenderingChoice::Hinting;
    LoadOptions options;
    options.antialias = choice.antialias;
    if (choice.hinting == Hinting::None)
        options.loadFlags = FT_LOAD_NO_HINTING;
    else if (!choice.antialias)
        options.loadFlags = FT_LOAD_TARGET_MONO;
    else if (choice.hinting == Hinting::Slight)
        options.loadFlags = FT_LOAD_TARGET_LIGHT;
    else
        options.loadFlags = FT_LOAD_TARGET_NORMAL;
    if (choice.autohint)
        options.loadFlags |= FT_LOAD_FORCE_AUTOHINT;
    return options;
}

GlyphPainter::GlyphPainter(FaceEngine &engine, double pixelSize, double scale, std::optional<int> strike, QRgb ink,
                           QImage &image)
    : m_engine(engine), m_face(engine.face.get()), m_options(LoadOptionsFor(engine.rendering)), m_pixelSize(pixelSize),
      m_scale(scale), m_strike(strike), m_ink(ink), m_image(image)
{
    m_loadFlags = m_options.loadFlags | FT_LOAD_COLOR;
    // Outline faces draw their outlines, not the bitmaps some carry for
    // small sizes; faces of colour draw their colour bitmaps.
    if (FT_IS_SCALABLE(m_face) && !FT_HAS_COLOR(m_face))
        m_loadFlags |= FT_LOAD_NO_BITMAP;
}

bool GlyphPainter::MustLoadEveryGlyph() const
{
    return FT_IS_SCALABLE(m_face);
}

void GlyphPainter::Note(const QString &sentence)
{
    if (!m_notes.contains(sentence))
        m_notes.append(sentence);
}

// The fixed size FreeType loads bitmaps from: the one it was set to, or for
// an outline face the first whose pixels per em match its size, across and
// up, as FreeType matches them.
std::optional<std::size_t> GlyphPainter::FixedSizeInUse() const
{
    if (m_strike)
        return std::size_t(*m_strike);
    const FT_Pos xPpem = m_face->size ? m_face->size->metrics.x_ppem : 0;
    const FT_Pos yPpem = m_face->size ? m_face->size->metrics.y_ppem : 0;
    for (int size = 0; size < m_face->num_fixed_sizes; ++size) {
        const FT_Bitmap_Size &fixed = m_face->available_sizes[size];
        if ((fixed.y_ppem + 32) / 64 == yPpem && (fixed.x_ppem + 32) / 64 == xPpem)
            return std::size_t(size);
    }
    return std::nullopt;
}

// FreeType copies a composite bitmap's components each time one is named,
// to any depth it nests, so a composite beyond the walk's bounds is never
// handed to it.
bool GlyphPainter::CompositeWithinBounds(unsigned glyphIndex)
{
    const EmbeddedBitmaps &bitmaps = m_engine.bitmaps;
    if (bitmaps.Empty() || (m_loadFlags & FT_LOAD_NO_BITMAP) || glyphIndex > 0xFFFF)
        return true;
    const auto size = FixedSizeInUse();
    const auto strike = size ? EmbeddedStrikeOfSize(bitmaps.locations, *size) : std::nullopt;
    if (!strike)
        return true;
    const CompositeState state = WalkBitmapComposite(bitmaps, *strike, std::uint16_t(glyphIndex));
    if (state == CompositeState::Within)
        return true;
    Note(reasons::CompositeBeyondBounds(state));
    return false;
}

// FreeType decodes a strike's PNG at the size the picture declares, and
// reads a damaged picture's data past its end, so a picture that declares
// more than its strike could show, or that is damaged, is never handed to it.
bool GlyphPainter::BitmapWithinBounds(unsigned glyphIndex)
{
    const BitmapStrikes &strikes = m_engine.strikes;
    if (strikes.table.empty() || !(m_loadFlags & FT_LOAD_COLOR) || glyphIndex > 0xFFFF)
        return true;
    const auto size = FixedSizeInUse();
    if (!size)
        return true;
    const auto strike = SbixStrikeOfSize(strikes.ppems, *size);
    if (!strike)
        return true;
    const auto picture = SbixPicture(ByteReader(strikes.table), strikes.glyphCount, *strike, std::uint16_t(glyphIndex));
    if (!picture || picture->state == PictureState::OtherFormat || PictureWithinBound(*picture))
        return true;
    Note(picture->state == PictureState::Damaged ? reasons::BitmapDamaged()
                                                 : reasons::BitmapTooLarge(picture->width, picture->height, picture->ppem));
    return false;
}

GlyphPainter::Loaded GlyphPainter::Load(unsigned glyphIndex)
{
    if (!BitmapWithinBounds(glyphIndex) || !CompositeWithinBounds(glyphIndex))
        return Loaded::LeftOut;
    if (FT_Load_Glyph(m_face, glyphIndex, m_loadFlags) != 0)
        return Loaded::Missing;
    // FreeType draws no SVG documents: such a glyph is loaded as its outline.
    if (m_face->glyph->format == FT_GLYPH_FORMAT_SVG && FT_Load_Glyph(m_face, glyphIndex, m_loadFlags & ~FT_LOAD_COLOR) != 0)
        return Loaded::Missing;
    m_advance = m_face->glyph->advance.x;
    return Loaded::Ready;
}

bool GlyphPainter::Draw(QPoint origin, DrawBudget &budget)
{
    FT_GlyphSlot slot = m_face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_LayerIterator iterator{};
        FT_UInt layerGlyph = 0;
        FT_UInt colourIndex = 0;
        if (FT_HAS_COLOR(m_face) && FT_Get_Color_Glyph_Layer(m_face, slot->glyph_index, &layerGlyph, &colourIndex, &iterator))
            return DrawColourLayers(origin, budget);
        return DrawOutline(origin, m_ink);
    }
    if (slot->format == FT_GLYPH_FORMAT_BITMAP)
        return DrawBitmap(origin);
    return false;
}

// Rasterises the outline in the glyph slot with its origin at `origin`
// (whole pixels from the image's top left), only where it covers the image.
bool GlyphPainter::DrawOutline(QPoint origin, QRgb colour)
{
    FT_GlyphSlot slot = m_face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    // Rasterising walks an outline's whole length, seen or not: one that
    // reaches far past the image is not drawn at all.
    FT_BBox box{};
    FT_Outline_Get_CBox(&slot->outline, &box);
    const double reach = limits::OutlineReachEms * m_pixelSize + limits::OutlineReachPixels;
    const double left = origin.x() + box.xMin / 64.0, right = origin.x() + box.xMax / 64.0;
    const double top = origin.y() - box.yMax / 64.0, bottom = origin.y() - box.yMin / 64.0;
    if (left < -reach || top < -reach || right > m_image.width() + reach || bottom > m_image.height() + reach) {
        Note(reasons::OutlineTooFar());
        return true;
    }
    const int height = m_image.height();
    FT_Outline_Translate(&slot->outline, FT_Pos(origin.x()) * 64, FT_Pos(height - origin.y()) * 64);
    SpanTarget target{&m_image, m_options.antialias, colour};
    FT_Raster_Params params{};
    params.source = &slot->outline;
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = BlendSpans;
    params.user = &target;
    params.clip_box = {0, 0, m_image.width(), height};
    return FT_Outline_Render(slot->library, &slot->outline, &params) == 0;
}

// The glyph's colour layers ('COLR' version 0), each drawn as the plain
// outline of its glyph in its palette colour. A layer's glyph is never
// followed into layers of its own, so layers that name each other draw once
// each; a glyph of more layers than the limit is not drawn.
bool GlyphPainter::DrawColourLayers(QPoint origin, DrawBudget &budget)
{
    const FT_UInt baseGlyph = m_face->glyph->glyph_index;
    FT_Color *palette = nullptr;
    FT_Palette_Data paletteData{};
    if (FT_Palette_Data_Get(m_face, &paletteData) != 0 || FT_Palette_Select(m_face, 0, &palette) != 0)
        palette = nullptr;
    FT_LayerIterator iterator{};
    FT_UInt layerGlyph = 0;
    FT_UInt colourIndex = 0;
    bool first = true;
    while (FT_Get_Color_Glyph_Layer(m_face, baseGlyph, &layerGlyph, &colourIndex, &iterator)) {
        if (first && iterator.num_layers > limits::MaxColourLayers) {
            Note(reasons::TooManyLayers(iterator.num_layers, limits::MaxColourLayers));
            return true;
        }
        first = false;
        if (budget.Spent())
            return true;
        QRgb colour = m_ink;
        if (palette && colourIndex != ForegroundColour && colourIndex < paletteData.num_palette_entries) {
            const FT_Color &entry = palette[colourIndex];
            colour = qRgba(entry.red, entry.green, entry.blue, entry.alpha);
        }
        if (FT_Load_Glyph(m_face, layerGlyph, (m_options.loadFlags | FT_LOAD_NO_BITMAP) & ~FT_LOAD_COLOR) != 0)
            continue;
        if (!DrawOutline(origin, colour))
            return false;
    }
    return true;
}

bool GlyphPainter::DrawBitmap(QPoint origin)
{
    FT_GlyphSlot slot = m_face->glyph;
    const QImage bitmap = BitmapImage(slot->bitmap, m_ink);
    if (bitmap.isNull())
        return true;
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_scale != 1);
    const QPointF topLeft = QPointF(origin) + QPointF(slot->bitmap_left, -slot->bitmap_top) * m_scale;
    painter.drawImage(QRectF(topLeft, QSizeF(bitmap.size()) * m_scale), bitmap);
    return true;
}

} // namespace typeglass
