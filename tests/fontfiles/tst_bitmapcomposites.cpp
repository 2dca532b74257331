/*
 * Tests the walk through composite glyphs of embedded bitmap fonts, which has to end with a state
 * whatever the tables hold. Tables are built with a chosen depth and fan-out, in some cases
 * damaged at fixed byte offsets, and walked from a given strike and glyph. Other cases find the
 * two tables inside a whole font and turn a size index into the strike index that a walk needs.
 * The last test takes that same path, from file to face to strike to glyph, over the installed
 * fonts.
 */
#include "fontfiles/bitmapcomposites.h"
#include "fontfiles/bytesource.h"
#include "fontfiles/heldfaces.h"
#include "fontfiles/sfnt.h"

#include "tests/support/hostilefonts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace typeglass {
namespace {

using test::Bytes;
using test::CompositeRecipe;
using test::EmbeddedBitmapKind;
using test::EmbeddedBitmapTables;
using test::PutU16;
using test::PutU32;

// Where the built tables hold what the cases below change.
constexpr std::size_t NumSizes = 4;
// An 8-byte header comes first, then 48-byte strike records; the count of ranges lies 8 bytes into
// the first record.
constexpr std::size_t NumberOfIndexSubTables = 8 + 8;
// With one strike the ranges start at 8 + 48 = 56. A range is two 16-bit glyph numbers and then
// its subtable's offset.
constexpr std::size_t FirstRangeSubtableOffset = 56 + 4;
// Two 8-byte ranges fill the 16 bytes after 56, so the first subtable begins at 72, its image data
// offset at 76 and its glyph offsets at 80.
constexpr std::size_t FirstSubtableImageDataOffset = 56 + 16 + 4;
constexpr std::size_t FirstSubtableOffsets = 56 + 16 + 8;
// After the data table's 4-byte header, the first glyph has 8 bytes of metrics before this count.
// Components follow it, 4 bytes apiece, glyph number first.
constexpr std::size_t FirstGlyphComponentCount = 4 + 8;
constexpr std::size_t FirstGlyphComponents = FirstGlyphComponentCount + 2;

CompositeState Walked(const EmbeddedBitmapTables &tables, std::uint16_t glyph = 1, std::size_t strike = 0)
{
    return WalkBitmapComposite({ByteReader(tables.locations), ByteReader(tables.data)}, strike, glyph);
}

// Glyph 1 is the top and the numbers run down the levels, so glyph 2 of 17 levels has 16 below it,
// and glyph 2 of Built(1, 1) is the plain glyph.
EmbeddedBitmapTables Built(int depth, int fanOut, bool cycle = false)
{
    return test::BitmapCompositeTables({EmbeddedBitmapKind::Ebdt, depth, fanOut, cycle});
}

TEST(WalkBitmapComposite, BoundsDepthComponentsAndCycles)
{
    // Neighbouring rows fix the bounds: 16 levels and 1,024 components pass, one more of either
    // does not. Components are counted as often as they are reached: nine levels of two give 2 + 4
    // + ... + 512 = 1,022. Ninety-nine levels of two break both bounds, and TooDeep is expected
    // because a walk that goes down before it goes across meets level 17 first.
    const struct {
        const char *what;
        EmbeddedBitmapTables tables;
        std::uint16_t glyph;
        CompositeState state;
    } cases[] = {
        {"the plain glyph", Built(1, 1), 2, CompositeState::Within},
        {"a glyph of no image", Built(1, 1), 9, CompositeState::Within},
        {"one level of two", Built(1, 2), 1, CompositeState::Within},
        {"16 levels of one", Built(16, 1), 1, CompositeState::Within},
        {"17 levels of one", Built(17, 1), 1, CompositeState::TooDeep},
        {"the 17-level glyph's second", Built(17, 1), 2, CompositeState::Within},
        {"99 levels of two", Built(99, 2), 1, CompositeState::TooDeep},
        {"1,024 components", Built(1, 1024), 1, CompositeState::Within},
        {"1,025 components", Built(1, 1025), 1, CompositeState::TooMany},
        {"9 levels of two: 1,022 in all", Built(9, 2), 1, CompositeState::Within},
        {"10 levels of two: 2,046 in all", Built(10, 2), 1, CompositeState::TooMany},
        {"a glyph its own component", Built(1, 1, true), 1, CompositeState::OwnComponent},
        {"a cycle of five", Built(5, 2, true), 1, CompositeState::OwnComponent},
        {"a cycle entered further down", Built(5, 1, true), 3, CompositeState::OwnComponent},
        {"the colour tables", test::BitmapCompositeTables({EmbeddedBitmapKind::Cbdt, 99, 2, false}), 1,
         CompositeState::TooDeep},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Walked(c.tables, c.glyph), c.state) << c.what;
}

// Offsets and counts that point outside their tables find no image, or
// only the part that lies inside; nothing is read outside.
TEST(WalkBitmapComposite, ReadsOnlyInsideItsTables)
{
    // Takes the tables by value, so each change is made to a copy and the next row starts from
    // intact ones.
    const auto changed = [](EmbeddedBitmapTables tables, auto change) {
        change(tables);
        return tables;
    };
    // Intact, these tables give TooDeep. A row expecting Within therefore shows that the damage
    // left nothing to follow, and one expecting TooDeep that an inflated count was cut to what is
    // there and the walk went on.
    const EmbeddedBitmapTables bomb = Built(99, 2);
    const struct {
        const char *what;
        EmbeddedBitmapTables tables;
        std::size_t strike;
        CompositeState state;
    } cases[] = {
        {"a subtable past the table", changed(bomb, [](auto &t) { PutU32(t.locations, FirstRangeSubtableOffset, 0xFFFFFFF0); }), 0,
         CompositeState::Within},
        {"image data past the data table",
         changed(bomb, [](auto &t) { PutU32(t.locations, FirstSubtableImageDataOffset, 0xFFFFFFFF); }), 0,
         CompositeState::Within},
        {"a glyph's data running backwards", changed(bomb, [](auto &t) { PutU32(t.locations, FirstSubtableOffsets, 0xFFFF); }), 0,
         CompositeState::Within},
        {"a component count past the glyph's bytes: the components they hold",
         changed(bomb, [](auto &t) { PutU16(t.data, FirstGlyphComponentCount, 0xFFFF); }), 0, CompositeState::TooDeep},
        {"a location table cut inside its ranges",
         changed(bomb, [](auto &t) { t.locations.resize(56 + 4); }), 0, CompositeState::Within},
        {"a data table cut after the first glyph", changed(bomb, [](auto &t) { t.data.resize(4 + 18); }), 0,
         CompositeState::Within},
        {"a huge strike count: the strikes the table holds",
         changed(bomb, [](auto &t) { PutU32(t.locations, NumSizes, 0xFFFFFFFF); }), 0, CompositeState::TooDeep},
        {"a strike the table does not hold", bomb, 1, CompositeState::Within},
        {"a huge range count: the ranges the table holds",
         changed(bomb, [](auto &t) { PutU32(t.locations, NumberOfIndexSubTables, 0xFFFFFFFF); }), 0, CompositeState::TooDeep},
        {"empty tables", EmbeddedBitmapTables{}, 0, CompositeState::Within},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Walked(c.tables, 1, c.strike), c.state) << c.what;
}

// Components naming a glyph no range holds, in a strike of two million
// ranges: each is looked for through all of them, and the walk stops.
TEST(WalkBitmapComposite, StopsLookingThroughAHugeIndex)
{
    // Eight components are far below the bounds on depth and total, so the lookups themselves must
    // end the walk: 8 times 2,097,152 ranges is over 16 million steps.
    EmbeddedBitmapTables tables = Built(1, 8);
    constexpr std::uint32_t Ranges = 2u << 20;
    // The table has to grow for real, by 16 MiB, since a count beyond its end is cut to the ranges
    // it holds.
    tables.locations.resize(tables.locations.size() + std::size_t(Ranges) * 8);
    PutU32(tables.locations, NumberOfIndexSubTables, Ranges);
    for (std::size_t component = 0; component < 8; ++component)
        PutU16(tables.data, FirstGlyphComponents + 4 * component, 0xFFFF);
    EXPECT_EQ(Walked(tables), CompositeState::IndexTooLarge);
}

TEST(FindEmbeddedBitmaps, FindsTheTablesOfEachKind)
{
    for (const EmbeddedBitmapKind kind : {EmbeddedBitmapKind::Ebdt, EmbeddedBitmapKind::Cbdt}) {
        const Bytes font = test::BitmapCompositeBomb(kind);
        const EmbeddedBitmaps found = FindEmbeddedBitmaps(ByteReader(font), 0);
        // Ends the test on failure, because the next line dereferences the strike without a check.
        ASSERT_FALSE(found.Empty());
        EXPECT_EQ(WalkBitmapComposite(found, *EmbeddedStrikeOfSize(found.locations, 0), 1), CompositeState::TooDeep);
    }
    // A table whose record reaches past the file is passed over, as the
    // engine passes over it.
    Bytes pastTheEnd = test::BitmapCompositeBomb(EmbeddedBitmapKind::Ebdt);
    // The length is 12 bytes into a table record. Set to the whole file's size, it puts the
    // table's end past the file's. The location table's record is untouched: losing one of the
    // pair is enough to find nothing.
    for (std::uint16_t index = 0; index < sfnt::DeclaredTableCount(ByteReader(pastTheEnd)); ++index)
        if (sfnt::TableRecordAt(ByteReader(pastTheEnd), index)->tag == sfnt::Tag("EBDT"))
            PutU32(pastTheEnd, sfnt::DirectorySize(index) + 12, std::uint32_t(pastTheEnd.size()));
    EXPECT_TRUE(FindEmbeddedBitmaps(ByteReader(pastTheEnd), 0).Empty());
    EXPECT_TRUE(FindEmbeddedBitmaps(ByteReader(test::BitmapCompositeTables({}).locations), 0).Empty());
}

TEST(EmbeddedStrikeOfSize, SkipsStrikesWithoutASize)
{
    // Bytes 44 and 45 of a strike are its two ppem values. Strike 0 has just one of them and is
    // passed over, so size 0 is strike 1 and size 1 is strike 2.
    Bytes locations(8 + 3 * 48);
    PutU32(locations, NumSizes, 3);
    locations[8 + 44] = 20; // ppemX only
    locations[8 + 48 + 44] = 12;
    locations[8 + 48 + 45] = 12;
    locations[8 + 96 + 44] = 24;
    locations[8 + 96 + 45] = 24;
    EXPECT_EQ(EmbeddedStrikeOfSize(ByteReader(locations), 0), 1u);
    EXPECT_EQ(EmbeddedStrikeOfSize(ByteReader(locations), 1), 2u);
    EXPECT_EQ(EmbeddedStrikeOfSize(ByteReader(locations), 2), std::nullopt);
    // Strike 1's ppem bytes, at 100 and 101, are still among the 103 left, but its record lacks
    // its last byte and no longer counts.
    locations.resize(8 + 2 * 48 - 1);
    EXPECT_EQ(EmbeddedStrikeOfSize(ByteReader(locations), 0), std::nullopt) << "the strikes the table holds whole";
}

// Every glyph of every strike of the system's bitmap fonts is within the
// bounds.
TEST(WalkBitmapComposite, RealFontsAreWithinTheBounds)
{
    int faces = 0;
    for (const auto &entry : std::filesystem::recursive_directory_iterator("/usr/share/fonts")) {
        if (!entry.is_regular_file())
            continue;
        const WholeFile file = ReadWholeFile(entry.path().string(), LargestFontFileSize);
        if (!file.Ok())
            continue;
        const ByteReader bytes(file.bytes);
        for (const std::uint32_t face : ReadHeldFaces(entry.path().string()).faces) {
            const auto offsetTable = sfnt::FaceOffset(bytes, face);
            const EmbeddedBitmaps bitmaps = offsetTable ? FindEmbeddedBitmaps(bytes, *offsetTable) : EmbeddedBitmaps{};
            if (bitmaps.Empty())
                continue;
            // Counted so that a system without such fonts reports a skip, not a pass.
            ++faces;
            // Ends at the first size without a strike. The glyph counter is 32 bits wide because a
            // 16-bit one would wrap from 0xFFFF to 0 and loop forever.
            for (std::size_t size = 0; const auto strike = EmbeddedStrikeOfSize(bitmaps.locations, size); ++size)
                for (std::uint32_t glyph = 0; glyph <= 0xFFFF; ++glyph)
                    ASSERT_EQ(WalkBitmapComposite(bitmaps, *strike, std::uint16_t(glyph)), CompositeState::Within)
                        << entry.path() << " face " << face << " strike " << *strike << " glyph " << glyph;
        }
    }
    if (faces == 0)
        GTEST_SKIP() << "no font of embedded bitmaps under /usr/share/fonts";
}

} // namespace
} // namespace typeglass
