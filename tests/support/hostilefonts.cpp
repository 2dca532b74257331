/*
 * Builds TrueType fonts in memory, byte by byte, that ask far more of a reader than their size
 * suggests: huge pictures, shared colour layers, thousands of axes, bitmaps nested in bitmaps. A
 * public function fills in a recipe and passes it, with extra tables, to TrueTypeTables, which
 * puts the missing glyph in front, derives the standard tables from that one list, lets extra
 * tables replace those of the same tag, and sorts the result for BuildSfnt. A glyph's index is its
 * place in that list, so a recipe's first glyph is glyph 1, and the tables that name glyphs or
 * count them rely on this.
 */
#include "hostilefonts.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <random>
#include <stdexcept>
#include <string_view>

namespace typeglass::test {

namespace {

// 1.0 as a 16.16 fixed-point number, the version that 'head', 'hhea', 'maxp', 'fvar' and 'gvar'
// begin with here.
constexpr std::uint32_t Version1 = 0x00010000;
constexpr char16_t FirstPrintable = u'!';
constexpr int PrintableCount = 94; // U+0021 to U+007E

// A bounding box that starts inside out, each minimum at the type's maximum and the reverse, so
// that the first point added sets all four sides.
struct Bounds {
    std::int16_t xMin = std::numeric_limits<std::int16_t>::max();
    std::int16_t yMin = std::numeric_limits<std::int16_t>::max();
    std::int16_t xMax = std::numeric_limits<std::int16_t>::min();
    std::int16_t yMax = std::numeric_limits<std::int16_t>::min();

    // Widens the box and never resets it, so calls for several glyphs in turn add up to the box of
    // the whole font.
    void Add(const std::vector<Contour> &contours)
    {
        for (const Contour &contour : contours) {
            for (const Point p : contour) {
                xMin = std::min(xMin, p.x);
                yMin = std::min(yMin, p.y);
                xMax = std::max(xMax, p.x);
                yMax = std::max(yMax, p.y);
            }
        }
    }
    // Testing x is enough, since a point moves all four sides together. One point at x = 5 gives
    // xMin = xMax = 5, which counts as not empty.
    bool Empty() const { return xMin > xMax; }
};

Bounds BoundsOf(const std::vector<Contour> &contours)
{
    Bounds bounds;
    bounds.Add(contours);
    return bounds;
}

// Glyphs with no outline leave the box as it was. The list from AllGlyphs has at least the missing
// glyph's box, so 'head' gets real limits and not the inside-out start values.
Bounds BoundsOf(const std::vector<GlyphRecipe> &glyphs)
{
    Bounds bounds;
    for (const GlyphRecipe &glyph : glyphs)
        bounds.Add(glyph.contours);
    return bounds;
}

// The font's glyphs, glyph 0 first: a box with a hole, as missing glyphs
// are drawn.
std::vector<GlyphRecipe> AllGlyphs(const TrueTypeRecipe &recipe)
{
    // Percent of the em, rounded towards zero: unit(5) is 50 for an em of 1000 but 0 for an em of
    // 16.
    const auto unit = [&](int per100) { return std::int16_t(recipe.unitsPerEm * per100 / 100); };
    // At least one unit, so that the hole stays clear of the box's edge in a tiny em. With 16
    // units the box spans x 0 to 7 and the hole 1 to 6.
    const std::int16_t inset = std::max<std::int16_t>(1, unit(5));
    Contour hole = Box(std::int16_t(unit(5) + inset), inset, std::int16_t(unit(45) - inset), std::int16_t(unit(70) - inset));
    // The hole must run the opposite way round from the box, or the nonzero winding rule would
    // fill it in.
    std::reverse(hole.begin(), hole.end());
    std::vector<GlyphRecipe> glyphs{{u"", std::uint16_t(unit(50)), {Box(unit(5), 0, unit(45), unit(70)), hole}}};
    // Appending after the missing glyph turns place i in the recipe into glyph i + 1.
    glyphs.insert(glyphs.end(), recipe.glyphs.begin(), recipe.glyphs.end());
    return glyphs;
}

// Writes one coordinate of the points, x or y as `axis` selects. The running position starts at 0
// and carries over from one contour to the next, as 'glyf' requires, so the first point of a later
// contour is relative to the last point of the one before.
void AppendDeltas(Bytes &glyph, const std::vector<Contour> &contours, std::int16_t Point::*axis)
{
    int previous = 0;
    for (const Contour &contour : contours) {
        for (const Point p : contour) {
            const int delta = p.*axis - previous;
            // The difference is taken as an int, so it can't wrap before this test. From -32,767
            // to 32,767 is 65,534, which no signed 16-bit delta can hold.
            if (delta < std::numeric_limits<std::int16_t>::min() || delta > std::numeric_limits<std::int16_t>::max())
                throw std::invalid_argument("two consecutive points lie more than 32,767 units apart");
            AppendU16(glyph, std::uint16_t(delta));
            previous = p.*axis;
        }
    }
}

// A simple glyph of on-curve points with no instructions, each coordinate
// written as a 16-bit delta; nothing for a glyph with no outline.
Bytes SimpleGlyph(const std::vector<Contour> &contours)
{
    // The other flag bits stay clear: no short coordinates, no repeated flags and no "same as
    // before", which is what makes a reader expect a full 16-bit delta for each coordinate.
    constexpr std::uint8_t OnCurve = 0x01;
    if (contours.empty())
        return {};
    const Bounds bounds = BoundsOf(contours);
    Bytes glyph;
    AppendU16(glyph, std::uint16_t(contours.size()));
    for (const std::int16_t value : {bounds.xMin, bounds.yMin, bounds.xMax, bounds.yMax})
        AppendU16(glyph, std::uint16_t(value));
    std::size_t points = 0;
    for (const Contour &contour : contours) {
        // The format wants the index of a contour's last point, counted through the whole glyph:
        // two boxes of four points give 3 and 7.
        points += contour.size();
        AppendU16(glyph, std::uint16_t(points - 1)); // endPtsOfContours
    }
    AppendU16(glyph, 0); // instructionLength
    glyph.insert(glyph.end(), points, OnCurve);
    // The x deltas of the whole glyph come before the first y delta; the format doesn't interleave
    // them.
    AppendDeltas(glyph, contours, &Point::x);
    AppendDeltas(glyph, contours, &Point::y);
    // Padding keeps the next glyph, and so its 'loca' offset, on a multiple of four.
    while (glyph.size() % 4)
        glyph.push_back(0);
    return glyph;
}

// 'glyf' and its long 'loca'.
std::pair<Bytes, Bytes> Outlines(const std::vector<GlyphRecipe> &glyphs)
{
    Bytes glyf;
    Bytes loca;
    for (const GlyphRecipe &glyph : glyphs) {
        // A glyph's length is the gap to the next offset. A glyph with no outline adds no bytes,
        // so its offset and the following one are equal, which marks it as empty.
        AppendU32(loca, std::uint32_t(glyf.size()));
        const Bytes data = SimpleGlyph(glyph.contours);
        glyf.insert(glyf.end(), data.begin(), data.end());
    }
    // The one offset beyond the last glyph, needed to give that glyph its length.
    AppendU32(loca, std::uint32_t(glyf.size()));
    return {glyf, loca};
}

// A format 4 subtable of one segment per character, and the closing one.
Bytes CharacterMap(const std::vector<GlyphRecipe> &glyphs)
{
    // The map keeps the characters in ascending order, which format 4 demands of its segments,
    // whatever order the recipe lists them in.
    std::map<char16_t, std::uint16_t> glyphOf;
    // U+FFFF is refused along with duplicates, because the closing segment added below needs that
    // code for itself.
    for (std::size_t g = 0; g < glyphs.size(); ++g)
        for (const char16_t c : glyphs[g].characters)
            if (c == 0xFFFF || !glyphOf.emplace(c, std::uint16_t(g)).second)
                throw std::invalid_argument("a character mapped twice");
    glyphOf.emplace(char16_t(0xFFFF), std::uint16_t(0));
    const std::size_t segments = glyphOf.size();
    // The subtable's length is a 16-bit field: 16 fixed bytes and 8 per segment. 16 + 8 * 8,189 is
    // 65,528; one segment more would pass 65,535.
    constexpr std::size_t MostSegments = (0xFFFF - 16) / 8;
    if (segments > MostSegments)
        throw std::invalid_argument("a format 4 character map of one segment per character holds 8,189 segments");
    Bytes endCodes, startCodes, deltas;
    for (const auto &[c, glyph] : glyphOf) {
        AppendU16(endCodes, c);
        AppendU16(startCodes, c);
        // A reader adds the delta to the character modulo 65,536. For '!' (33) as glyph 1 the
        // delta is -32, stored as 0xFFE0, and 0x21 + 0xFFE0 wraps to 1. The closing segment's
        // delta of 1 takes 0xFFFF to glyph 0 in the same way.
        AppendU16(deltas, c == 0xFFFF ? 1 : std::uint16_t(glyph - c));
    }
    // The 4-byte 'cmap' header and one encoding record of 8 bytes.
    constexpr std::size_t SubtableOffset = 12;
    Bytes table(SubtableOffset);
    PutU16(table, 2, 1);                     // numTables
    PutU16(table, 4, 3);                     // Windows
    PutU16(table, 6, 1);                     // Unicode BMP
    PutU32(table, 8, SubtableOffset);
    AppendU16(table, 4);                     // format
    AppendU16(table, std::uint16_t(16 + 8 * segments));
    AppendU16(table, 0);                     // language
    AppendU16(table, std::uint16_t(2 * segments));
    const SearchHints hints = SearchHintsFor(segments, 2);
    AppendU16(table, std::uint16_t(hints.searchRange));
    AppendU16(table, hints.entrySelector);
    AppendU16(table, std::uint16_t(hints.rangeShift));
    table.insert(table.end(), endCodes.begin(), endCodes.end());
    AppendU16(table, 0); // reservedPad
    table.insert(table.end(), startCodes.begin(), startCodes.end());
    table.insert(table.end(), deltas.begin(), deltas.end());
    // A range offset of zero tells the reader to find the glyph from the delta alone, so no glyph
    // index array follows.
    table.insert(table.end(), 2 * segments, 0); // idRangeOffsets
    return table;
}

// Fields not written stay zero, among them the checksum adjustment at offset 8 and the two dates
// at 20 and 28.
Bytes HeadTable(std::uint16_t unitsPerEm, const Bounds &bounds)
{
    Bytes head(54);
    PutU32(head, 0, Version1);
    PutU32(head, 4, Version1);    // fontRevision
    PutU32(head, 12, 0x5F0F3CF5); // magicNumber
    PutU16(head, 16, 0x000B);     // flags: baseline and left side bearing at 0, integer scaling
    PutU16(head, 18, unitsPerEm);
    PutU16(head, 36, std::uint16_t(bounds.xMin));
    PutU16(head, 38, std::uint16_t(bounds.yMin));
    PutU16(head, 40, std::uint16_t(bounds.xMax));
    PutU16(head, 42, std::uint16_t(bounds.yMax));
    PutU16(head, 46, 8); // lowestRecPPEM
    PutU16(head, 48, 2); // fontDirectionHint
    // Must agree with Outlines, which writes 32-bit offsets; under the short format a reader would
    // take them for 16-bit halves.
    PutU16(head, 50, 1); // indexToLocFormat: long
    return head;
}

// Computed once and handed to both 'hhea' and 'OS/2', so that the two tables state the same line
// height.
struct VerticalMetrics {
    std::int16_t ascender;
    std::int16_t descender; // below the baseline, negative
};

VerticalMetrics MetricsOf(std::uint16_t unitsPerEm)
{
    // The descender is what the ascender leaves of the em, so rounding loses nothing: 1000 gives
    // 800 and -200, and 16 gives 12 and -4.
    return {std::int16_t(unitsPerEm * 4 / 5), std::int16_t(-(unitsPerEm - unitsPerEm * 4 / 5))};
}

// The bearings and the extent come only from glyphs with an outline. At least one such glyph is
// needed to replace the start values, and the missing glyph meets that need.
Bytes HheaTable(const std::vector<GlyphRecipe> &glyphs, VerticalMetrics metrics)
{
    int widest = 0;
    int leftBearing = std::numeric_limits<int>::max(), rightBearing = leftBearing, extent = std::numeric_limits<int>::min();
    for (const GlyphRecipe &glyph : glyphs) {
        widest = std::max<int>(widest, glyph.advanceWidth);
        if (const Bounds bounds = BoundsOf(glyph.contours); !bounds.Empty()) {
            leftBearing = std::min<int>(leftBearing, bounds.xMin);
            // The space right of the outline, negative where the outline passes the advance: 16 -
            // 32,767 = -32,751 for the glyphs of HugeOutlines.
            rightBearing = std::min<int>(rightBearing, glyph.advanceWidth - bounds.xMax);
            extent = std::max<int>(extent, bounds.xMax);
        }
    }
    Bytes hhea(36);
    PutU32(hhea, 0, Version1);
    PutU16(hhea, 4, std::uint16_t(metrics.ascender));
    PutU16(hhea, 6, std::uint16_t(metrics.descender));
    PutU16(hhea, 10, std::uint16_t(widest));       // advanceWidthMax
    PutU16(hhea, 12, std::uint16_t(leftBearing));  // minLeftSideBearing
    PutU16(hhea, 14, std::uint16_t(std::max(rightBearing, -0x8000))); // minRightSideBearing
    PutU16(hhea, 16, std::uint16_t(extent));       // xMaxExtent
    PutU16(hhea, 18, 1);                           // caretSlopeRise
    // As many full metrics as glyphs, which obliges HmtxTable to write an advance and a bearing
    // for each one.
    PutU16(hhea, 34, std::uint16_t(glyphs.size())); // numberOfHMetrics
    return hhea;
}

Bytes HmtxTable(const std::vector<GlyphRecipe> &glyphs)
{
    Bytes hmtx;
    for (const GlyphRecipe &glyph : glyphs) {
        const Bounds bounds = BoundsOf(glyph.contours);
        AppendU16(hmtx, glyph.advanceWidth);
        // An empty glyph's box still holds the start value 32,767, so its bearing is written as 0
        // instead. For the others the bearing is xMin, in keeping with the 'head' flag that puts
        // the left side bearing at 0.
        AppendU16(hmtx, std::uint16_t(bounds.Empty() ? 0 : bounds.xMin));
    }
    return hmtx;
}

// The largest point count and the largest contour count are found separately and may come from
// different glyphs. The limits for composite outlines stay zero, since SimpleGlyph makes no
// composites.
Bytes MaxpTable(const std::vector<GlyphRecipe> &glyphs)
{
    std::size_t points = 0, contours = 0;
    for (const GlyphRecipe &glyph : glyphs) {
        std::size_t glyphPoints = 0;
        for (const Contour &contour : glyph.contours)
            glyphPoints += contour.size();
        points = std::max(points, glyphPoints);
        contours = std::max(contours, glyph.contours.size());
    }
    Bytes maxp(32);
    PutU32(maxp, 0, Version1);
    PutU16(maxp, 4, std::uint16_t(glyphs.size()));
    PutU16(maxp, 6, std::uint16_t(points));
    PutU16(maxp, 8, std::uint16_t(contours));
    PutU16(maxp, 14, 2); // maxZones: no twilight zone in use
    return maxp;
}

// The average of the advance widths that are not zero.
std::uint16_t AverageWidth(const std::vector<GlyphRecipe> &glyphs)
{
    std::size_t sum = 0, count = 0;
    for (const GlyphRecipe &glyph : glyphs) {
        sum += glyph.advanceWidth;
        count += glyph.advanceWidth != 0;
    }
    // A font whose advances are all zero gets 0 and not a division by zero.
    return std::uint16_t(count ? sum / count : 0);
}

Bytes Os2Table(const std::vector<GlyphRecipe> &glyphs, VerticalMetrics metrics)
{
    // Start values the wrong way round, so that the first character replaces both.
    char16_t first = 0xFFFF, last = 0;
    for (const GlyphRecipe &glyph : glyphs) {
        for (const char16_t c : glyph.characters) {
            first = std::min(first, c);
            last = std::max(last, c);
        }
    }
    Bytes os2(96);
    PutU16(os2, 0, 4);                             // version
    PutU16(os2, 2, AverageWidth(glyphs));          // xAvgCharWidth
    PutU16(os2, 4, 400);                           // usWeightClass
    PutU16(os2, 6, 5);                             // usWidthClass
    PutU16(os2, 62, 0x0040);                       // fsSelection: REGULAR
    // With no character mapped, `first` is still 0xFFFF and `last` 0; the smaller of them makes
    // both fields 0.
    PutU16(os2, 64, std::min(first, last));        // usFirstCharIndex
    PutU16(os2, 66, last);                         // usLastCharIndex
    PutU16(os2, 68, std::uint16_t(metrics.ascender));  // sTypoAscender
    PutU16(os2, 70, std::uint16_t(metrics.descender)); // sTypoDescender
    PutU16(os2, 74, std::uint16_t(metrics.ascender));  // usWinAscent
    // Unlike sTypoDescender, this field counts downwards as a positive number, hence the sign
    // change.
    PutU16(os2, 76, std::uint16_t(-metrics.descender)); // usWinDescent
    PutU32(os2, 78, 1);                            // ulCodePageRange1: Latin 1
    return os2;
}

// Version 3 carries no glyph names, so the 32-byte header is the entire table.
Bytes PostTable()
{
    Bytes post(32);
    PutU32(post, 0, 0x00030000);
    return post;
}

// The glyph recipe of 94 boxes, one for each printable ASCII character.
TrueTypeRecipe PrintableBoxes(std::u16string fullName)
{
    TrueTypeRecipe recipe{std::move(fullName), 1000, {}};
    // '!' becomes glyph 1 and '~' glyph 94. Each box is 500 units wide in an advance of 600, with
    // 50 free on either side.
    for (int i = 0; i < PrintableCount; ++i)
        recipe.glyphs.push_back({std::u16string(1, char16_t(FirstPrintable + i)), 600, {Box(50, 0, 550, 700)}});
    return recipe;
}

// A font of one glyph, without an outline, for every printable ASCII character.
TrueTypeRecipe OneBlankGlyph(std::u16string fullName)
{
    std::u16string characters;
    // Because the characters share one recipe, any printable one leads to glyph 1, the glyph that
    // SbixTable and BitmapComposites attach their bitmaps to.
    for (int i = 0; i < PrintableCount; ++i)
        characters += char16_t(FirstPrintable + i);
    return {std::move(fullName), 1000, {{characters, 1000, {}}}};
}

Bytes PngChunk(std::string_view type, const Bytes &data)
{
    Bytes chunk;
    AppendU32(chunk, std::uint32_t(data.size()));
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length, so the first four bytes are
    // skipped.
    const uLong crc = crc32(crc32(0, nullptr, 0), chunk.data() + 4, uInt(chunk.size() - 4));
    AppendU32(chunk, std::uint32_t(crc));
    return chunk;
}

// A PNG picture declaring `width` x `height` 8-bit RGBA pixels, with
// `imageData` as its one IDAT chunk.
Bytes Png(std::uint32_t width, std::uint32_t height, const Bytes &imageData)
{
    constexpr std::uint8_t BitDepth = 8, Rgba = 6;
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    // The size is written as given and not compared with `imageData`, so a header can promise more
    // rows than the stream holds. SbixBomb depends on that.
    AppendU32(header, width);
    AppendU32(header, height);
    header.insert(header.end(), {BitDepth, Rgba, 0, 0, 0}); // deflate, adaptive filters, no interlace
    for (const Bytes &chunk : {PngChunk("IHDR", header), PngChunk("IDAT", imageData), PngChunk("IEND", {})})
        png.insert(png.end(), chunk.begin(), chunk.end());
    return png;
}

// A zlib stream of `rows` rows of `width` transparent pixels, each with its
// filter byte (none): all zeros, fed to deflate a row at a time so that a
// picture of gigabytes never sits in memory.
Bytes DeflatedZeroRows(std::uint32_t width, std::uint32_t rows)
{
    // Zeroed members make zlib use its own default allocator, and must be set before deflateInit
    // reads them.
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("deflateInit failed");
    // One filter byte and four bytes per pixel, so 1000 pixels take 4,001 bytes. The width is
    // widened first, lest the product wrap at 32 bits.
    Bytes row(1 + 4 * std::size_t(width));
    Bytes out;
    std::array<std::uint8_t, 1 << 16> chunk;
    int status = Z_OK;
    // Runs deflate until it leaves room in the output buffer. A buffer filled to the end may mean
    // that more output is waiting, so the loop goes round again with an empty one.
    const auto deflateAll = [&](int flush) {
        do {
            stream.next_out = chunk.data();
            stream.avail_out = uInt(chunk.size());
            status = deflate(&stream, flush);
            out.insert(out.end(), chunk.data(), stream.next_out);
        } while (stream.avail_out == 0);
    };
    for (std::uint32_t y = 0; y < rows; ++y) {
        // deflate advances next_in as it reads, so the pointer has to go back to the one shared
        // row each time.
        stream.next_in = row.data();
        stream.avail_in = uInt(row.size());
        deflateAll(Z_NO_FLUSH);
    }
    // Flushes what deflate still holds and writes the stream's end. With no rows at all this still
    // makes a valid, empty stream.
    deflateAll(Z_FINISH);
    // Comes before the status test so that zlib's memory is released even when the function
    // throws.
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    return out;
}

// An 'sbix' table of one strike holding `png` as the picture of glyph 1.
Bytes SbixTable(std::uint16_t glyphCount, const Bytes &png)
{
    // The 8-byte table header and the single 4-byte strike offset.
    constexpr std::uint32_t StrikeOffset = 12;
    constexpr std::uint32_t GlyphHeaderSize = 8; // originOffsetX, originOffsetY, graphicType
    constexpr std::uint16_t PixelsPerInch = 72;
    Bytes sbix;
    AppendU16(sbix, 1);               // version
    AppendU16(sbix, 1);               // flags: bit 0 is always set
    AppendU32(sbix, 1);               // numStrikes
    AppendU32(sbix, StrikeOffset);
    AppendU16(sbix, SbixPixelsPerEm);
    AppendU16(sbix, PixelsPerInch);
    // Offsets count from the start of the strike: 4 bytes for its two sizes, then one offset per
    // glyph and one more. Two glyphs put the data at 4 + 4 * 3 = 16.
    const std::uint32_t data = 4 + 4 * (std::uint32_t(glyphCount) + 1);
    // A glyph's data runs from its own offset to the next. Entries 0 and 1 are equal, which leaves
    // glyph 0 empty; from entry 2 on they hold the end, which gives the whole picture to glyph 1
    // and nothing to later glyphs.
    for (std::uint32_t g = 0; g <= glyphCount; ++g)
        AppendU32(sbix, g <= 1 ? data : data + GlyphHeaderSize + std::uint32_t(png.size()));
    AppendU32(sbix, 0);               // originOffsetX and Y
    sbix.insert(sbix.end(), {'p', 'n', 'g', ' '});
    sbix.insert(sbix.end(), png.begin(), png.end());
    return sbix;
}

Bytes SbixFont(std::uint32_t width, std::uint32_t height, const Bytes &imageData)
{
    const TrueTypeRecipe recipe = OneBlankGlyph(u"Sbix Bomb");
    // The missing glyph isn't in the recipe, hence the + 1. The strike must have an offset for as
    // many glyphs as 'maxp' declares.
    return MinimalTrueType(recipe, {{"sbix", SbixTable(std::uint16_t(recipe.glyphs.size() + 1), Png(width, height, imageData))}});
}

// A 'COLR' version 0 table giving each of glyphs 1 to `baseGlyphs` the same
// `layers` layer records, which take glyphs 1 to `baseGlyphs` in turn.
Bytes ColrTable(std::uint16_t baseGlyphs, std::uint16_t layers, std::uint16_t colours)
{
    constexpr std::uint32_t HeaderSize = 14, BaseGlyphRecordSize = 6;
    Bytes colr;
    AppendU16(colr, 0); // version
    AppendU16(colr, baseGlyphs);
    AppendU32(colr, HeaderSize);
    // The layer records follow the base glyph records: for 94 base glyphs they start at 14 + 6 *
    // 94 = 578.
    AppendU32(colr, HeaderSize + BaseGlyphRecordSize * baseGlyphs);
    AppendU16(colr, layers);
    for (std::uint16_t g = 1; g <= baseGlyphs; ++g) {
        AppendU16(colr, g);
        // All base glyphs start at layer 0 and so share one run of records. The table grows with
        // `layers` alone, while the layers to draw are `layers` times `baseGlyphs`: 65,535 records
        // for 94 glyphs make 6,160,290.
        AppendU16(colr, 0); // firstLayerIndex
        AppendU16(colr, layers);
    }
    for (std::uint32_t layer = 0; layer < layers; ++layer) {
        // Layers 0 to 93 take glyphs 1 to 94 when there are 94 base glyphs, and layer 94 starts
        // over at glyph 1. `baseGlyphs` and `colours` must not be zero, as both are divisors.
        AppendU16(colr, std::uint16_t(1 + layer % baseGlyphs));
        AppendU16(colr, std::uint16_t(layer % colours)); // paletteIndex
    }
    return colr;
}

// A 'CPAL' version 0 table of one palette: red, green, blue, black.
Bytes CpalTable()
{
    // Twelve bytes of fixed fields and the 2-byte record index of the single palette.
    constexpr std::uint32_t HeaderSize = 14;
    // The bytes of a colour record run blue, green, red, alpha, so {0, 0, 255, 255} is opaque red.
    const std::vector<std::array<std::uint8_t, 4>> colours{{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}, {0, 0, 0, 255}};
    Bytes cpal;
    AppendU16(cpal, 0); // version
    AppendU16(cpal, std::uint16_t(colours.size())); // numPaletteEntries
    AppendU16(cpal, 1); // numPalettes
    AppendU16(cpal, std::uint16_t(colours.size())); // numColorRecords
    AppendU32(cpal, HeaderSize);
    AppendU16(cpal, 0); // colorRecordIndices[0]
    for (const auto &bgra : colours)
        cpal.insert(cpal.end(), bgra.begin(), bgra.end());
    return cpal;
}

std::uint32_t Tag(std::string_view tag)
{
    // The first character lands in the highest byte, so that a big-endian write spells the tag in
    // reading order. Needs at least four characters.
    return std::uint32_t(tag[0]) << 24 | std::uint32_t(tag[1]) << 16 | std::uint32_t(tag[2]) << 8 | std::uint32_t(tag[3]);
}

// 'wght', then 'W' and the axis's index in three base-36 digits.
std::uint32_t AxisTag(int axis)
{
    if (axis == 0)
        return Tag("wght");
    constexpr std::string_view Digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Axis 1 is W001, axis 36 is W010 and axis 37 is W011. Three digits tell 46,656 axes apart,
    // well over the 16,382 that ManyAxes allows.
    return Tag(std::string{'W', Digits[axis / 1296 % 36], Digits[axis / 36 % 36], Digits[axis % 36]});
}

// Name IDs below 256 are reserved by the format. The axes share this one name, so the 'name' table
// doesn't grow with their number.
constexpr std::uint16_t AxisNameID = 256;
constexpr std::uint16_t FirstInstanceNameID = 257;

// Each entry of `instanceValues` makes one named instance that sits at that same value on every
// axis.
Bytes FvarTable(int axisCount, const std::vector<std::int32_t> &instanceValues)
{
    constexpr std::uint16_t AxesOffset = 16, AxisSize = 20;
    // A name ID, flags and one 4-byte coordinate per axis. The size goes into a 16-bit field:
    // 16,382 axes give 65,532, and one more would wrap to 0.
    const std::uint16_t instanceSize = std::uint16_t(4 + 4 * axisCount);
    Bytes fvar;
    AppendU32(fvar, Version1);
    AppendU16(fvar, AxesOffset);
    AppendU16(fvar, 2); // reserved
    AppendU16(fvar, std::uint16_t(axisCount));
    AppendU16(fvar, AxisSize);
    AppendU16(fvar, std::uint16_t(instanceValues.size()));
    AppendU16(fvar, instanceSize);
    for (int axis = 0; axis < axisCount; ++axis) {
        AppendU32(fvar, AxisTag(axis));
        // Minimum, default and maximum; instance values are expected to lie in this range.
        for (const std::int32_t value : {100, 400, 900})
            AppendU32(fvar, std::uint32_t(value) << 16); // 16.16 fixed
        AppendU16(fvar, 0); // flags
        AppendU16(fvar, AxisNameID);
    }
    for (std::size_t instance = 0; instance < instanceValues.size(); ++instance) {
        // Instances take consecutive IDs from 257 on, so the caller has to add its name records in
        // the order of the values.
        AppendU16(fvar, std::uint16_t(FirstInstanceNameID + instance));
        AppendU16(fvar, 0); // flags
        for (int axis = 0; axis < axisCount; ++axis)
            AppendU32(fvar, std::uint32_t(instanceValues[instance]) << 16);
    }
    return fvar;
}

// A 'gvar' table with no shared tuples and no variation data for any glyph.
Bytes GvarTable(int axisCount, std::uint16_t glyphCount)
{
    constexpr std::uint32_t HeaderSize = 20;
    Bytes gvar;
    AppendU32(gvar, Version1);
    AppendU16(gvar, std::uint16_t(axisCount));
    AppendU16(gvar, 0);          // sharedTupleCount
    AppendU32(gvar, HeaderSize); // sharedTuplesOffset
    AppendU16(gvar, glyphCount);
    AppendU16(gvar, 0);          // flags: short offsets
    // The header and one 2-byte offset per glyph plus one: 95 glyphs give 20 + 2 * 96 = 212. The
    // offsets are zero throughout, so each glyph's range of data is empty.
    const std::uint32_t dataOffset = HeaderSize + 2 * (std::uint32_t(glyphCount) + 1);
    AppendU32(gvar, dataOffset); // glyphVariationDataArrayOffset
    gvar.insert(gvar.end(), 2 * (std::size_t(glyphCount) + 1), 0);
    return gvar;
}

// The tables of MinimalTrueType, sorted by tag.
std::vector<Table> TrueTypeTables(const TrueTypeRecipe &recipe, const std::vector<Table> &moreTables)
{
    // Built once and passed on, so that the outlines, metrics, character map and glyph count
    // describe the same glyphs.
    const std::vector<GlyphRecipe> glyphs = AllGlyphs(recipe);
    const VerticalMetrics metrics = MetricsOf(recipe.unitsPerEm);
    auto [glyf, loca] = Outlines(glyphs);
    std::vector<Table> tables{{"OS/2", Os2Table(glyphs, metrics)},
                              {"cmap", CharacterMap(glyphs)},
                              {"glyf", std::move(glyf)},
                              {"head", HeadTable(recipe.unitsPerEm, BoundsOf(glyphs))},
                              {"hhea", HheaTable(glyphs, metrics)},
                              {"hmtx", HmtxTable(glyphs)},
                              {"loca", std::move(loca)},
                              {"maxp", MaxpTable(glyphs)},
                              {"name", BuildNameTable(WindowsNames(recipe.fullName))},
                              {"post", PostTable()}};
    for (const Table &table : moreTables) {
        // A table given by the caller takes the place of the standard one with its tag, so no tag
        // occurs twice. ManyAxes replaces 'name' this way.
        const auto same = std::find_if(tables.begin(), tables.end(), [&](const Table &t) { return t.tag == table.tag; });
        if (same == tables.end())
            tables.push_back(table);
        else
            *same = table;
    }
    // The order is by character code, so capitals come first: 'COLR' and 'OS/2' stand before
    // 'cmap'.
    std::stable_sort(tables.begin(), tables.end(), [](const Table &a, const Table &b) { return a.tag < b.tag; });
    return tables;
}

// Embedded bitmap glyphs: the composites' big metrics and a plain glyph's
// small ones, each one pixel square on the baseline.
constexpr std::size_t BigMetricsSize = 8;
constexpr std::size_t SmallMetricsSize = 5;
constexpr std::size_t ComponentSize = 4;
// The location table and the data table of a font carry the same version, chosen by the recipe's
// kind.
constexpr std::uint32_t EbdtVersion = 0x00020000;
constexpr std::uint32_t CbdtVersion = 0x00030000;

// Writes 8 bytes for big metrics and 5 for small ones; the image format of the glyph decides which
// a reader expects.
void AppendOnePixelMetrics(Bytes &bytes, bool big)
{
    bytes.insert(bytes.end(), {1, 1, 0, 1, 1}); // height, width, horiBearingX and Y, horiAdvance
    if (big)
        bytes.insert(bytes.end(), {0, 0, 1});   // vertBearingX and Y, vertAdvance
}

// Composite glyph `glyph` (format 9): `fanOut` components, each the next
// glyph, or glyph 1 for the deepest one of a cycle.
Bytes CompositeGlyph(const CompositeRecipe &recipe, int glyph)
{
    const bool deepest = glyph == recipe.depth;
    // Composites form a chain from glyph 1 to glyph `depth`, whose components are the plain glyph
    // `depth` + 1. With `cycle` set the last one refers back to glyph 1, and no composite reaches
    // the plain glyph.
    const std::uint16_t component = std::uint16_t(deepest && recipe.cycle ? 1 : glyph + 1);
    Bytes bytes;
    AppendOnePixelMetrics(bytes, true);
    // The size depends on `fanOut` alone: 8 bytes of metrics, 2 of count and 4 per component, 18
    // for two. LocationTable needs the composites to be equally long.
    AppendU16(bytes, std::uint16_t(recipe.fanOut));
    for (int c = 0; c < recipe.fanOut; ++c) {
        AppendU16(bytes, component);
        bytes.insert(bytes.end(), {0, 0}); // xOffset, yOffset
    }
    return bytes;
}

// The plain glyph (format 1, byte-aligned): one inked pixel.
Bytes PlainGlyph(EmbeddedBitmapKind kind)
{
    Bytes bytes;
    AppendOnePixelMetrics(bytes, false);
    // Colour takes four bytes for the pixel. Otherwise a pixel is one bit, the leftmost in the
    // high bit, and the row fills up to a whole byte.
    if (kind == EmbeddedBitmapKind::Cbdt)
        bytes.insert(bytes.end(), {0, 0, 0, 0xFF}); // premultiplied black, blue first
    else
        bytes.push_back(0x80);
    return bytes;
}

// An index subtable of format 1 for glyphs of the sizes given, their data
// from `dataOffset` in the data table.
Bytes OffsetsSubtable(std::uint16_t imageFormat, std::uint32_t dataOffset, const std::vector<std::size_t> &sizes)
{
    Bytes subtable;
    AppendU16(subtable, 1); // indexFormat
    AppendU16(subtable, imageFormat);
    AppendU32(subtable, dataOffset);
    // Offsets are running sums that begin at 0, one more than there are glyphs: sizes 18 and 18
    // give 0, 18 and 36.
    std::uint32_t at = 0;
    AppendU32(subtable, at);
    for (const std::size_t size : sizes)
        AppendU32(subtable, at += std::uint32_t(size));
    return subtable;
}

// The location table of one strike whose two ranges name the composites and
// the plain glyph.
Bytes LocationTable(const CompositeRecipe &recipe, const Bytes &composites, const Bytes &plain)
{
    // The 8-byte header and one strike record of 48 bytes.
    constexpr std::uint32_t RangesOffset = 8 + 48;
    constexpr std::uint32_t RangesSize = 2 * 8;
    const std::uint16_t plainGlyph = std::uint16_t(recipe.depth + 1);
    // Exact, since the composites have one common size. The depth must be at least 1, which
    // BitmapCompositeTables checks beforehand.
    const std::size_t compositeSize = composites.size() / std::size_t(recipe.depth);
    // The composites start at 4, behind the version number of the data table, and the plain glyph
    // follows the last of them. BitmapCompositeTables has to append the data in that order.
    const Bytes first = OffsetsSubtable(9, 4, std::vector<std::size_t>(std::size_t(recipe.depth), compositeSize));
    const Bytes second = OffsetsSubtable(1, 4 + std::uint32_t(composites.size()), {plain.size()});
    const bool colour = recipe.kind == EmbeddedBitmapKind::Cbdt;
    Bytes table;
    AppendU32(table, colour ? CbdtVersion : EbdtVersion);
    AppendU32(table, 1);                                           // numSizes
    AppendU32(table, RangesOffset);                                // indexSubTableArrayOffset
    AppendU32(table, RangesSize + std::uint32_t(first.size() + second.size())); // indexTablesSize
    AppendU32(table, 2);                                           // numberOfIndexSubTables
    AppendU32(table, 0);                                           // colorRef
    // Each set of line metrics is 12 bytes, three written and nine zero.
    for (int line = 0; line < 2; ++line) {                         // hori and vert line metrics
        table.insert(table.end(), {CompositePixelsPerEm, 0, 1});   // ascender, descender, widthMax
        table.insert(table.end(), 9, 0);
    }
    AppendU16(table, 1);                                           // startGlyphIndex
    AppendU16(table, plainGlyph);                                  // endGlyphIndex
    // Horizontal and vertical pixels per em, the bit depth, and a flag for horizontal metrics. The
    // depth must match the pixel that PlainGlyph writes.
    table.insert(table.end(), {CompositePixelsPerEm, CompositePixelsPerEm, std::uint8_t(colour ? 32 : 1), 1});
    AppendU16(table, 1);
    AppendU16(table, std::uint16_t(recipe.depth));
    // Subtable offsets count from the start of the two range records, not of the table, so the
    // first subtable lies at 16 and the second right behind it.
    AppendU32(table, RangesSize);
    AppendU16(table, plainGlyph);
    AppendU16(table, plainGlyph);
    AppendU32(table, RangesSize + std::uint32_t(first.size()));
    table.insert(table.end(), first.begin(), first.end());
    table.insert(table.end(), second.begin(), second.end());
    return table;
}

} // namespace

// The corners run clockwise from the lower left, the direction of a filled TrueType contour;
// AllGlyphs reverses them to cut a hole.
Contour Box(std::int16_t xMin, std::int16_t yMin, std::int16_t xMax, std::int16_t yMax)
{
    return {{xMin, yMin}, {xMin, yMax}, {xMax, yMax}, {xMax, yMin}};
}

Bytes MinimalTrueType(const TrueTypeRecipe &recipe, const std::vector<Table> &moreTables)
{
    return BuildSfnt(TrueTypeTables(recipe, moreTables));
}

// The header declares the full picture, but the stream holds a single row, so the font stays small
// even for a great declared height.
Bytes SbixBomb(std::uint32_t declaredWidth, std::uint32_t declaredHeight)
{
    return SbixFont(declaredWidth, declaredHeight, DeflatedZeroRows(declaredWidth, 1));
}

// Here the stream really holds the declared rows, so the time to build it grows with width times
// height. 1000 x 1000 pixels inflate to 4,001,000 bytes.
Bytes SbixBombDeflated(std::uint32_t width, std::uint32_t height)
{
    return SbixFont(width, height, DeflatedZeroRows(width, height));
}

// Glyphs map to consecutive characters from '!' on. More than 8,188 of them make CharacterMap
// throw, as it needs a segment for each and the closing one.
Bytes HugeOutlines(int glyphCount)
{
    // A side of the outer square is 65,534 units long, too far for one delta, so the contours put
    // a point halfway to split it into two steps of 32,767.
    constexpr std::int16_t Far = 32767;
    // Consecutive points, across contours too, stay within a 16-bit delta.
    const std::vector<Contour> contours{
        {{-Far, -Far}, {-Far, 0}, {-Far, Far}, {0, Far}, {Far, Far}, {Far, 0}, {Far, -Far}, {0, -Far}},
        {{0, -Far}, {-Far, 0}, {0, Far}, {Far, 0}},
        {{Far, 1}, {Far, -1}, {0, -1}, {-Far, -1}, {-Far, 1}, {0, 1}},
    };
    // With an em of only 16 units, the outline is nearly 4,096 ems across.
    TrueTypeRecipe recipe{u"Huge Outlines", 16, {}};
    for (int i = 0; i < glyphCount; ++i)
        recipe.glyphs.push_back({std::u16string(1, char16_t(FirstPrintable + i)), 16, contours});
    return MinimalTrueType(recipe);
}

Bytes ColourLayerBomb(int layersPerGlyph)
{
    // The count goes into 16-bit fields, and a larger one would be cut short without notice.
    if (layersPerGlyph < 1 || layersPerGlyph > 0xFFFF)
        throw std::invalid_argument("COLR version 0 holds 1 to 65,535 layer records");
    // The base glyph count must match the boxes PrintableBoxes makes, and the 4 must match the
    // number of colours in CpalTable's palette.
    return MinimalTrueType(PrintableBoxes(u"Colour Layer Bomb"),
                           {{"COLR", ColrTable(PrintableCount, std::uint16_t(layersPerGlyph), 4)}, {"CPAL", CpalTable()}});
}

Bytes ManyAxes(int axisCount)
{
    // The upper limit comes from the 16-bit instance size in FvarTable.
    if (axisCount < 1 || axisCount > 0x3FFE)
        throw std::invalid_argument("fvar holds 1 to 16,382 axes with named instances");
    // The two ends of the axis range, in the order of the names Thin (257) and Black (258) below.
    const std::vector<std::int32_t> instances{100, 900};
    const TrueTypeRecipe recipe = PrintableBoxes(u"Many Axes");
    // The replacement 'name' table starts from the usual names, since it supplants the whole
    // standard table and the font would otherwise lose them.
    std::vector<NameEntry> names = WindowsNames(recipe.fullName);
    names.push_back({3, 1, 0x409, AxisNameID, Utf16BE(u"Axis")});
    names.push_back({3, 1, 0x409, FirstInstanceNameID, Utf16BE(u"Thin")});
    names.push_back({3, 1, 0x409, FirstInstanceNameID + 1, Utf16BE(u"Black")});
    return MinimalTrueType(recipe, {{"fvar", FvarTable(axisCount, instances)},
                                  {"gvar", GvarTable(axisCount, std::uint16_t(recipe.glyphs.size() + 1))},
                                  {"name", BuildNameTable(names)}});
}

Bytes GraphiteDirectory(int silfRecords)
{
    if (silfRecords < 1 || silfRecords > MostSilfRecords)
        throw std::invalid_argument("the directory holds 65,535 records in all");
    Bytes silf;
    AppendU32(silf, 0x00030000); // version 3
    AppendU32(silf, 0x00030000); // compilerVersion
    AppendU16(silf, 0);          // numSub
    AppendU16(silf, 0);          // reserved
    // The table itself is 12 bytes and lists no subtables; the record count travels beside it to
    // BuildSfnt.
    Table table{"Silf", silf, std::size_t(silfRecords)};
    return MinimalTrueType(PrintableBoxes(u"Graphite Directory"), {table});
}

EmbeddedBitmapTables BitmapCompositeTables(const CompositeRecipe &recipe)
{
    // Beyond the composites there are glyph 0 and the plain glyph, so a depth of 65,533 makes
    // 65,535 glyphs, the most that 'maxp' can count.
    if (recipe.depth < 1 || recipe.depth > 0xFFFD || recipe.fanOut < 1 || recipe.fanOut > 0xFFFF)
        throw std::invalid_argument("1 to 65,533 levels of 1 to 65,535 components");
    Bytes composites;
    for (int glyph = 1; glyph <= recipe.depth; ++glyph) {
        const Bytes bytes = CompositeGlyph(recipe, glyph);
        composites.insert(composites.end(), bytes.begin(), bytes.end());
    }
    const Bytes plain = PlainGlyph(recipe.kind);
    EmbeddedBitmapTables tables;
    tables.locations = LocationTable(recipe, composites, plain);
    // The version takes the first 4 bytes, which is why the offsets in LocationTable begin at 4.
    AppendU32(tables.data, recipe.kind == EmbeddedBitmapKind::Cbdt ? CbdtVersion : EbdtVersion);
    tables.data.insert(tables.data.end(), composites.begin(), composites.end());
    tables.data.insert(tables.data.end(), plain.begin(), plain.end());
    return tables;
}

Bytes BitmapComposites(const CompositeRecipe &recipe)
{
    TrueTypeRecipe glyphs = OneBlankGlyph(u"Bitmap Composites");
    // Glyph 1 keeps the printable characters, so text reaches the outermost composite. The added
    // glyphs, the other composites and the plain one, have no character of their own.
    glyphs.glyphs.resize(std::size_t(recipe.depth) + 1, GlyphRecipe{u"", 1000, {}});
    const EmbeddedBitmapTables bitmaps = BitmapCompositeTables(recipe);
    const bool colour = recipe.kind == EmbeddedBitmapKind::Cbdt;
    std::vector<Table> tables = TrueTypeTables(glyphs, {{colour ? "CBLC" : "EBLC", bitmaps.locations},
                                                        {colour ? "CBDT" : "EBDT", bitmaps.data}});
    // Without outlines, the face is its bitmaps alone.
    std::erase_if(tables, [](const Table &table) { return table.tag == "glyf" || table.tag == "loca"; });
    return BuildSfnt(tables);
}

// Each of 99 levels draws the next one twice, so a full expansion of glyph 1 reaches the plain
// glyph 2^99 times, from 99 composites of 18 bytes each.
Bytes BitmapCompositeBomb(EmbeddedBitmapKind kind)
{
    return BitmapComposites({kind, 99, 2, false});
}

Bytes RandomBytes(std::size_t size, std::uint32_t seed)
{
    // The standard fixes this engine's sequence, so a seed gives the same bytes on any platform. A
    // standard distribution would lose that, as its results may differ between libraries; the low
    // eight bits of each draw are taken instead.
    std::mt19937 engine(seed);
    Bytes bytes(size);
    for (std::uint8_t &byte : bytes)
        byte = std::uint8_t(engine());
    return bytes;
}

} // namespace typeglass::test
