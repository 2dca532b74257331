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
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include <raqm.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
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
// a new one.
GlyphOptions DesktopOptions()
{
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

// Reads through a ByteSource a window at a time, keeping the few windows
// read last: FreeType asks for many small pieces, in turns from a few places
// (an entry of 'loca', then that glyph's outline in 'glyf'), each of which
// would otherwise cost a system call of its own.
class WindowedReader {
public:
    explicit WindowedReader(ByteSource &source) : m_source(source) {}

    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into)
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
    static constexpr std::size_t WindowCount = 4;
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
        oldest->bytes.resize(WindowSize);
        oldest->bytes.resize(m_source.ReadAt(offset, oldest->bytes));
        oldest->start = offset;
        oldest->lastUse = m_uses;
        return *oldest;
    }

    ByteSource &m_source;
    std::array<Window, WindowCount> m_windows;
    std::uint64_t m_uses = 0;
};

// FreeType's read callback over a WindowedReader; a count of 0 only asks
// whether the position can be reached (0 when it can).
unsigned long ReadFromSource(FT_Stream stream, unsigned long offset, unsigned char *buffer, unsigned long count)
{
    if (count == 0)
        return offset > stream->size ? 1 : 0;
    auto *reader = static_cast<WindowedReader *>(stream->descriptor.pointer);
    return reader->ReadAt(offset, std::span(buffer, count));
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

struct FaceScale {
    double pixelSize = 0; // the em square in pixels
    double ascent = 0;    // from the cell's top to the baseline, in pixels
};

// The em size that makes the Windows ascent plus descent 50 pixels; a face
// without those metrics takes its own ascent and descent instead.
FaceScale ScaleFor(FT_Face face)
{
    const auto head = TableStart(face, TTAG_head, HeadTable::unitsPerEm + 2);
    const auto os2 = TableStart(face, TTAG_OS2, Os2Table::usWinDescent + 2);
    if (const auto metrics = ReadWindowsMetrics(ByteReader(head), ByteReader(os2))) {
        const double pixelSize = double(SampleCellHeight) * metrics->unitsPerEm / metrics->CellHeight();
        return {pixelSize, pixelSize * metrics->winAscent / metrics->unitsPerEm};
    }
    const int cell = face->ascender - face->descender;
    if (cell <= 0 || face->units_per_EM == 0)
        return {};
    const double pixelSize = double(SampleCellHeight) * face->units_per_EM / cell;
    return {pixelSize, pixelSize * face->ascender / face->units_per_EM};
}

// Where rasterised spans go: the image, blended black by coverage.
struct SpanTarget {
    QImage *image;
    bool antialias;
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
    for (const FT_Span &span : std::span(spans, std::size_t(count))) {
        // Without antialiasing a pixel is inked or not, at half coverage.
        const int coverage = target->antialias ? span.coverage : (span.coverage >= 128 ? 255 : 0);
        const int end = std::min(image.width(), span.x + int(span.len));
        for (int x = std::max(0, int(span.x)); x < end; ++x) {
            const int level = qGray(pixels[x]) * (255 - coverage) / 255;
            pixels[x] = qRgb(level, level, level);
        }
    }
}

// Rasterises the outline in the glyph slot with its origin at `origin` (whole
// pixels from the image's top left), only where it covers the image.
bool DrawGlyphOutline(FT_Library library, FT_GlyphSlot slot, QPoint origin, SpanTarget &target)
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
    return FT_Outline_Render(library, &slot->outline, &params) == 0;
}

// Lays `text` out in `face` at its set size: runs by script and direction,
// shaped, in visual order. Null when it cannot.
Layout LayOut(FT_Face face, const QString &text, FT_Int32 loadFlags)
{
    Layout layout(raqm_create());
    const QList<uint> characters = text.toUcs4();
    if (!layout || !raqm_set_text(layout.get(), characters.constData(), std::size_t(characters.size()))
        || !raqm_set_freetype_face(layout.get(), face) || !raqm_set_freetype_load_flags(layout.get(), loadFlags)
        || !raqm_layout(layout.get()))
        return nullptr;
    return layout;
}

// Draws the laid-out glyphs from `cellTopLeft`, the baseline `ascent` below.
bool DrawGlyphs(FT_Face face, raqm_t *layout, const GlyphOptions &options, QImage &image, QPoint cellTopLeft,
                double ascent)
{
    std::size_t count = 0;
    const raqm_glyph_t *glyphs = raqm_get_glyphs(layout, &count);
    if (!glyphs && count > 0)
        return false;
    SpanTarget target{&image, options.antialias};
    // Glyphs sit on whole pixels, and every advance and offset raqm gives
    // (in 64ths of a pixel) is rounded to whole pixels, so a run looks the
    // same wherever on the line it falls.
    const auto pixels = [](long sixtyFourths) { return int(std::lround(sixtyFourths / 64.0)); };
    QPoint pen(cellTopLeft.x(), int(std::lround(cellTopLeft.y() + ascent)));
    for (const raqm_glyph_t &glyph : std::span(glyphs, count)) {
        if (FT_Load_Glyph(face, glyph.index, options.loadFlags | FT_LOAD_NO_BITMAP) != 0)
            return false;
        const QPoint origin = pen + QPoint(pixels(glyph.x_offset), -pixels(glyph.y_offset));
        if (!DrawGlyphOutline(face->glyph->library, face->glyph, origin, target))
            return false;
        pen += QPoint(pixels(glyph.x_advance), -pixels(glyph.y_advance));
    }
    return true;
}

// Draws `text` in face `faceIndex` of the `size` bytes `source` holds; false
// when there is no face that can be drawn.
bool DrawInFace(QImage &image, ByteSource &source, std::uint64_t size, int faceIndex, const QString &text,
                QPoint cellTopLeft)
{
    FT_Library library = Library();
    if (!library || size == 0 || size > std::uint64_t(MaxFontFileSize) || faceIndex < 0)
        return false;
    // FreeType reads the face through the source as it needs its tables;
    // the reader and the stream outlive the face and the layout, which use them.
    WindowedReader reader(source);
    FT_StreamRec stream{};
    stream.size = static_cast<unsigned long>(size);
    stream.descriptor.pointer = &reader;
    stream.read = ReadFromSource;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream;
    FT_Face opened = nullptr;
    if (FT_Open_Face(library, &args, FT_Long(faceIndex), &opened) != 0)
        return false;
    const Face face(opened);
    const FaceScale scale = ScaleFor(face.get());
    if (scale.pixelSize <= 0
        || FT_Set_Char_Size(face.get(), 0, FT_F26Dot6(std::lround(scale.pixelSize * 64)), 72, 72) != 0)
        return false;
    const GlyphOptions options = DesktopOptions();
    const Layout layout = LayOut(face.get(), text, options.loadFlags);
    return layout && DrawGlyphs(face.get(), layout.get(), options, image, cellTopLeft, scale.ascent);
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

QImage BlankSample(const QRect &sampleRect)
{
    QImage image(sampleRect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage RenderFromSource(ByteSource &source, std::uint64_t size, const QString &text, const QRect &sampleRect)
{
    QImage image = BlankSample(sampleRect);
    if (image.isNull() || text.isEmpty())
        return image;
    const QPoint cellTopLeft = CellTopLeft(sampleRect);
    if (!DrawInFace(image, source, size, 0, text, cellTopLeft)) {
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

} // namespace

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

QImage RenderSampleFromFile(const std::string &path, const QString &text, const QRect &sampleRect)
{
    const std::uint64_t size = RegularFileSize(path);
    FileSource file(path);
    return RenderFromSource(file, size, text, sampleRect);
}

SampleRendering RenderFaceSample(const std::string &path, int faceIndex, const QString &text, const QRect &sampleRect)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {QImage(), QCoreApplication::translate("SampleEngine", "cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))};
    if (!S_ISREG(status.st_mode))
        return {QImage(), QCoreApplication::translate("SampleEngine", "cannot be read: not a regular file")};
    if (status.st_size == 0)
        return {QImage(), QCoreApplication::translate("SampleEngine", "not a font file: the file is empty")};
    FileSource file(path);
    if (file.OpenError() != 0)
        return {QImage(), QCoreApplication::translate("SampleEngine", "cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(file.OpenError())))};
    QImage image = BlankSample(sampleRect);
    if (image.isNull() || text.isEmpty())
        return {image, QString()};
    if (!DrawInFace(image, file, std::uint64_t(status.st_size), faceIndex, text, CellTopLeft(sampleRect)))
        return {QImage(), QCoreApplication::translate("SampleEngine", "not a font file: FreeType cannot load a face from it")};
    return {image, QString()};
}

QImage RenderSample(const QByteArray &fontFile, const QString &text, const QRect &sampleRect)
{
    MemorySource memory(std::span(reinterpret_cast<const std::uint8_t *>(fontFile.constData()), std::size_t(fontFile.size())));
    return RenderFromSource(memory, std::uint64_t(fontFile.size()), text, sampleRect);
}

} // namespace typeglass
