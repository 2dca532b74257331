// The drawings the program makes of a loaded face: the main window's sample
// (a character cell of 50 pixels), a line of a specimen at any size with
// features and axis values, and one glyph centred in a cell. Each is bounded
// by the drawing layer's limits and by its budget, and says why when it
// cannot be drawn; a glyph the face lacks shows as the face's own
// missing-glyph box.
#pragma once

#include "drawbudget.h"
#include "loadedface.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace typeglass {

// The character cell of the sample, ascent plus descent, in pixels.
constexpr int SampleCellHeight = 50;
// Where the first character cell's top left corner lies, in the frame's pixels.
constexpr int SampleOriginX = 5;
constexpr int SampleOriginY = 0;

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

struct Rendering {
    QImage image;      // null when it could not be drawn
    QString error;     // why not, in words; empty when drawn
    QStringList notes; // what the limits left out of the drawing, a sentence each
};

struct SampleRendering : Rendering {
    // Why the drawn sample shows nothing though the face was drawn: it maps
    // none of the text's inked characters and has no missing-glyph box to
    // draw for them (a font of colour bitmaps). Empty otherwise.
    QString blankReason;
};

// `text` in `face` as the main window shows it: an image the size of
// `sampleRect` (in frame pixels), white, the text in black (or the face's
// colours) from the frame's point (5, 0), cut at the image's edges. An
// empty text still learns whether the face can be drawn.
SampleRendering RenderSample(const LoadedFace &face, const QString &text, const QRect &sampleRect, DrawBudget &budget);

// One line of `text`, its em square `pixelSize` pixels, with the given
// features and axis values: an image `width` pixels wide, as high as the
// face's ascent plus descent at that size, white, the text from its left
// edge, cut at its right; a line that shows nothing says why, as the sample does.
SampleRendering RenderLine(const LoadedFace &face, const QString &text, double pixelSize, const QList<FeatureSetting> &features,
                           const QList<AxisSetting> &variations, int width, DrawBudget &budget);

// The glyph `character` maps to, alone, centred in a white square of
// `cellPixels` pixels, the face's ascent plus descent four fifths of it.
Rendering RenderGlyphCell(const LoadedFace &face, char32_t character, int cellPixels, DrawBudget &budget);

} // namespace typeglass
