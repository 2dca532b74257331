// Small TrueType fonts built in code that FreeType and HarfBuzz load and
// draw, and hostile ones among them whose drawing costs a naive engine far
// more than the file has bytes: bitmaps declared huge, outlines at the edge
// of the coordinate space, colour layers that refer to each other, thousands
// of variation axes, directories crowded with Graphite tables. Each is built
// the same way every time.
#pragma once

#include "sfntbuilder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace typeglass::test {

// A point of a glyph's outline, on the curve, in font units.
struct Point {
    std::int16_t x;
    std::int16_t y;
};
using Contour = std::vector<Point>;

struct GlyphRecipe {
    std::u16string characters;     // each mapped to this glyph; none of them U+FFFF
    std::uint16_t advanceWidth;
    std::vector<Contour> contours; // none: a glyph with no outline
};

struct TrueTypeRecipe {
    std::u16string fullName;       // name ID 4, Windows English
    std::uint16_t unitsPerEm;
    std::vector<GlyphRecipe> glyphs; // glyphs 1 to n; glyph 0 is a missing-glyph box
};

// A rectangle from (xMin, yMin) to (xMax, yMax), clockwise as an outer
// contour should be.
Contour Box(std::int16_t xMin, std::int16_t yMin, std::int16_t xMax, std::int16_t yMax);

// A TrueType font of the glyphs given, with the tables a drawing engine
// needs (head, hhea, maxp 1.0, OS/2 4, hmtx, cmap format 4, long loca, glyf,
// name, post 3) and `moreTables` besides (one of the same tag takes the
// place of the font's own), the directory sorted by tag.
// Ascent and descent are 0.8 and 0.2 em in hhea and OS/2 alike. Throws
// std::invalid_argument when the glyphs do not fit the formats: a character
// mapped twice, two consecutive points more than 32,767 units apart.
Bytes MinimalTrueType(const TrueTypeRecipe &recipe, const std::vector<Table> &moreTables = {});

// The size of the one bitmap strike of the 'sbix' fonts below.
constexpr std::uint16_t SbixPixelsPerEm = 20;

// A font of one 'sbix' strike (20 ppem, 72 ppi) whose glyph 1, mapped from
// every printable ASCII character and without an outline, is a 'png '
// picture declaring `declaredWidth` x `declaredHeight` 8-bit RGBA pixels;
// its image data holds one row, so that it never decodes. 1.7 KB for
// 30000 x 30000: an engine that believes the declared size allocates
// width x height x 4 bytes (3.6 GB) before the decoder finds out. FreeType
// 2.12 takes sizes up to 32767 and treats the face as bitmap-only.
Bytes SbixBomb(std::uint32_t declaredWidth, std::uint32_t declaredHeight);

// The same font with a picture that does decode, to `width` x `height`
// transparent pixels: the cost is real, the whole bitmap allocated and
// written. Deflate packs zeros about 1,000 to 1: 30000 x 30000 is 3.5 MB,
// takes 12 s to build and FreeType 17 s and 3.5 GB to load as a glyph;
// 4000 x 4000 (64 MB decoded) is 64 KB.
Bytes SbixBombDeflated(std::uint32_t width, std::uint32_t height);

// A font of 16 units per em whose `glyphCount` glyphs, mapped from U+0021
// on, each hold three contours spanning -32,767 to 32,767 units in both
// directions: at 80 pixels an em, an outline 327,670 pixels across. An
// engine that renders a glyph's whole extent, rather than the part shown,
// works through area it never shows; 94 glyphs (every printable ASCII
// character) make 12 KB.
Bytes HugeOutlines(int glyphCount);

// A font of 94 glyphs, mapped from every printable ASCII character, each a
// box and each a base glyph of a 'COLR' version 0 table drawn in
// `layersPerGlyph` (at most 65,535) layers over a 'CPAL' palette of four
// colours. All base glyphs share one list of layer records, whose glyphs
// are the base glyphs themselves in turn, starting with glyph 1: every
// glyph is a layer of itself and of every other. An engine that expands
// layers as colour glyphs never ends; one that draws each layer draws
// 65,535 outlines per character. 65,535 layers make 268 KB.
Bytes ColourLayerBomb(int layersPerGlyph);

// A variable font of 94 box glyphs (printable ASCII) whose 'fvar' table
// holds `axisCount` axes (at most 16,382, the most FreeType takes), tagged
// 'wght' then 'W001', 'W002'... in base 36, each from 100 to 900 with 400
// the default, and two named instances (all axes at 100, all at 900); a
// 'gvar' table with no variation data, which FreeType needs to call a glyf
// font variable. An engine that lists every axis and instance, or gives each
// axis a control, does so 16,000 times for 454 KB.
Bytes ManyAxes(int axisCount);

// The most 'Silf' records GraphiteDirectory takes: an sfnt directory holds
// 65,535 records, and the font's own ten tables take ten of them.
constexpr int MostSilfRecords = 65525;

// A font of 94 box glyphs (printable ASCII) whose table directory holds
// `silfRecords` records tagged 'Silf' (Graphite's) besides its real tables,
// all naming the one 12-byte table of an empty Graphite header: a reader
// that walks the directory for each lookup, or keeps each record it finds,
// does so for every record. MostSilfRecords of them make a directory of
// 65,535 records, 1.05 MB; FacesSharingOneFont multiplies the work by the
// faces and adds 4 bytes for each.
Bytes GraphiteDirectory(int silfRecords);

// Embedded bitmap tables of composite glyphs: 'EBLC' and 'EBDT', or the
// colour 'CBLC' and 'CBDT'.
enum class EmbeddedBitmapKind { Ebdt, Cbdt };

// The size of the one strike of the composite fonts below.
constexpr std::uint8_t CompositePixelsPerEm = 20;

struct CompositeRecipe {
    EmbeddedBitmapKind kind = EmbeddedBitmapKind::Ebdt;
    int depth = 1;      // glyphs 1 to depth are composites (image format 9), each of the next glyph
    int fanOut = 1;     // the components each composite has, all the same glyph
    bool cycle = false; // the deepest composite's components are glyph 1 in place of the plain glyph
};

// The location and data tables of one strike (20 ppem) whose glyphs 1 to
// depth are composites, nested as the recipe says, and glyph depth + 1 a
// plain one-pixel bitmap (image format 1). The location table holds its
// strike record at 8, its two ranges (the composites, the plain glyph) at
// 56, and their format 1 index subtables after them; the data table holds
// its version, the composites (each 10 + 4 x fanOut bytes) and the plain
// glyph.
struct EmbeddedBitmapTables {
    Bytes locations;
    Bytes data;
};
EmbeddedBitmapTables BitmapCompositeTables(const CompositeRecipe &recipe);

// A bitmap-only font (no glyf, no loca) of those tables, glyph 1 mapped
// from every printable ASCII character. An engine that copies every
// component each time it is named copies fanOut^depth plain glyphs.
Bytes BitmapComposites(const CompositeRecipe &recipe);

// 99 levels of two components each: 2^99 copies, in 1.7 KB.
Bytes BitmapCompositeBomb(EmbeddedBitmapKind kind);

// `size` bytes drawn from a Mersenne Twister seeded with `seed`: not a font,
// the same bytes on every platform for the same seed.
Bytes RandomBytes(std::size_t size, std::uint32_t seed);

} // namespace typeglass::test
