// The sample engine: draws a line of text in one font file's own face into
// an image, with a character cell of 50 pixels, or at any size for a
// specimen. FreeType reads the face and rasterises its glyphs, hinted and
// smoothed as fontconfig says the desktop wants, colour layers and colour
// bitmaps in colour; raqm lays the text out (runs split by script and
// direction, each shaped by HarfBuzz, placed in visual order). A face lives
// only in this process, for one drawing or for as long as a SampleFace holds
// it: nothing is registered with the system or the font database, and
// nothing is written to disk. A glyph the face lacks shows as the face's
// own missing-glyph box.
#pragma once

#include "fontfiles/bytesource.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace typeglass {

// The character cell of the sample, ascent plus descent, in pixels.
constexpr int SampleCellHeight = 50;
// Where the first character cell's top left corner lies, in the frame's pixels.
constexpr int SampleOriginX = 5;
constexpr int SampleOriginY = 0;
// Files larger than this are not fonts to be drawn.
constexpr qsizetype MaxFontFileSize = qsizetype(LargestFontFileSize);

// The whole file at `path`; empty when it cannot be read, is empty or is
// larger than MaxFontFileSize. Never blocks on a FIFO or device. With
// `openError`, the errno of a failed open, or 0.
QByteArray ReadFontFile(const std::string &path, int *openError = nullptr);

// An image the size of `sampleRect` (in frame pixels), white, with `text`
// drawn in black (or in the face's colours) from the frame's point (5, 0)
// and cut at the image's edges, in face `faceIndex` of the file at `path`
// (the first, or one of a collection). Only the parts of the file the
// drawing needs are read, and nothing blocks on a FIFO or device. When the
// file holds no face that can be drawn (it is gone, no regular file, no font,
// or damaged), the text is drawn in the application's default face instead.
QImage RenderSampleFromFile(const std::string &path, const QString &text, const QRect &sampleRect, int faceIndex = 0);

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
QImage RenderSample(const QByteArray &fontFile, const QString &text, const QRect &sampleRect, int faceIndex = 0);

// An OpenType layout feature the face offers in its GSUB or GPOS table.
struct LayoutFeature {
    QString tag;       // four characters: "liga", "ss01"
    QString fontsName; // the face's own name for it (stylistic sets, character variants); empty when it gives none
    bool substitutes = false; // found in GSUB
    bool positions = false;   // found in GPOS
};

// A variation axis of a variable face, in the axis's own units.
struct VariationAxis {
    QString tag;  // "wght"
    QString name; // the face's name for it ("Weight"); the tag when it gives none
    double minimum = 0;
    double defaultValue = 0;
    double maximum = 0;
    bool hidden = false; // the face asks not to offer it to users
};

// A named instance of a variable face: a style the designer named, at one
// value for each axis (in the order of the axes).
struct NamedInstance {
    QString name; // "Bold Condensed"
    QList<double> coordinates;
};

// The colour and bitmap glyph formats a face holds.
struct ColourFormats {
    int colrVersion = -1; // the COLR table's version (0 layers, 1 paint graphs); -1 without one
    bool cpal = false;    // colour palettes
    bool cbdt = false;    // colour bitmaps (CBDT and CBLC)
    bool sbix = false;    // bitmap strikes (sbix)
    bool svg = false;     // SVG glyph documents
    bool ebdt = false;    // monochrome or grey embedded bitmaps (EBDT and EBLC)

    bool Any() const { return colrVersion >= 0 || cbdt || sbix || svg; }
};

// What of a face's colour the engine does not draw, in sentences ("Its SVG
// glyphs are drawn as their plain outlines."); empty when it draws it all.
QStringList UndrawnColour(const ColourFormats &formats);

// The glyph a face maps a character to.
struct GlyphOfCharacter {
    unsigned glyphId = 0; // 0: the face lacks the character
    int advance = 0;      // horizontal advance in font units, at the default instance
    int unitsPerEm = 0;
};

// A switch of a layout feature for one drawing: 0 off, 1 on, n the n-th alternate.
struct FeatureSetting {
    QString tag;
    std::uint32_t value = 1;
};

// A value of a variation axis for one drawing; axes not given take their default.
struct AxisSetting {
    QString tag;
    double value = 0;
};

// One face of a font file, loaded once for many drawings and questions (a
// waterfall of sizes, a grid of characters). It holds the file's bytes, so
// later changes to the file do not reach it. A face may be used by one thread
// at a time; different faces may be used on different threads at once.
class SampleFace {
public:
    // Face `faceIndex` of the file at `path`, or why it cannot be loaded
    // ("cannot be read: ...", "not a font file: ..."). Never blocks on a FIFO
    // or device.
    struct Loaded;
    static Loaded Load(const std::string &path, int faceIndex);
    static Loaded FromBytes(const QByteArray &fontFile, int faceIndex);

    ~SampleFace();
    SampleFace(const SampleFace &) = delete;
    SampleFace &operator=(const SampleFace &) = delete;

    int FaceIndex() const;
    int FaceCount() const; // faces in the file (more than one for a collection)
    QList<LayoutFeature> Features() const; // sorted by tag, each tag once
    QList<VariationAxis> Axes() const;     // empty for a face that does not vary
    QList<NamedInstance> NamedInstances() const;
    GlyphOfCharacter GlyphOf(char32_t character) const;
    ColourFormats Colours() const;

    struct Data;

private:
    explicit SampleFace(std::unique_ptr<Data> data);
    std::unique_ptr<Data> m_data;
    friend SampleRendering RenderLine(SampleFace &, const QString &, double, const QList<FeatureSetting> &,
                                      const QList<AxisSetting> &, int);
    friend SampleRendering RenderGlyphCell(SampleFace &, char32_t, int);
};

struct SampleFace::Loaded {
    std::unique_ptr<SampleFace> face; // null when it could not be loaded
    QString error;                    // why not; empty when loaded
};

// One line of `text` in `face`, its em square `pixelSize` pixels, with the
// given features and axis values, shaped as the main sample is: an image
// `width` pixels wide, as high as the face's ascent plus descent at that
// size, white, with the text from its left edge, cut at its right. Colour
// glyphs are drawn in colour. The error says why when it cannot be drawn.
SampleRendering RenderLine(SampleFace &face, const QString &text, double pixelSize,
                           const QList<FeatureSetting> &features, const QList<AxisSetting> &variations, int width);

// The glyph `character` maps to, alone, centred in a white square of
// `cellPixels` pixels, the face's ascent plus descent four fifths of it. A
// character the face lacks is drawn as the face's missing-glyph box.
SampleRendering RenderGlyphCell(SampleFace &face, char32_t character, int cellPixels);

} // namespace typeglass
