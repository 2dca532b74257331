#include "samplerenderer.h"

#include "fontfiles/bytesource.h"
#include "fontfiles/windowsmetrics.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>

#include <hb.h>

#include <memory>

namespace typeglass {

namespace {

constexpr qsizetype ReadChunk = qsizetype(1) << 20;

template <typename T, void (*Destroy)(T *)>
struct HbDeleter {
    void operator()(T *object) const { Destroy(object); }
};
using HbBlob = std::unique_ptr<hb_blob_t, HbDeleter<hb_blob_t, hb_blob_destroy>>;
using HbFace = std::unique_ptr<hb_face_t, HbDeleter<hb_face_t, hb_face_destroy>>;
using HbFont = std::unique_ptr<hb_font_t, HbDeleter<hb_font_t, hb_font_destroy>>;
using HbBuffer = std::unique_ptr<hb_buffer_t, HbDeleter<hb_buffer_t, hb_buffer_destroy>>;

struct FaceScale {
    qreal pixelSize = 0; // the em square in pixels
    qreal ascent = 0;    // from the cell's top to the baseline, in pixels
};

// The em size that makes the Windows ascent plus descent 50 pixels; a face
// without those metrics takes its own ascent and descent instead.
FaceScale ScaleFor(const QByteArray &fontFile, const QRawFont &probe)
{
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t *>(fontFile.constData()), std::size_t(fontFile.size()));
    if (const auto metrics = ReadWindowsMetrics(ByteReader(bytes))) {
        const qreal pixelSize = qreal(SampleCellHeight) * metrics->unitsPerEm / metrics->CellHeight();
        return {pixelSize, pixelSize * metrics->winAscent / metrics->unitsPerEm};
    }
    const qreal cell = probe.ascent() + probe.descent();
    if (cell <= 0)
        return {};
    const qreal pixelSize = qreal(SampleCellHeight) * probe.pixelSize() / cell;
    return {pixelSize, probe.ascent() * pixelSize / probe.pixelSize()};
}

// Shapes `text` with the file's first face and lays the glyphs out from
// `origin` on the baseline, in pixels of `pixelSize` per em.
QGlyphRun Shape(const QByteArray &fontFile, const QRawFont &rawFont, const QString &text, QPointF origin)
{
    HbBlob blob(hb_blob_create(fontFile.constData(), unsigned(fontFile.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    HbFace face(hb_face_create(blob.get(), 0));
    HbFont font(hb_font_create(face.get()));
    const unsigned unitsPerEm = hb_face_get_upem(face.get());
    hb_font_set_scale(font.get(), int(unitsPerEm), int(unitsPerEm));

    HbBuffer buffer(hb_buffer_create());
    hb_buffer_add_utf16(buffer.get(), reinterpret_cast<const uint16_t *>(text.utf16()), int(text.size()), 0, int(text.size()));
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(font.get(), buffer.get(), nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
    const qreal scale = rawFont.pixelSize() / unitsPerEm;
    QList<quint32> glyphs;
    QList<QPointF> points;
    glyphs.reserve(count);
    points.reserve(count);
    QPointF pen = origin;
    for (unsigned index = 0; index < count; ++index) {
        glyphs.append(infos[index].codepoint);
        points.append(pen + QPointF(positions[index].x_offset * scale, -positions[index].y_offset * scale));
        pen += QPointF(positions[index].x_advance * scale, -positions[index].y_advance * scale);
    }
    QGlyphRun run;
    run.setRawFont(rawFont);
    run.setGlyphIndexes(glyphs);
    run.setPositions(points);
    return run;
}

bool DrawInFace(QPainter &painter, const QByteArray &fontFile, const QString &text, QPointF cellTopLeft)
{
    if (fontFile.isEmpty())
        return false;
    const QRawFont probe(fontFile, SampleCellHeight, QFont::PreferDefaultHinting);
    if (!probe.isValid())
        return false;
    const FaceScale scale = ScaleFor(fontFile, probe);
    if (scale.pixelSize <= 0)
        return false;
    const QRawFont rawFont(fontFile, scale.pixelSize, QFont::PreferDefaultHinting);
    if (!rawFont.isValid())
        return false;
    painter.drawGlyphRun(QPointF(0, 0), Shape(fontFile, rawFont, text, cellTopLeft + QPointF(0, scale.ascent)));
    return true;
}

void DrawInDefaultFace(QPainter &painter, const QString &text, QPointF cellTopLeft)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(SampleCellHeight);
    const QFontMetricsF probe(font);
    font.setPixelSize(qMax(1, qRound(SampleCellHeight * SampleCellHeight / probe.height())));
    painter.setFont(font);
    painter.drawText(cellTopLeft + QPointF(0, QFontMetricsF(font).ascent()), text);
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

QImage RenderSample(const QByteArray &fontFile, const QString &text, const QRect &sampleRect)
{
    QImage image(sampleRect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (text.isEmpty())
        return image;
    QPainter painter(&image);
    painter.setPen(Qt::black);
    const QPointF cellTopLeft(SampleOriginX - sampleRect.left(), SampleOriginY - sampleRect.top());
    if (!DrawInFace(painter, fontFile, text, cellTopLeft))
        DrawInDefaultFace(painter, text, cellTopLeft);
    return image;
}

} // namespace typeglass
