// Draws glyphs of one face at its set size into an image: outlines blended
// by coverage, only where they cover the image; colour layers laid on in
// their palette's colours; bitmaps (colour or grey) scaled to the size asked
// for. What a file claims is checked before the engine acts on it: a bitmap's
// declared size, an outline's reach, a glyph's layer count.
#pragma once

#include "drawbudget.h"
#include "faceengine.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace typeglass {

// How glyphs are loaded and rasterised, from the desktop's choice.
struct LoadOptions {
    FT_Int32 loadFlags = 0;
    bool antialias = true;
};
LoadOptions LoadOptionsFor(const RenderingChoice &choice);

class GlyphPainter {
public:
    // `pixelSize` is the em square drawn, `scale` from the face's pixels to
    // the picture's, `strike` the bitmap strike FreeType was set to, if any;
    // outlines and grey bitmaps are drawn in `ink`, an opaque colour.
    GlyphPainter(FaceEngine &engine, double pixelSize, double scale, std::optional<int> strike, QRgb ink, QImage &image);

    enum class Loaded { Ready, Missing, LeftOut };
    // Loads glyph `glyphIndex`: Missing when the face cannot give it,
    // LeftOut when a limit keeps it from being drawn (said in Notes).
    Loaded Load(unsigned glyphIndex);
    // Whether a glyph that cannot be loaded is damage: a face of bitmaps
    // alone may have no bitmap for some glyphs in a strike.
    bool MustLoadEveryGlyph() const;
    // The loaded glyph's advance, in 64ths of the picture's pixels.
    double Advance() const { return m_advance * m_scale; }
    // From 64ths of the face's pixels to the picture's.
    double Scale() const { return m_scale; }
    // Draws the loaded glyph with its origin at `origin`; false on damage.
    bool Draw(QPoint origin, DrawBudget &budget);
    // What the limits left out, each sentence once.
    const QStringList &Notes() const { return m_notes; }

private:
    bool DrawOutline(QPoint origin, QRgb colour);
    bool DrawColourLayers(QPoint origin, DrawBudget &budget);
    bool DrawBitmap(QPoint origin);
    bool BitmapWithinBounds(unsigned glyphIndex);
    bool CompositeWithinBounds(unsigned glyphIndex);
    std::optional<std::size_t> FixedSizeInUse() const;
    void Note(const QString &sentence);

    FaceEngine &m_engine;
    FT_Face m_face;
    LoadOptions m_options;
    FT_Int32 m_loadFlags = 0;
    double m_pixelSize;
    double m_scale;
    std::optional<int> m_strike;
    QRgb m_ink;
    QImage &m_image;
    FT_Pos m_advance = 0;
    QStringList m_notes;
};

} // namespace typeglass
