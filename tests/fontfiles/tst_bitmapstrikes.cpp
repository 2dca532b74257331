/*
 * Tests the reading of an 'sbix' table: which strikes it holds, what picture a strike has for a
 * glyph, and whether the size that picture declares is within bounds. Small builders work from the
 * inside out, from a PNG's header to a glyph's data, then to strikes and the table around them.
 * The cases damage single fields of a well-formed table and compare the picture found as one line
 * of text. The size bound is tested apart from the tables, on plain numbers and on pictures
 * written by hand.
 */
#include "fontfiles/bitmapstrikes.h"
#include "fontfiles/sfnt.h"

#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace typeglass {
namespace {

using test::Bytes;
using test::BytesOf;
using test::PutU16;
using test::PutU32;

// PutU16 writes at a position that must already exist, so the room is made first and the value
// goes into the last two bytes.
void AppendU16(Bytes &bytes, std::uint16_t value)
{
    bytes.resize(bytes.size() + 2);
    PutU16(bytes, bytes.size() - 2, value);
}

void AppendU32(Bytes &bytes, std::uint32_t value)
{
    bytes.resize(bytes.size() + 4);
    PutU32(bytes, bytes.size() - 4, value);
}

// The start of a PNG declaring `width` x `height`: the signature and the
// IHDR chunk (8-bit RGBA; its checksum is not read, so it is left 0).
Bytes PngDeclaring(std::uint32_t width, std::uint32_t height)
{
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The chunk's data is 13 bytes: width, height and the five bytes 8, 6, 0, 0, 0. The chunk's
    // type thus lies at byte 12, the width at 16 and the height at 20, positions that the damaged
    // PNGs below depend on.
    AppendU32(png, 13);
    png.insert(png.end(), {'I', 'H', 'D', 'R'});
    AppendU32(png, width);
    AppendU32(png, height);
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return png;
}

// A glyph's data: origin (0, 0), the graphic type, the picture's bytes.
Bytes Picture(std::string_view graphicType, const Bytes &content)
{
    // The new bytes are zero, which gives the origin. The first copy returns where the type ended,
    // so the content follows directly; the type must be four characters for it to begin at byte 8.
    Bytes data(4 + graphicType.size() + content.size());
    const auto type = std::copy(graphicType.begin(), graphicType.end(), data.begin() + 4);
    std::copy(content.begin(), content.end(), type);
    return data;
}

// In place of a picture, a dupe holds the 16-bit number of the glyph whose picture it shares.
Bytes Dupe(std::uint16_t glyph)
{
    Bytes target;
    AppendU16(target, glyph);
    return Picture("dupe", target);
}

struct Strike {
    std::uint16_t ppem;
    // A glyph's number is its position in this list.
    std::vector<Bytes> glyphs; // each glyph's data, empty for no picture
};

// An 'sbix' table (version 1, flags 1) of the strikes given, each placed
// whole after the header's offsets, its glyphs' data one after another.
Bytes BuildSbix(const std::vector<Strike> &strikes)
{
    Bytes table;
    AppendU16(table, 1);
    AppendU16(table, 1);
    AppendU32(table, std::uint32_t(strikes.size()));
    // Makes room for the strikes' offsets, filled in below as each start becomes known.
    table.resize(table.size() + 4 * strikes.size());
    for (std::size_t index = 0; index < strikes.size(); ++index) {
        const Strike &strike = strikes[index];
        const std::size_t start = table.size();
        PutU32(table, 8 + 4 * index, std::uint32_t(start));
        AppendU16(table, strike.ppem);
        AppendU16(table, 72);
        // Glyph offsets count from the strike's start, not the table's. They follow 4 bytes of
        // header and are one more than the glyphs: with three glyphs the first data is at 4 + 4 *
        // 4 = 20.
        std::uint32_t offset = std::uint32_t(4 + 4 * (strike.glyphs.size() + 1));
        for (const Bytes &glyph : strike.glyphs) {
            AppendU32(table, offset);
            offset += std::uint32_t(glyph.size());
        }
        // The extra offset ends the last glyph's data. A length is the difference between
        // neighbouring offsets, so a glyph without a picture shows as two equal ones.
        AppendU32(table, offset);
        for (const Bytes &glyph : strike.glyphs)
            table.insert(table.end(), glyph.begin(), glyph.end());
    }
    return table;
}

// Where the offset of glyph `glyph`'s data lies in the first strike of a
// table of `strikes` strikes.
std::size_t GlyphOffsetAt(std::size_t strikes, std::size_t glyph)
{
    // For glyph 1 in a table of two strikes this is 8 + 8 + 4 + 4 = 24. The offset there both ends
    // glyph 0's data and starts glyph 1's, so changing it affects both glyphs.
    return 8 + 4 * strikes + 4 + 4 * glyph;
}

std::string StateName(PictureState state)
{
    switch (state) {
    case PictureState::Declared:
        return "declared";
    case PictureState::OtherFormat:
        return "other format";
    case PictureState::Damaged:
        return "damaged";
    }
    return "?";
}

std::string TagName(std::uint32_t tag)
{
    // Zero is the tag of a picture whose graphic type was not read; as characters it would be four
    // NUL bytes in the compared text.
    if (tag == 0)
        return "-";
    return {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
}

// The picture in one line, so that a difference shows every field.
std::string Shown(const std::optional<StrikePicture> &picture)
{
    if (!picture)
        return "none";
    return StateName(picture->state) + " '" + TagName(picture->graphicType) + "' " + std::to_string(picture->width)
        + "x" + std::to_string(picture->height) + " at " + std::to_string(picture->ppem);
}

TEST(SbixPicture, ReadsTheDeclaredSizeOrSaysWhyNot)
{
    const Bytes emoji = Picture("png ", PngDeclaring(160, 136));
    const Bytes bomb = Picture("png ", PngDeclaring(30000, 30000));
    // The second strike has the first two pictures swapped, so reading from the wrong strike would
    // show a different size.
    const Bytes normal = BuildSbix({{20, {emoji, bomb, {}}}, {160, {bomb, emoji, {}}}});

    Bytes strikePastEnd = normal;
    PutU32(strikePastEnd, 8 + 4, 0xFFFFFFF0);
    Bytes dataPastEnd = normal;
    PutU32(dataPastEnd, GlyphOffsetAt(2, 1), 0x7FFFFFFF);
    Bytes descending = normal;
    // Glyph 1 now starts at 1000 but still ends at 102, which is 20 plus two pictures of 41 bytes.
    PutU32(descending, GlyphOffsetAt(2, 1), 1000);
    Bytes manyStrikes = normal;
    PutU32(manyStrikes, 4, 0xFFFFFFFF);

    const Bytes whole = PngDeclaring(160, 136);
    const Bytes cutPng = Picture("png ", Bytes(whole.begin(), whole.begin() + 20)); // no height
    Bytes badSignature = whole;
    badSignature[1] = 'Q';
    Bytes otherChunkFirst = whole;
    otherChunkFirst[12] = 'g';
    const Bytes damaged = BuildSbix({{64,
                                      {cutPng, Picture("png ", badSignature), Picture("png ", otherChunkFirst),
                                       Bytes(6), Picture("png ", {})}}});

    // Glyph 4 leads through 3, 2 and 1 to the PNG at 0: four steps, the most that are followed.
    // Glyphs 6 and 7 name each other, a chain that such a limit is enough to end.
    const Bytes dupes = BuildSbix({{96,
                                    {
                                        emoji,                // 0
                                        Dupe(0),              // 1: one dupe to the PNG
                                        Dupe(1),              // 2: two
                                        Dupe(2),              // 3: three
                                        Dupe(3),              // 4: four
                                        Dupe(4),              // 5: five
                                        Dupe(7),              // 6: a loop
                                        Dupe(6),              // 7
                                        Dupe(9),              // 8: to a glyph without a picture
                                        {},                   // 9
                                        Dupe(12),             // 10: to a glyph the face does not have
                                        Picture("dupe", {0}), // 11: a dupe cut short
                                    }}});
    const Bytes formats = BuildSbix({{32,
                                      {Picture("jpg ", BytesOf("\xFF\xD8\xFF")), Picture("tiff", BytesOf("MM\0*")),
                                       Picture("pdf ", BytesOf("%PDF"))}}});

    // The expected text shows how far the reading got: a ppem of 0 means the strike's header was
    // not read, and '-' that no graphic type was. The face's glyph count is passed apart from the
    // table, and a glyph at or past it is damaged even where the table has an entry for it.
    const struct {
        const char *what;
        Bytes table;
        std::uint16_t numGlyphs;
        std::size_t strike;
        std::uint16_t glyph;
        std::string picture;
    } cases[] = {
        {"a PNG of a 20 ppem strike", normal, 3, 0, 0, "declared 'png ' 160x136 at 20"},
        {"a PNG declaring 30000 x 30000", normal, 3, 0, 1, "declared 'png ' 30000x30000 at 20"},
        {"the second strike's own pictures", normal, 3, 1, 1, "declared 'png ' 160x136 at 160"},
        {"a glyph without a picture", normal, 3, 1, 2, "none"},
        {"a glyph the face does not have", normal, 2, 0, 2, "damaged '-' 0x0 at 20"},
        {"a strike the table does not have", normal, 3, 2, 0, "damaged '-' 0x0 at 0"},
        {"a strike past the table's end", strikePastEnd, 3, 1, 0, "damaged '-' 0x0 at 0"},
        {"data reaching past the table's end", dataPastEnd, 3, 0, 0, "damaged '-' 0x0 at 20"},
        {"data offsets that run backwards", descending, 3, 0, 1, "damaged '-' 0x0 at 20"},
        {"strikes declared past the table's offsets", manyStrikes, 3, 100, 0, "damaged '-' 0x0 at 0"},
        {"a PNG cut inside its header", damaged, 5, 0, 0, "damaged 'png ' 0x0 at 64"},
        {"a PNG without its signature", damaged, 5, 0, 1, "damaged 'png ' 0x0 at 64"},
        {"a PNG whose first chunk is not IHDR", damaged, 5, 0, 2, "damaged 'png ' 0x0 at 64"},
        {"data shorter than its header", damaged, 5, 0, 3, "damaged '-' 0x0 at 64"},
        {"a PNG of no bytes", damaged, 5, 0, 4, "damaged 'png ' 0x0 at 64"},
        {"a dupe of a PNG", dupes, 12, 0, 1, "declared 'png ' 160x136 at 96"},
        {"four dupes in a row are followed", dupes, 12, 0, 4, "declared 'png ' 160x136 at 96"},
        {"five are not", dupes, 12, 0, 5, "damaged 'dupe' 0x0 at 96"},
        {"a loop of dupes ends", dupes, 12, 0, 6, "damaged 'dupe' 0x0 at 96"},
        {"a dupe of a glyph without a picture", dupes, 12, 0, 8, "none"},
        {"a dupe of a glyph past the face's count", dupes, 12, 0, 10, "damaged 'dupe' 0x0 at 96"},
        {"a dupe cut short", dupes, 12, 0, 11, "damaged 'dupe' 0x0 at 96"},
        {"a JPEG is not decoded", formats, 3, 0, 0, "other format 'jpg ' 0x0 at 32"},
        {"nor a TIFF", formats, 3, 0, 1, "other format 'tiff' 0x0 at 32"},
        {"nor any other format", formats, 3, 0, 2, "other format 'pdf ' 0x0 at 32"},
        {"an empty table", {}, 3, 0, 0, "damaged '-' 0x0 at 0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Shown(SbixPicture(ByteReader(c.table), c.numGlyphs, c.strike, c.glyph)), c.picture) << c.what;
}

TEST(SbixStrikePpems, ListsEachStrikeTheTableHoldsInTableOrder)
{
    // Without glyphs a strike takes 8 bytes. After 16 bytes of header and offsets the two lie at
    // 16 and 24, and the table ends at 32.
    const Bytes two = BuildSbix({{160, {}}, {20, {}}});
    Bytes strikePastEnd = two;
    // Leaves the first strike 2 bytes, enough for a ppem but not for the 4-byte strike header, so
    // it is listed as 0.
    PutU32(strikePastEnd, 8, std::uint32_t(two.size() - 2));
    Bytes hugeCount = two;
    // From byte 8 to the end there is room for six offsets, hence six entries. The last four are
    // the strikes' own bytes taken as offsets: two point far past the table, and two are 8, where
    // the first 16 bits are 0.
    PutU32(hugeCount, 4, 0xFFFFFFFF);
    const struct {
        const char *what;
        Bytes table;
        std::vector<std::uint16_t> ppems;
    } cases[] = {
        {"two strikes, larger first", two, {160, 20}},
        {"a strike whose header is not in the table", strikePastEnd, {0, 20}},
        {"a huge count: the offsets the table holds", hugeCount, {160, 20, 0, 0, 0, 0}},
        {"a header cut short", Bytes(two.begin(), two.begin() + 6), {}},
        {"offsets cut short", Bytes(two.begin(), two.begin() + 15), {0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SbixStrikePpems(ByteReader(c.table)), c.ppems) << c.what;
}

// A face lists as its fixed sizes the strikes whose size can be read.
TEST(SbixStrikeOfSize, SkipsStrikesWithoutASize)
{
    // A strike whose size could not be read is listed as 0 and keeps its place, so the result is
    // still an index into the table: size 1 is strike 3.
    const std::vector<std::uint16_t> ppems = {0, 20, 0, 160};
    EXPECT_EQ(SbixStrikeOfSize(ppems, 0), 1u);
    EXPECT_EQ(SbixStrikeOfSize(ppems, 1), 3u);
    EXPECT_EQ(SbixStrikeOfSize(ppems, 2), std::nullopt);
    EXPECT_EQ(SbixStrikeOfSize({}, 0), std::nullopt);
}

TEST(BitmapSizeWithinBound, TiesTheBoundToTheStrikeAndCapsThePixels)
{
    // A side may reach four ems or 256, whichever is larger: 640 at 160 ppem, but 256 at 20, where
    // four ems are just 80. The pixels may reach 4,194,304, which 2048 x 2048 meets exactly and
    // 2049 x 2048 exceeds. In 32 bits the product of the two largest sides would wrap to 1, which
    // must not pass for a small picture.
    const struct {
        std::uint32_t width;
        std::uint32_t height;
        std::uint16_t ppem;
        bool within;
    } cases[] = {
        {160, 136, 160, true},          // an emoji strike's picture
        {640, 640, 160, true},          // four ems a side
        {641, 10, 160, false},          // a side past four ems
        {10, 641, 160, false},
        {256, 256, 20, true},           // a small strike may still hold 256 a side
        {257, 1, 20, false},
        {256, 256, 0, true},
        {2048, 2048, 1000, true},       // 4 Mi pixels
        {2049, 2048, 1000, false},      // over them, though each side is within four ems
        {30000, 30000, 160, false},
        {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF, false},
        {0, 0, 0, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BitmapSizeWithinBound(c.width, c.height, c.ppem), c.within)
            << c.width << "x" << c.height << " at " << c.ppem;
}

TEST(PictureWithinBound, OnlyADeclaredSizeWithinTheBound)
{
    EXPECT_TRUE(PictureWithinBound({160, sfnt::Tag("png "), 160, 136, PictureState::Declared}));
    EXPECT_FALSE(PictureWithinBound({160, sfnt::Tag("png "), 30000, 30000, PictureState::Declared}));
    // As bare numbers 0 x 0 is within the bound, so this picture and the next are refused for
    // their state, not their size.
    EXPECT_FALSE(PictureWithinBound({160, sfnt::Tag("jpg "), 0, 0, PictureState::OtherFormat}));
    EXPECT_FALSE(PictureWithinBound({160, sfnt::Tag("png "), 0, 0, PictureState::Damaged}));
}

} // namespace
} // namespace typeglass
