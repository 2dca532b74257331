// The sample engine: draws a line of text in one font file's own face into
// an image, with a character cell of 50 pixels. FreeType reads the face and
// rasterises its glyphs, hinted and smoothed as fontconfig says the desktop
// wants; raqm lays the text out (runs split by script and direction, each
// shaped by HarfBuzz, placed in visual order). The face lives only for the
// one drawing, in this process: nothing is registered with the system or the
// font database, and nothing is written to disk. A glyph the face lacks
// shows as the face's own missing-glyph box.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <string>

namespace typeglass {

// The character cell of the sample, ascent plus descent, in pixels.
constexpr int SampleCellHeight = 50;
// Where the first character cell's top left corner lies, in the frame's pixels.
constexpr int SampleOriginX = 5;
constexpr int SampleOriginY = 0;
// Files larger than this are not fonts to be drawn.
constexpr qsizetype MaxFontFileSize = qsizetype(256) << 20;

// The whole file at `path`; empty when it cannot be read, is empty or is
// larger than MaxFontFileSize. Never blocks on a FIFO or device. With
// `openError`, the errno of a failed open, or 0.
QByteArray ReadFontFile(const std::string &path, int *openError = nullptr);

// An image the size of `sampleRect` (in frame pixels), white, with `text`
// drawn in black from the frame's point (5, 0) and cut at the image's edges,
// in the first face of the file at `path`. Only the parts of the file the
// drawing needs are read, and nothing blocks on a FIFO or device. When the
// file holds no face that can be drawn (it is gone, no regular file, no font,
// or damaged), the text is drawn in the application's default face instead.
QImage RenderSampleFromFile(const std::string &path, const QString &text, const QRect &sampleRect);

// A drawing of the sample in one face of a file, or why there is none.
struct SampleRendering {
    QImage image;  // null when the face could not be drawn
    QString error; // why not, in words ("cannot be read: Permission denied"); empty when drawn
};

// Draws `text` as RenderSampleFromFile does, in face `faceIndex` of the file
// at `path`, with no stand-in face: when the file cannot be drawn, the
// rendering holds no image and says why.
SampleRendering RenderFaceSample(const std::string &path, int faceIndex, const QString &text, const QRect &sampleRect);

// The same drawing from a font file held in memory.
QImage RenderSample(const QByteArray &fontFile, const QString &text, const QRect &sampleRect);

} // namespace typeglass
