// What a loaded face offers, asked of HarfBuzz: its layout features, its
// variation axes and named styles, the glyph of a character, its colour
// formats. Each list is bounded (drawlimits.h) and says how many the face
// has in all, so that a face claiming thousands costs no more to ask.
#pragma once

#include "loadedface.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace typeglass {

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

// The first of a face's list, and how many the face has in all.
template <typename Item>
struct Listed {
    QList<Item> items;
    qsizetype total = 0;

    qsizetype Unlisted() const { return total - items.size(); }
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

// The glyph a face maps a character to.
struct GlyphOfCharacter {
    unsigned glyphId = 0; // 0: the face lacks the character
    int advance = 0;      // horizontal advance in font units, at the default instance
    int unitsPerEm = 0;
};

// Sorted by tag, each tag once.
Listed<LayoutFeature> FeaturesOf(const LoadedFace &face);
// Empty for a face that does not vary, or whose axes are past the limits.
Listed<VariationAxis> AxesOf(const LoadedFace &face);
Listed<NamedInstance> NamedInstancesOf(const LoadedFace &face);
GlyphOfCharacter GlyphOf(const LoadedFace &face, char32_t character);
ColourFormats ColoursOf(const LoadedFace &face);

// What of a face's colour the engine does not draw, in sentences ("Its SVG
// glyphs are drawn as their plain outlines."); empty when it draws it all.
QStringList UndrawnColour(const ColourFormats &formats);

// A tag as four characters.
QString TagString(std::uint32_t tag);

} // namespace typeglass
