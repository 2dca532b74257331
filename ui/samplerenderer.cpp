#include "samplerenderer.h"

#include "fontfiles/bytesource.h"
#include "fontfiles/windowsmetrics.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_COLOR_H
#include FT_MULTIPLE_MASTERS_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include <hb-ot.h>
#include <hb.h>
#include <raqm.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace typeglass {

namespace {

constexpr qsizetype ReadChunk = qsizetype(1) << 20;

struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Face = std::unique_ptr<FT_FaceRec, FaceDeleter>;
struct LayoutDeleter {
    void operator()(raqm_t *layout) const { raqm_destroy(layout); }
};
using Layout = std::unique_ptr<raqm_t, LayoutDeleter>;

// The process's FreeType library, made at the first drawing. Samples are
// drawn on the GUI thread only, so one library serves them all.
FT_Library Library()
{
    struct Owner {
        FT_Library library = nullptr;
        Owner()
        {
            if (FT_Init_FreeType(&library) != 0)
                library = nullptr;
        }
        ~Owner()
        {
            if (library)
                FT_Done_FreeType(library);
        }
    };
    static const Owner owner;
    return owner.library;
}

// How glyphs are loaded and rasterised.
struct GlyphOptions {
    FT_Int32 loadFlags = FT_LOAD_TARGET_LIGHT;
    bool antialias = true;
};

// What fontconfig's configuration asks of every face: hinting, its style,
// the autohinter and antialiasing. Sub-pixel order is not used: the sample is
// black on white in grey levels.
GlyphOptions ReadDesktopOptions(FcConfig *config)
{
    GlyphOptions options;
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return options;
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcBool antialias = FcTrue;
    FcBool hinting = FcTrue;
    FcBool autohint = FcFalse;
    int hintStyle = FC_HINT_SLIGHT;
    FcPatternGetBool(pattern, FC_ANTIALIAS, 0, &antialias);
    FcPatternGetBool(pattern, FC_HINTING, 0, &hinting);
    FcPatternGetBool(pattern, FC_AUTOHINT, 0, &autohint);
    FcPatternGetInteger(pattern, FC_HINT_STYLE, 0, &hintStyle);
    FcPatternDestroy(pattern);

    options.antialias = antialias;
    if (!hinting || hintStyle == FC_HINT_NONE)
        options.loadFlags = FT_LOAD_NO_HINTING;
    else if (!antialias)
        options.loadFlags = FT_LOAD_TARGET_MONO;
    else if (hintStyle == FC_HINT_SLIGHT)
        options.loadFlags = FT_LOAD_TARGET_LIGHT;
    else
        options.loadFlags = FT_LOAD_TARGET_NORMAL;
    if (autohint)
        options.loadFlags |= FT_LOAD_FORCE_AUTOHINT;
    return options;
}

// The desktop's options, read again only when fontconfig's configuration is
// replaced (an install or a change of its files). The reference held on the
// configuration they were read from keeps its address from being reused by
// a new one. Faces drawn on other threads ask too, so one asks at a time.
GlyphOptions DesktopOptions()
{
    static std::mutex lock;
    const std::lock_guard guard(lock);
    static FcConfig *readFrom = nullptr;
    static GlyphOptions options;
    FcConfig *current = FcConfigGetCurrent();
    if (current && current != readFrom) {
        if (readFrom)
            FcConfigDestroy(readFrom);
        readFrom = FcConfigReference(current);
        options = ReadDesktopOptions(current);
    }
    return options;
}

// The positions, in the file, of the tags of every Graphite table ('Silf')
// in its table directories (a font's one, or each face's of a collection).
std::vector<std::uint64_t> GraphiteTagPositions(ByteSource &source)
{
    constexpr std::uint32_t CollectionTag = FT_MAKE_TAG('t', 't', 'c', 'f');
    constexpr std::uint32_t GraphiteTag = FT_MAKE_TAG('S', 'i', 'l', 'f');
    constexpr std::size_t OffsetTableSize = 12;
    constexpr std::size_t TableRecordSize = 16;
    constexpr std::size_t CollectionHeaderSize = 12;
    constexpr std::uint32_t MaxFaces = 4096;
    const auto read = [&source](std::uint64_t at, std::size_t length) {
        std::vector<std::uint8_t> bytes(length);
        bytes.resize(source.ReadAt(at, bytes));
        return bytes;
    };
    std::vector<std::uint64_t> faceOffsets = {0};
    const auto header = read(0, CollectionHeaderSize);
    const ByteReader headerReader(header);
    if (headerReader.u32(0) == CollectionTag) {
        const std::uint32_t faces = std::min(headerReader.u32(8).value_or(0), MaxFaces);
        const auto offsets = read(CollectionHeaderSize, std::size_t(faces) * 4);
        faceOffsets.clear();
        for (std::size_t at = 0; at + 4 <= offsets.size(); at += 4)
            faceOffsets.push_back(*ByteReader(offsets).u32(at));
    }
    std::vector<std::uint64_t> positions;
    for (const std::uint64_t face : faceOffsets) {
        const auto offsetTable = read(face, OffsetTableSize);
        const std::uint16_t tables = ByteReader(offsetTable).u16(4).value_or(0);
        const auto records = read(face + OffsetTableSize, std::size_t(tables) * TableRecordSize);
        const ByteReader recordReader(records);
        for (std::size_t at = 0; recordReader.fits(at, TableRecordSize); at += TableRecordSize) {
            if (recordReader.u32(at) == GraphiteTag)
                positions.push_back(face + OffsetTableSize + at);
        }
    }
    return positions;
}

// A file read with its Graphite tables hidden: each 'Silf' tag of its table
// directories reads as 'silf', a table no one looks for. HarfBuzz 6.0 leaks
// the tables it has read each time graphite2 refuses a damaged Graphite
// face, on every drawing; hidden, the face is shaped by its OpenType tables,
// which the fonts that carry Graphite tables have as well.
class WithoutGraphite final : public ByteSource {
public:
    explicit WithoutGraphite(ByteSource &source) : m_source(source), m_tagPositions(GraphiteTagPositions(source)) {}

    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override
    {
        const std::size_t count = m_source.ReadAt(offset, into);
        for (const std::uint64_t position : m_tagPositions) {
            if (position >= offset && position - offset < count)
                into[std::size_t(position - offset)] = 's';
        }
        return count;
    }

    bool HidesAny() const { return !m_tagPositions.empty(); }

private:
    ByteSource &m_source;
    std::vector<std::uint64_t> m_tagPositions;
};

// Reads through a ByteSource a window at a time, keeping the few windows
// read last: FreeType asks for many small pieces, in turns from a few places
// (an entry of 'loca', then that glyph's outline in 'glyf'), each of which
// would otherwise cost a system call of its own. A window starts on a page
// boundary at or below the piece that needs it, so that the pieces just
// below it (a table's header read after its first field, the glyphs drawn
// from the end of 'glyf' towards its start) fall in it too.
class WindowedReader final : public ByteSource {
public:
    explicit WindowedReader(ByteSource &source) : m_source(source) {}

    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override
    {
        if (into.size() >= WindowSize)
            return m_source.ReadAt(offset, into);
        const Window &window = WindowFor(offset, into.size());
        const std::size_t at = std::size_t(offset - window.start);
        const std::size_t count = std::min(into.size(), window.bytes.size() - std::min(at, window.bytes.size()));
        std::copy_n(window.bytes.begin() + std::ptrdiff_t(at), count, into.begin());
        return count;
    }

private:
    static constexpr std::size_t WindowSize = std::size_t(16) << 10;
    static constexpr std::size_t WindowCount = 8;
    static constexpr std::uint64_t PageSize = 4096;
    struct Window {
        std::uint64_t start = 0;
        std::vector<std::uint8_t> bytes;
        std::uint64_t lastUse = 0;
    };

    // A window holding the `length` bytes from `offset`, read into the one
    // used longest ago when none holds them.
    const Window &WindowFor(std::uint64_t offset, std::size_t length)
    {
        ++m_uses;
        Window *oldest = &m_windows[0];
        for (Window &window : m_windows) {
            if (!window.bytes.empty() && offset >= window.start && offset - window.start + length <= window.bytes.size()) {
                window.lastUse = m_uses;
                return window;
            }
            if (window.lastUse < oldest->lastUse)
                oldest = &window;
        }
        // One page more than a window, so that every piece shorter than a
        // window fits in the one read for it.
        const std::uint64_t start = offset - offset % PageSize;
        oldest->bytes.resize(WindowSize + PageSize);
        oldest->bytes.resize(m_source.ReadAt(start, oldest->bytes));
        oldest->start = start;
        oldest->lastUse = m_uses;
        return *oldest;
    }

    ByteSource &m_source;
    std::array<Window, WindowCount> m_windows;
    std::uint64_t m_uses = 0;
};

// FreeType's read callback over a ByteSource; a count of 0 only asks
// whether the position can be reached (0 when it can).
unsigned long ReadFromSource(FT_Stream stream, unsigned long offset, unsigned char *buffer, unsigned long count)
{
    if (count == 0)
        return offset > stream->size ? 1 : 0;
    auto *reader = static_cast<ByteSource *>(stream->descriptor.pointer);
    return reader->ReadAt(offset, std::span(buffer, count));
}

QString Tr(const char *text)
{
    return QCoreApplication::translate("SampleEngine", text);
}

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

// Where rasterised spans go: the image, blended black by coverage.
struct SpanTarget {
    QImage *image;
    bool antialias;
};

void BlendSpans(int y, int count, const FT_Span *spans, void *user)
{
    constexpr QRgb White = 0xFFFFFFFF;
    const auto *target = static_cast<const SpanTarget *>(user);
    QImage &image = *target->image;
    // The rasteriser's rows count upwards from the image's bottom edge.
    const int row = image.height() - 1 - y;
    if (row < 0 || row >= image.height())
        return;
    auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(row));
    for (const FT_Span &span : std::span(spans, std::size_t(count))) {
        // Without antialiasing a pixel is inked or not, at half coverage.
        const int coverage = target->antialias ? span.coverage : (span.coverage >= 128 ? 255 : 0);
        const int keep = 255 - coverage;
        const int end = std::min(image.width(), span.x + int(span.len));
        for (int x = std::max(0, int(span.x)); x < end; ++x) {
            const QRgb pixel = pixels[x];
            // Most pixels are still the background's white.
            if (pixel == White)
                pixels[x] = qRgb(keep, keep, keep);
            else
                pixels[x] = qRgb(qRed(pixel) * keep / 255, qGreen(pixel) * keep / 255, qBlue(pixel) * keep / 255);
        }
    }
}

// Rasterises the outline in the glyph slot with its origin at `origin` (whole
// pixels from the image's top left), only where it covers the image.
bool DrawGlyphOutline(FT_GlyphSlot slot, QPoint origin, SpanTarget &target)
{
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    const int height = target.image->height();
    FT_Outline_Translate(&slot->outline, FT_Pos(origin.x()) * 64, FT_Pos(height - origin.y()) * 64);
    FT_Raster_Params params{};
    params.source = &slot->outline;
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = BlendSpans;
    params.user = &target;
    params.clip_box = {0, 0, target.image->width(), height};
    return FT_Outline_Render(slot->library, &slot->outline, &params) == 0;
}

// A bitmap FreeType made or read, as an image: colour as it is, grey levels
// and single bits as black of that opacity. Null for a mode it has no use for.
QImage BitmapImage(const FT_Bitmap &bitmap)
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
            target[x] = qRgba(0, 0, 0, std::min(255, level * 255 / (levels - 1)));
        }
    }
    return image;
}

// Whether glyph `glyphIndex` has colour layers that FreeType blends ('COLR'
// version 0 layers).
bool HasColourLayers(FT_Face face, FT_UInt glyphIndex)
{
    FT_LayerIterator iterator{};
    FT_UInt layerGlyph = 0;
    FT_UInt colourIndex = 0;
    return FT_HAS_COLOR(face) && FT_Get_Color_Glyph_Layer(face, glyphIndex, &layerGlyph, &colourIndex, &iterator);
}

// Draws glyphs of one face at its set size into an image: outlines blended
// black by coverage, colour layers and bitmaps (colour or grey) laid on,
// those of a bitmap strike scaled to the size asked for.
class GlyphPainter {
public:
    GlyphPainter(FT_Face face, const GlyphOptions &options, double scale, QImage &image)
        : m_face(face), m_options(options), m_scale(scale), m_image(image), m_target{&image, options.antialias}
    {
        m_loadFlags = options.loadFlags | FT_LOAD_COLOR;
        // Outline faces draw their outlines, not the bitmaps some carry for
        // small sizes; faces of colour draw their colour bitmaps.
        if (FT_IS_SCALABLE(face) && !FT_HAS_COLOR(face))
            m_loadFlags |= FT_LOAD_NO_BITMAP;
    }

    // Loads glyph `glyphIndex`. FreeType draws no SVG documents: such a
    // glyph is loaded as its outline.
    bool Load(unsigned glyphIndex)
    {
        if (FT_Load_Glyph(m_face, glyphIndex, m_loadFlags) != 0)
            return false;
        if (m_face->glyph->format == FT_GLYPH_FORMAT_SVG)
            return FT_Load_Glyph(m_face, glyphIndex, m_loadFlags & ~FT_LOAD_COLOR) == 0;
        return true;
    }

    // Whether a glyph that cannot be loaded is damage: a face of bitmaps
    // alone may have no bitmap for some glyphs in a strike.
    bool MustLoadEveryGlyph() const { return FT_IS_SCALABLE(m_face); }

    // The loaded glyph's advance, in 64ths of the picture's pixels.
    double Advance() const { return m_face->glyph->advance.x * m_scale; }

    // From 64ths of the face's pixels to the picture's.
    double Scale() const { return m_scale; }

    // Draws the loaded glyph with its origin at `origin`.
    bool Draw(QPoint origin)
    {
        FT_GlyphSlot slot = m_face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE && !HasColourLayers(m_face, slot->glyph_index))
            return DrawGlyphOutline(slot, origin, m_target);
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE
            && FT_Render_Glyph(slot, m_options.antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
            return false;
        if (slot->format != FT_GLYPH_FORMAT_BITMAP)
            return false;
        const QImage bitmap = BitmapImage(slot->bitmap);
        if (bitmap.isNull())
            return true;
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_scale != 1);
        const QPointF topLeft = QPointF(origin) + QPointF(slot->bitmap_left, -slot->bitmap_top) * m_scale;
        painter.drawImage(QRectF(topLeft, QSizeF(bitmap.size()) * m_scale), bitmap);
        return true;
    }

private:
    FT_Face m_face;
    GlyphOptions m_options;
    double m_scale;
    QImage &m_image;
    SpanTarget m_target;
    FT_Int32 m_loadFlags = 0;
};

// A feature or axis tag as OpenType writes it; nullopt unless it is four
// printable ASCII characters.
std::optional<std::string> TagText(const QString &tag)
{
    if (tag.size() != 4)
        return std::nullopt;
    std::string text;
    for (const QChar c : tag) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return std::nullopt;
        text += char(c.unicode());
    }
    return text;
}

QString TagString(std::uint32_t tag)
{
    const char text[4] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
    return QString::fromLatin1(text, 4);
}

// Lays `characters` out in `face` at its set size: runs by script and direction,
// shaped with `features` switched as given, in visual order. Null when it
// cannot.
Layout LayOut(FT_Face face, const QList<uint> &characters, FT_Int32 loadFlags, const QList<FeatureSetting> &features)
{
    Layout layout(raqm_create());
    if (!layout || !raqm_set_text(layout.get(), characters.constData(), std::size_t(characters.size()))
        || !raqm_set_freetype_face(layout.get(), face) || !raqm_set_freetype_load_flags(layout.get(), loadFlags))
        return nullptr;
    for (const FeatureSetting &feature : features) {
        if (const auto tag = TagText(feature.tag))
            raqm_add_font_feature(layout.get(), (*tag + "=" + std::to_string(feature.value)).c_str(), -1);
    }
    if (!raqm_layout(layout.get()))
        return nullptr;
    return layout;
}

// Draws the laid-out glyphs with the pen starting at `origin`, on the baseline.
bool DrawGlyphs(raqm_t *layout, GlyphPainter &painter, QPoint origin)
{
    std::size_t count = 0;
    const raqm_glyph_t *glyphs = raqm_get_glyphs(layout, &count);
    if (!glyphs && count > 0)
        return false;
    // Glyphs sit on whole pixels, and every advance and offset raqm gives
    // (in 64ths of the face's pixels) is rounded to whole pixels, so a run
    // looks the same wherever on the line it falls.
    const auto pixels = [&painter](long sixtyFourths) { return int(std::lround(sixtyFourths * painter.Scale() / 64.0)); };
    QPoint pen = origin;
    for (const raqm_glyph_t &glyph : std::span(glyphs, count)) {
        const QPoint at = pen + QPoint(pixels(glyph.x_offset), -pixels(glyph.y_offset));
        if (painter.Load(glyph.index)) {
            if (!painter.Draw(at))
                return false;
        } else if (painter.MustLoadEveryGlyph()) {
            return false;
        }
        pen += QPoint(pixels(glyph.x_advance), -pixels(glyph.y_advance));
    }
    return true;
}

// The largest em square drawn, in pixels.
constexpr double MaxPixelSize = 2000;

// Sets the face's em square to `pixelSize` pixels; yields the scale from the
// face's pixels to the picture's. A face of bitmaps alone is set to its
// strike nearest above that size (its largest when none is), to be scaled.
std::optional<double> SetPixelSize(FT_Face face, double pixelSize)
{
    if (!(pixelSize > 0 && pixelSize <= MaxPixelSize))
        return std::nullopt;
    if (FT_IS_SCALABLE(face)) {
        if (FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixelSize * 64)), 72, 72) != 0)
            return std::nullopt;
        return 1.0;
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
    return pixelSize / ppem(best);
}

// How raqm loads glyphs for their advances. Light hinting moves outlines
// only up and down, so a glyph's advance is its unhinted one: taken from the
// metrics alone, without loading and hinting every glyph once more for it.
FT_Int32 AdvanceFlags(const GlyphOptions &options)
{
    const FT_Int32 target = options.loadFlags & FT_LOAD_TARGET_(15);
    if ((options.loadFlags & FT_LOAD_NO_HINTING) || (target == FT_LOAD_TARGET_LIGHT && !(options.loadFlags & FT_LOAD_FORCE_AUTOHINT)))
        return FT_LOAD_NO_HINTING;
    return options.loadFlags;
}

// Whether shaping `characters` in `face` could give nothing but the face's
// missing-glyph box once for each: the face maps none of them, and each is
// a plain letter, digit, punctuation mark or symbol of the scripts before
// Hebrew, with no decomposition or mirrored form that shaping could turn to
// another character the face might map. Then the text need not be shaped:
// building a shaping plan reads every layout table of the face, which for a
// large face costs far more than the drawing.
bool OnlyMissingGlyphs(FT_Face face, const QList<uint> &characters)
{
    constexpr uint FirstScriptShapedApart = 0x0590;
    for (const uint character : characters) {
        const QChar::Category category = QChar::category(char32_t(character));
        const bool plain = (category >= QChar::Letter_Uppercase && category <= QChar::Symbol_Other)
            || (category >= QChar::Number_DecimalDigit && category <= QChar::Number_Other);
        if (character >= FirstScriptShapedApart || !plain || !QChar::decomposition(char32_t(character)).isEmpty()
            || QChar::mirroredChar(char32_t(character)) != character || FT_Get_Char_Index(face, character) != 0)
            return false;
    }
    return true;
}

// Draws `count` missing-glyph boxes side by side, the pen starting on the
// baseline at `origin`.
bool DrawMissingGlyphs(qsizetype count, GlyphPainter &painter, QPoint origin)
{
    QPoint pen = origin;
    for (qsizetype i = 0; i < count; ++i) {
        if (!painter.Load(0))
            return !painter.MustLoadEveryGlyph();
        if (!painter.Draw(pen))
            return false;
        pen.rx() += int(std::lround(painter.Advance() / 64.0));
    }
    return true;
}

// Draws `text` in `face` with an em square of `pixelSize` pixels, the pen
// starting on the baseline at `origin`.
bool DrawText(FT_Face face, const QString &text, double pixelSize, const QList<FeatureSetting> &features,
              QImage &image, QPoint origin)
{
    const auto scale = SetPixelSize(face, pixelSize);
    if (!scale)
        return false;
    const GlyphOptions options = DesktopOptions();
    GlyphPainter painter(face, options, *scale, image);
    const QList<uint> characters = text.toUcs4();
    if (OnlyMissingGlyphs(face, characters))
        return DrawMissingGlyphs(characters.size(), painter, origin);
    const Layout layout = LayOut(face, characters, AdvanceFlags(options), features);
    return layout && DrawGlyphs(layout.get(), painter, origin);
}

// Draws `text` as the sample is drawn: the face's cell 50 pixels high, its
// top left corner at `cellTopLeft`.
bool DrawSampleText(FT_Face face, const QString &text, QImage &image, QPoint cellTopLeft)
{
    const auto metrics = LineMetricsOf(face);
    if (!metrics)
        return false;
    const double pixelSize = SampleCellHeight / metrics->cell;
    const QPoint origin(cellTopLeft.x(), int(std::lround(cellTopLeft.y() + pixelSize * metrics->ascent)));
    return DrawText(face, text, pixelSize, {}, image, origin);
}

// Sets every axis of a variable face to its value in `settings`, clamped to
// the axis's range, and the others to their defaults. A face that does not
// vary has nothing to set.
bool ApplyVariations(FT_Library library, FT_Face face, const QList<AxisSetting> &settings)
{
    if (!FT_HAS_MULTIPLE_MASTERS(face))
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
    FT_Done_MM_Var(library, variations);
    return FT_Set_Var_Design_Coordinates(face, FT_UInt(coordinates.size()), coordinates.data()) == 0;
}

QString DamagedFace()
{
    return Tr("not a font file: the face is damaged or the file cut short");
}

QString UnloadableFace()
{
    return Tr("not a font file: FreeType cannot load a face from it");
}

// The signature a file begins with, 0 when it is shorter than one.
std::uint32_t Signature(ByteSource &source)
{
    std::array<std::uint8_t, 4> start{};
    if (source.ReadAt(0, start) != start.size())
        return 0;
    return std::uint32_t(start[0]) << 24 | std::uint32_t(start[1]) << 16 | std::uint32_t(start[2]) << 8 | start[3];
}

// Why a file is not given to FreeType at all: FreeType 2.12 loses 80 bytes
// of every WOFF file whose wrapped font it cannot open, on each drawing, so
// web fonts, which belong in a browser's cache rather than a font folder,
// are refused. Nullopt for every other file.
std::optional<QString> RefusedFormat(ByteSource &source)
{
    const std::uint32_t signature = Signature(source);
    if (signature == FT_MAKE_TAG('w', 'O', 'F', 'F') || signature == FT_MAKE_TAG('w', 'O', 'F', '2'))
        return Tr("cannot be drawn: a web font (WOFF), which is not drawn here");
    return std::nullopt;
}

// Whether the file begins as a font file does: an sfnt's version or a
// collection's, WOFF's or a PostScript font's signature.
bool BeginsAsFont(ByteSource &source)
{
    constexpr std::array<std::uint32_t, 6> FontSignatures = {
        0x00010000, FT_MAKE_TAG('O', 'T', 'T', 'O'), FT_MAKE_TAG('t', 'r', 'u', 'e'), FT_MAKE_TAG('t', 'y', 'p', '1'),
        FT_MAKE_TAG('t', 't', 'c', 'f'), FT_MAKE_TAG('%', '!', 'P', 'S'),
    };
    return std::find(FontSignatures.begin(), FontSignatures.end(), Signature(source)) != FontSignatures.end();
}

// Why FreeType could not open face `faceIndex` of the file in `source`.
QString WhyNoFace(FT_Library library, FT_Open_Args &args, ByteSource &source, int faceIndex)
{
    // A collection without the face asked for says how many it has; one that
    // lists the face but cannot load it is damaged.
    FT_Face first = nullptr;
    if (faceIndex != 0 && FT_Open_Face(library, &args, 0, &first) == 0) {
        const Face owner(first);
        if (faceIndex < 0 || faceIndex >= first->num_faces)
            return Tr("no face %1 in the file: it holds %2").arg(QString::number(faceIndex), QString::number(first->num_faces));
    }
    return BeginsAsFont(source) ? DamagedFace() : UnloadableFace();
}

// Draws `text` in face `faceIndex` of the `size` bytes `source` holds; why
// not when there is no face that can be drawn.
std::optional<QString> DrawInFace(QImage &image, ByteSource &source, std::uint64_t size, int faceIndex,
                                  const QString &text, QPoint cellTopLeft)
{
    FT_Library library = Library();
    if (!library)
        return Tr("cannot be drawn: FreeType did not start");
    if (size == 0)
        return Tr("not a font file: the file is empty");
    if (size > std::uint64_t(MaxFontFileSize))
        return Tr("not a font file: larger than %1 MB").arg(MaxFontFileSize >> 20);
    // FreeType reads the face through the source as it needs its tables;
    // the readers and the stream outlive the face and the layout, which use them.
    WindowedReader reader(source);
    if (auto refused = RefusedFormat(reader))
        return refused;
    WithoutGraphite withoutGraphite(reader);
    FT_StreamRec stream{};
    stream.size = static_cast<unsigned long>(size);
    stream.descriptor.pointer = static_cast<ByteSource *>(&withoutGraphite);
    stream.read = ReadFromSource;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream;
    FT_Face opened = nullptr;
    if (faceIndex < 0 || FT_Open_Face(library, &args, FT_Long(faceIndex), &opened) != 0)
        return WhyNoFace(library, args, source, faceIndex);
    const Face face(opened);
    if (!DrawSampleText(face.get(), text, image, cellTopLeft))
        return DamagedFace();
    return std::nullopt;
}

void DrawInDefaultFace(QImage &image, const QString &text, QPoint cellTopLeft)
{
    QPainter painter(&image);
    painter.setPen(Qt::black);
    QFont font = QGuiApplication::font();
    font.setPixelSize(SampleCellHeight);
    const QFontMetricsF probe(font);
    font.setPixelSize(qMax(1, qRound(SampleCellHeight * SampleCellHeight / probe.height())));
    painter.setFont(font);
    painter.drawText(QPointF(cellTopLeft) + QPointF(0, QFontMetricsF(font).ascent()), text);
}

QPoint CellTopLeft(const QRect &sampleRect)
{
    return QPoint(SampleOriginX - sampleRect.left(), SampleOriginY - sampleRect.top());
}

QImage BlankImage(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage RenderFromSource(ByteSource &source, std::uint64_t size, int faceIndex, const QString &text,
                        const QRect &sampleRect)
{
    QImage image = BlankImage(sampleRect.size());
    if (image.isNull() || text.isEmpty())
        return image;
    const QPoint cellTopLeft = CellTopLeft(sampleRect);
    if (DrawInFace(image, source, size, faceIndex, text, cellTopLeft)) {
        image.fill(Qt::white);
        DrawInDefaultFace(image, text, cellTopLeft);
    }
    return image;
}

// The size of the regular file at `path`; 0 for anything else.
std::uint64_t RegularFileSize(const std::string &path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    return std::uint64_t(status.st_size);
}

QString CannotBeRead(int error)
{
    return Tr("cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
}

// Why the file at `path` cannot be a font to draw, before it is opened;
// nullopt when it may be one. `status` receives what stat said.
std::optional<QString> FileProblem(const std::string &path, struct stat &status)
{
    if (::stat(path.c_str(), &status) != 0)
        return CannotBeRead(errno);
    if (!S_ISREG(status.st_mode))
        return Tr("cannot be read: not a regular file");
    if (status.st_size == 0)
        return Tr("not a font file: the file is empty");
    if (status.st_size > MaxFontFileSize)
        return Tr("not a font file: larger than %1 MB").arg(MaxFontFileSize >> 20);
    return std::nullopt;
}

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
using OwnLibrary = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;
struct LayoutFaceDeleter {
    void operator()(hb_face_t *face) const { hb_face_destroy(face); }
};
struct LayoutFontDeleter {
    void operator()(hb_font_t *font) const { hb_font_destroy(font); }
};
struct BlobDeleter {
    void operator()(hb_blob_t *blob) const { hb_blob_destroy(blob); }
};

// A name of the face's naming table, in English where it has one.
QString NameOf(hb_face_t *face, hb_ot_name_id_t id)
{
    if (id == HB_OT_NAME_ID_INVALID)
        return {};
    const unsigned length = hb_ot_name_get_utf16(face, id, HB_LANGUAGE_INVALID, nullptr, nullptr);
    if (length == 0)
        return {};
    std::vector<std::uint16_t> text(std::size_t(length) + 1);
    unsigned size = unsigned(text.size());
    hb_ot_name_get_utf16(face, id, HB_LANGUAGE_INVALID, &size, text.data());
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text.data()), qsizetype(std::min(size, length)));
}

// The feature tags of a layout table, in the order of its feature list.
std::vector<hb_tag_t> FeatureTags(hb_face_t *face, hb_tag_t table)
{
    const unsigned total = hb_ot_layout_table_get_feature_tags(face, table, 0, nullptr, nullptr);
    std::vector<hb_tag_t> tags(total);
    unsigned count = total;
    hb_ot_layout_table_get_feature_tags(face, table, 0, &count, tags.data());
    tags.resize(std::min(count, total));
    return tags;
}

bool HasTable(hb_face_t *face, hb_tag_t tag)
{
    const std::unique_ptr<hb_blob_t, BlobDeleter> blob(hb_face_reference_table(face, tag));
    return hb_blob_get_length(blob.get()) > 0;
}

} // namespace

struct SampleFace::Data {
    QByteArray bytes; // the file, which FreeType and HarfBuzz read in place
    int faceIndex = 0;
    // The face's own FreeType library, so that faces on different threads
    // share nothing.
    OwnLibrary library;
    Face face;
    std::unique_ptr<hb_face_t, LayoutFaceDeleter> layoutFace;
    std::unique_ptr<hb_font_t, LayoutFontDeleter> layoutFont; // at the default instance, in font units
};

SampleFace::SampleFace(std::unique_ptr<Data> data) : m_data(std::move(data)) {}
SampleFace::~SampleFace() = default;

SampleFace::Loaded SampleFace::Load(const std::string &path, int faceIndex)
{
    struct stat status {};
    if (const auto problem = FileProblem(path, status))
        return {nullptr, *problem};
    int openError = 0;
    const QByteArray bytes = ReadFontFile(path, &openError);
    if (openError != 0)
        return {nullptr, CannotBeRead(openError)};
    return FromBytes(bytes, faceIndex);
}

SampleFace::Loaded SampleFace::FromBytes(const QByteArray &fontFile, int faceIndex)
{
    if (fontFile.isEmpty())
        return {nullptr, Tr("not a font file: the file is empty")};
    if (fontFile.size() > MaxFontFileSize)
        return {nullptr, Tr("not a font file: larger than %1 MB").arg(MaxFontFileSize >> 20)};
    auto data = std::make_unique<Data>();
    MemorySource memory(std::span(reinterpret_cast<const std::uint8_t *>(fontFile.constData()), std::size_t(fontFile.size())));
    if (auto refused = RefusedFormat(memory))
        return {nullptr, *refused};
    data->bytes = fontFile;
    if (WithoutGraphite withoutGraphite(memory); withoutGraphite.HidesAny())
        withoutGraphite.ReadAt(0, std::span(reinterpret_cast<std::uint8_t *>(data->bytes.data()), std::size_t(data->bytes.size())));
    data->faceIndex = faceIndex;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return {nullptr, Tr("cannot be drawn: FreeType did not start")};
    data->library.reset(library);
    const auto *bytes = reinterpret_cast<const FT_Byte *>(data->bytes.constData());
    const auto size = FT_Long(data->bytes.size());
    FT_Face opened = nullptr;
    FT_Open_Args args{};
    args.flags = FT_OPEN_MEMORY;
    args.memory_base = bytes;
    args.memory_size = size;
    if (faceIndex < 0 || FT_Open_Face(library, &args, faceIndex, &opened) != 0) {
        MemorySource source(std::span(bytes, std::size_t(size)));
        return {nullptr, WhyNoFace(library, args, source, faceIndex)};
    }
    data->face.reset(opened);
    const std::unique_ptr<hb_blob_t, BlobDeleter> blob(
        hb_blob_create(data->bytes.constData(), unsigned(data->bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    data->layoutFace.reset(hb_face_create(blob.get(), unsigned(faceIndex)));
    data->layoutFont.reset(hb_font_create(data->layoutFace.get()));
    return {std::unique_ptr<SampleFace>(new SampleFace(std::move(data))), QString()};
}

int SampleFace::FaceIndex() const
{
    return m_data->faceIndex;
}

int SampleFace::FaceCount() const
{
    return int(m_data->face->num_faces);
}

QList<LayoutFeature> SampleFace::Features() const
{
    hb_face_t *face = m_data->layoutFace.get();
    std::map<QString, LayoutFeature> byTag;
    for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        const std::vector<hb_tag_t> tags = FeatureTags(face, table);
        for (unsigned index = 0; index < tags.size(); ++index) {
            LayoutFeature &feature = byTag[TagString(tags[index])];
            feature.tag = TagString(tags[index]);
            (table == HB_OT_TAG_GSUB ? feature.substitutes : feature.positions) = true;
            hb_ot_name_id_t label = HB_OT_NAME_ID_INVALID;
            if (feature.fontsName.isEmpty()
                && hb_ot_layout_feature_get_name_ids(face, table, index, &label, nullptr, nullptr, nullptr, nullptr))
                feature.fontsName = NameOf(face, label);
        }
    }
    QList<LayoutFeature> features;
    for (auto &entry : byTag)
        features.append(std::move(entry.second));
    return features;
}

QList<VariationAxis> SampleFace::Axes() const
{
    hb_face_t *face = m_data->layoutFace.get();
    unsigned count = hb_ot_var_get_axis_count(face);
    std::vector<hb_ot_var_axis_info_t> infos(count);
    hb_ot_var_get_axis_infos(face, 0, &count, infos.data());
    QList<VariationAxis> axes;
    for (const hb_ot_var_axis_info_t &info : std::span(infos).first(std::min<std::size_t>(count, infos.size()))) {
        VariationAxis axis;
        axis.tag = TagString(info.tag);
        axis.name = NameOf(face, info.name_id);
        if (axis.name.isEmpty())
            axis.name = axis.tag;
        axis.minimum = info.min_value;
        axis.defaultValue = info.default_value;
        axis.maximum = info.max_value;
        axis.hidden = (info.flags & HB_OT_VAR_AXIS_FLAG_HIDDEN) != 0;
        axes.append(axis);
    }
    return axes;
}

QList<NamedInstance> SampleFace::NamedInstances() const
{
    hb_face_t *face = m_data->layoutFace.get();
    const unsigned axisCount = hb_ot_var_get_axis_count(face);
    QList<NamedInstance> instances;
    for (unsigned i = 0, count = hb_ot_var_get_named_instance_count(face); i < count; ++i) {
        NamedInstance instance;
        instance.name = NameOf(face, hb_ot_var_named_instance_get_subfamily_name_id(face, i));
        std::vector<float> coordinates(axisCount);
        unsigned length = axisCount;
        hb_ot_var_named_instance_get_design_coords(face, i, &length, coordinates.data());
        for (const float value : std::span(coordinates).first(std::min(length, axisCount)))
            instance.coordinates.append(value);
        instances.append(instance);
    }
    return instances;
}

GlyphOfCharacter SampleFace::GlyphOf(char32_t character) const
{
    hb_font_t *font = m_data->layoutFont.get();
    GlyphOfCharacter glyph;
    glyph.unitsPerEm = int(hb_face_get_upem(m_data->layoutFace.get()));
    hb_codepoint_t id = 0;
    if (!hb_font_get_nominal_glyph(font, character, &id))
        return glyph;
    glyph.glyphId = id;
    glyph.advance = hb_font_get_glyph_h_advance(font, id);
    return glyph;
}

ColourFormats SampleFace::Colours() const
{
    hb_face_t *face = m_data->layoutFace.get();
    ColourFormats formats;
    const std::unique_ptr<hb_blob_t, BlobDeleter> colr(hb_face_reference_table(face, HB_TAG('C', 'O', 'L', 'R')));
    unsigned length = 0;
    const char *bytes = hb_blob_get_data(colr.get(), &length);
    if (const auto version = ByteReader(std::span(reinterpret_cast<const std::uint8_t *>(bytes), length)).u16(0))
        formats.colrVersion = *version;
    formats.cpal = HasTable(face, HB_TAG('C', 'P', 'A', 'L'));
    formats.cbdt = HasTable(face, HB_TAG('C', 'B', 'D', 'T')) && HasTable(face, HB_TAG('C', 'B', 'L', 'C'));
    formats.sbix = HasTable(face, HB_TAG('s', 'b', 'i', 'x'));
    formats.svg = HasTable(face, HB_TAG('S', 'V', 'G', ' '));
    formats.ebdt = HasTable(face, HB_TAG('E', 'B', 'D', 'T')) && HasTable(face, HB_TAG('E', 'B', 'L', 'C'));
    return formats;
}

QStringList UndrawnColour(const ColourFormats &formats)
{
    QStringList undrawn;
    // FreeType blends the layers of version 0 alone; it draws no paint graph.
    if (formats.colrVersion >= 1)
        undrawn.append(Tr("Its COLR version %1 colour glyphs are not drawn in colour.").arg(formats.colrVersion));
    // FreeType reads SVG documents but draws none without a renderer of its own.
    if (formats.svg)
        undrawn.append(Tr("Its SVG glyphs are drawn as their plain outlines."));
    return undrawn;
}

SampleRendering RenderLine(SampleFace &face, const QString &text, double pixelSize,
                           const QList<FeatureSetting> &features, const QList<AxisSetting> &variations, int width)
{
    SampleFace::Data &data = *face.m_data;
    const auto metrics = LineMetricsOf(data.face.get());
    if (!metrics)
        return {QImage(), DamagedFace()};
    if (!(pixelSize > 0 && pixelSize <= MaxPixelSize) || width <= 0)
        return {QImage(), Tr("cannot be drawn at %1 pixels").arg(pixelSize)};
    const double height = std::ceil(pixelSize * metrics->cell);
    QImage image = BlankImage(QSize(width, int(std::min(height, 4 * MaxPixelSize))));
    if (image.isNull())
        return {QImage(), Tr("cannot be drawn at %1 pixels").arg(pixelSize)};
    const QPoint origin(0, int(std::lround(pixelSize * metrics->ascent)));
    if (!ApplyVariations(data.library.get(), data.face.get(), variations)
        || !DrawText(data.face.get(), text, pixelSize, features, image, origin))
        return {QImage(), DamagedFace()};
    return {image, QString()};
}

SampleRendering RenderGlyphCell(SampleFace &face, char32_t character, int cellPixels)
{
    SampleFace::Data &data = *face.m_data;
    FT_Face ftFace = data.face.get();
    const auto metrics = LineMetricsOf(ftFace);
    if (!metrics)
        return {QImage(), DamagedFace()};
    const double pixelSize = cellPixels * 0.8 / metrics->cell;
    if (cellPixels <= 0 || cellPixels > MaxPixelSize || !ApplyVariations(data.library.get(), ftFace, {}))
        return {QImage(), Tr("cannot be drawn at %1 pixels").arg(cellPixels)};
    const auto scale = SetPixelSize(ftFace, pixelSize);
    if (!scale)
        return {QImage(), Tr("cannot be drawn at %1 pixels").arg(cellPixels)};
    QImage image = BlankImage(QSize(cellPixels, cellPixels));
    GlyphPainter painter(ftFace, DesktopOptions(), *scale, image);
    if (!painter.Load(FT_Get_Char_Index(ftFace, FT_ULong(character))))
        return painter.MustLoadEveryGlyph() ? SampleRendering{QImage(), DamagedFace()} : SampleRendering{image, QString()};
    const int advance = int(std::lround(painter.Advance() / 64.0));
    const double top = (cellPixels - pixelSize * metrics->cell) / 2;
    const QPoint origin((cellPixels - advance) / 2, int(std::lround(top + pixelSize * metrics->ascent)));
    if (!painter.Draw(origin))
        return {QImage(), DamagedFace()};
    return {image, QString()};
}

QByteArray ReadFontFile(const std::string &path, int *openError)
{
    FileSource file(path);
    if (openError)
        *openError = file.OpenError();
    QByteArray bytes;
    for (;;) {
        const qsizetype at = bytes.size();
        if (at >= MaxFontFileSize)
            return {};
        bytes.resize(at + ReadChunk);
        const std::size_t got = file.ReadAt(std::uint64_t(at), std::span(reinterpret_cast<std::uint8_t *>(bytes.data()) + at, std::size_t(ReadChunk)));
        bytes.resize(at + qsizetype(got));
        if (got < std::size_t(ReadChunk))
            return bytes;
    }
}

QImage RenderSampleFromFile(const std::string &path, const QString &text, const QRect &sampleRect, int faceIndex)
{
    const std::uint64_t size = RegularFileSize(path);
    FileSource file(path);
    return RenderFromSource(file, size, faceIndex, text, sampleRect);
}

SampleRendering RenderFaceSample(const std::string &path, int faceIndex, const QString &text, const QRect &sampleRect)
{
    struct stat status {};
    if (const auto problem = FileProblem(path, status))
        return {QImage(), *problem};
    FileSource file(path);
    if (file.OpenError() != 0)
        return {QImage(), CannotBeRead(file.OpenError())};
    QImage image = BlankImage(sampleRect.size());
    if (image.isNull() || text.isEmpty())
        return {image, QString()};
    if (const auto problem = DrawInFace(image, file, std::uint64_t(status.st_size), faceIndex, text, CellTopLeft(sampleRect)))
        return {QImage(), *problem};
    return {image, QString()};
}

QImage RenderSample(const QByteArray &fontFile, const QString &text, const QRect &sampleRect, int faceIndex)
{
    MemorySource memory(std::span(reinterpret_cast<const std::uint8_t *>(fontFile.constData()), std::size_t(fontFile.size())));
    return RenderFromSource(memory, std::uint64_t(fontFile.size()), faceIndex, text, sampleRect);
}

} // namespace typeglass
