// The drawings the program makes of a loaded face: the main window's sample
// (a character cell of 50 pixels), a line of a specimen at any size with
// features and axis values, and one glyph centred in a cell. Each is bounded
// by the drawing layer's limits and by its budget, and says why when it
// cannot be drawn; a glyph the face lacks shows as the face's own
// missing-glyph box. The sample is black on white; a line and a cell are
// drawn in the colours they are asked for.
#pragma once

#include "drawbudget.h"
#include "loadedface.h"

#include <QImage>
#include <QList>
#include <QRgb>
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

    bool operator==(const FeatureSetting &) const = default;
};

// A value of a variation axis for one drawing; axes not given take their default.
struct AxisSetting {
    QString tag;
    double value = 0;

    bool operator==(const AxisSetting &) const = default;
};

// The colours of a drawing: its text on its ground, both opaque. Colour
// glyphs keep their own colours, but for the layers a font paints in the
// text's colour.
struct DrawColours {
    QRgb text = 0xFF000000;
    QRgb ground = 0xFFFFFFFF;

    bool operator==(const DrawColours &) const = default;
};

// How a line of a specimen is set: the room it has, in pixels, whether a
// text wider than that is broken into lines of that width or drawn as one
// line as long as it is, and its colours; `cut` keeps the picture to the
// room's width, a longer line cut at its end (a list's row shows its start).
struct LineSetting {
    int width = 0;
    bool wrap = false;
    DrawColours colours{};
    bool cut = false;
};

struct Rendering {
    QImage image;      // null when it could not be drawn
    QString error;     // why not, in words; empty when drawn
    QStringList notes; // what the limits left out of the drawing, a sentence each
};

struct SampleRendering : Rendering {
    // Why the drawn sample shows nothing though the face was drawn: the
    // limits left its glyphs out, or it maps none of the text's inked
    // characters and has no missing-glyph box to draw for them (a font of
    // colour bitmaps). Empty otherwise.
    QString blankReason;
};
// A line of a specimen says why it shows nothing as the sample does.
using LineRendering = SampleRendering;

// `text` in `face` as the main window shows it: an image the size of
// `sampleRect` (in frame pixels), white, the text in black (or the face's
// colours) from the frame's point (5, 0), cut at the image's edges. An
// empty text still learns whether the face can be drawn. `scale` device
// pixels make one frame pixel: the face is rasterised at the screen's own
// resolution, and the image says so in its device pixel ratio.
SampleRendering RenderSample(const LoadedFace &face, const QString &text, const QRect &sampleRect, DrawBudget &budget,
                             qreal scale = 1);

// `text` with its em square `pixelSize` pixels, with the given features and
// axis values, set as `setting` says: an image of its ground colour,
// `setting.width` pixels wide, or as wide as the line where it is longer and
// neither wrapped nor cut; as high as the face's ascent plus descent at that size for
// each line it takes. A text whose paragraph runs right to left (its first
// strong character is) is set from the right edge, any other from the left.
// What lies past limits::MaxLinePixels is left out, and said in the notes.
LineRendering RenderLine(const LoadedFace &face, const QString &text, double pixelSize, const QList<FeatureSetting> &features,
                         const QList<AxisSetting> &variations, const LineSetting &setting, DrawBudget &budget);

// The glyph `character` maps to, alone, centred in a square of `cellPixels`
// pixels in `colours`, the face's ascent plus descent four fifths of it.
Rendering RenderGlyphCell(const LoadedFace &face, char32_t character, int cellPixels, const DrawColours &colours,
                          DrawBudget &budget);

} // namespace typeglass
