/*
 * Builds character maps and whole fonts byte by byte, overwrites chosen fields to damage them, and
 * checks what the readers make of the result. Subtables from Format4 and Format12 go through Cmap
 * into ReadCharacterMap; fonts from the test builders go into ReadFontInfo, or into FontInfoReader
 * when several faces of one file are read. Installed fonts are then read by both this code and
 * FreeType, and the numbers compared; those tests skip when the fonts are absent. The tests share
 * no state, so they can run in any order.
 */
#include "fontfiles/fontinfo.h"
#include "fontfiles/fontinfonames.h"
#include "fontfiles/tablechecksum.h"
#include "fontfiles/unicodeblocks.h"

#include "tests/support/craftedfonts.h"
#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <set>
#include <tuple>

namespace typeglass {
namespace {

using test::Bytes;
using test::PutU16;
using test::PutU32;

// A format 4 subtable: segments of (start, end, delta, rangeOffset), and a glyph array.
Bytes Format4(const std::vector<std::array<std::uint16_t, 4>> &segments, const std::vector<std::uint16_t> &glyphs)
{
    // The layout is 14 header bytes, the end codes, 2 bytes of padding, then the start codes,
    // deltas, range offsets and glyph array. The padding is why end codes begin at 14 but all
    // later arrays are counted from 16. Three segments and three glyphs give 16 + 24 + 6 = 46
    // bytes.
    const std::size_t n = segments.size();
    Bytes sub(16 + 8 * n + 2 * glyphs.size());
    PutU16(sub, 0, 4);
    PutU16(sub, 2, std::uint16_t(sub.size()));
    // The format stores twice the number of segments, so three segments are written as 6. The
    // search fields after it stay zero.
    PutU16(sub, 6, std::uint16_t(2 * n));
    for (std::size_t i = 0; i < n; ++i) {
        PutU16(sub, 14 + 2 * i, segments[i][1]);             // endCode
        PutU16(sub, 16 + 2 * n + 2 * i, segments[i][0]);     // startCode
        PutU16(sub, 16 + 4 * n + 2 * i, segments[i][2]);     // idDelta
        PutU16(sub, 16 + 6 * n + 2 * i, segments[i][3]);     // idRangeOffset
    }
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        PutU16(sub, 16 + 8 * n + 2 * i, glyphs[i]);
    return sub;
}

// A format 12 subtable of (first, last, startGlyph) groups.
Bytes Format12(const std::vector<std::array<std::uint32_t, 3>> &groups, std::uint32_t declared = 0)
{
    // The header is 16 bytes and each group 12. The groups are written in the order given,
    // unsorted and unchecked, so that a test can pass overlapping or misplaced ones.
    Bytes sub(16 + 12 * groups.size());
    PutU16(sub, 0, 12);
    PutU32(sub, 4, std::uint32_t(sub.size()));
    // A `declared` of 0 means the true number of groups; any other value is written as it is,
    // while the length field still tells the real size.
    PutU32(sub, 12, declared ? declared : std::uint32_t(groups.size()));
    for (std::size_t i = 0; i < groups.size(); ++i)
        for (std::size_t f = 0; f < 3; ++f)
            PutU32(sub, 16 + 12 * i + 4 * f, groups[i][f]);
    return sub;
}

// A cmap table with one subtable per (platform, encoding, bytes).
Bytes Cmap(const std::vector<std::tuple<std::uint16_t, std::uint16_t, Bytes>> &subtables)
{
    // Reserves the header and all encoding records first, so the subtables appended below never
    // move a record. The table version stays 0.
    Bytes table(4 + 8 * subtables.size());
    PutU16(table, 2, std::uint16_t(subtables.size()));
    for (std::size_t i = 0; i < subtables.size(); ++i) {
        const auto &[platform, encoding, bytes] = subtables[i];
        PutU16(table, 4 + 8 * i, platform);
        PutU16(table, 6 + 8 * i, encoding);
        // The subtable's offset is the table's size before its bytes are appended, so this line
        // must come before the insert. With one record the first subtable lies at 4 + 8 = 12.
        PutU32(table, 8 + 8 * i, std::uint32_t(table.size()));
        table.insert(table.end(), bytes.begin(), bytes.end());
    }
    return table;
}

// For tests that look at the characters alone: which subtable was used and whether it was damaged
// are dropped here.
CharacterMap MapOf(const Bytes &cmap)
{
    return ReadCharacterMap(ByteReader(cmap)).map;
}

// Covers both ways a format 4 segment finds its glyphs, and that a code mapped to glyph 0 counts
// as not covered.
TEST(CharacterMap, Format4Segments)
{
    // 'A'..'C' by delta; 'a'..'c' through the glyph array, where 'b' has no
    // glyph; the final 0xFFFF segment maps to glyph 0.
    const Bytes sub = Format4({{'A', 'C', 100, 0}, {'a', 'c', 0, 4}, {0xFFFF, 0xFFFF, 1, 0}}, {7, 0, 9});
    // The range offset 4 counts from the segment's own entry: two bytes for that entry and two for
    // the last segment's lead to the glyph array, so 'a', 'b', 'c' get 7, 0 and 9. The last
    // segment's delta gives 0xFFFF + 1, which wraps to 0.
    const CharacterMap map = MapOf(Cmap({{3, 1, sub}}));
    EXPECT_EQ(map.Ranges(), (std::vector<CharacterMap::Range>{{'A', 'C'}, {'a', 'a'}, {'c', 'c'}}));
    EXPECT_EQ(map.Count(), 5u);
    EXPECT_TRUE(map.Contains('B'));
    EXPECT_FALSE(map.Contains('b'));
    // Each missing character is reported once, in the order of its first appearance: 'b' occurs
    // twice in the text and once in the answer.
    EXPECT_EQ(MissingCharacters(map, U"AbBab\u4E2D"), U"b\u4E2D");
}

// When a font has both a BMP subtable and a full one, the full one alone is read; the two are not
// merged.
TEST(CharacterMap, PrefersTheFullRepertoireAndClipsBadGroups)
{
    const Bytes bmp = Format4({{'A', 'Z', 1, 0}}, {});
    // The groups are out of order, overlap and run past the last code point on purpose. None of
    // this counts as damage: the groups are all there, and only their effect is clipped.
    const Bytes full = Format12({{0x1F600, 0x1F64F, 5}, {'a', 'z', 0}, {'m', 'q', 40}, {0x10FFF0, 0xFFFFFFFF, 9}});
    const CharacterMapReading reading = ReadCharacterMap(ByteReader(Cmap({{3, 1, bmp}, {3, 10, full}})));
    ASSERT_TRUE(reading.used);
    EXPECT_EQ(reading.used->encodingID, 10);
    EXPECT_FALSE(reading.damaged);
    // 'a' maps to glyph 0; 'm'..'q' overlaps 'b'..'z'; the last group stops at U+10FFFF.
    EXPECT_EQ(reading.map.Count(), 0x50u + 25u + 16u);
    EXPECT_FALSE(reading.map.Contains('a'));
    // 'A' is mapped by the BMP subtable only, so finding it here would mean that both subtables
    // had been read.
    EXPECT_FALSE(reading.map.Contains('A'));
}

// A count in the file is a claim. The reader has to stop at the bytes present, keep what it found
// there and mark the map as damaged.
TEST(CharacterMap, DeclaredCountsBeyondTheBytesCostNothing)
{
    Bytes hugeFormat4(16);
    PutU16(hugeFormat4, 0, 4);
    PutU16(hugeFormat4, 6, 0xFFFE); // 32767 segments in 16 bytes
    const CharacterMapReading four = ReadCharacterMap(ByteReader(Cmap({{3, 1, hugeFormat4}})));
    EXPECT_TRUE(four.damaged);
    EXPECT_EQ(four.map.Count(), 0u);

    // One group is present where 0xFFFFFFFF are declared; its two characters, 'a' and 'b', are
    // still kept.
    const CharacterMapReading twelve =
        ReadCharacterMap(ByteReader(Cmap({{3, 10, Format12({{'a', 'b', 1}}, 0xFFFFFFFF)}})));
    EXPECT_TRUE(twelve.damaged);
    EXPECT_EQ(twelve.map.Count(), 2u);

    // Segments of the whole BMP that all point into the glyph array, unsorted.
    std::vector<std::array<std::uint16_t, 4>> segments(2000, {0, 0xFFFE, 0, 2});
    // Each of the 2,000 segments spans 65,535 codes, about 131 million lookups if every one were
    // followed. The glyph array is empty, so nearly all of them point past the subtable.
    const CharacterMapReading wide = ReadCharacterMap(ByteReader(Cmap({{3, 1, Format4(segments, {})}})));
    EXPECT_TRUE(wide.damaged);
}

// Values without a name give an empty string rather than a guess, as for weight 1000, width 0 and
// name ID 300.
TEST(FontInfo, WordsForValues)
{
    EXPECT_EQ(WeightClassName(400), "Regular");
    EXPECT_EQ(WeightClassName(700), "Bold");
    // 350 lies halfway between two named weights and takes the upper one, 400.
    EXPECT_EQ(WeightClassName(350), "Regular");
    EXPECT_EQ(WeightClassName(1000), "");
    EXPECT_EQ(WidthClassName(5), "Medium (normal)");
    EXPECT_EQ(WidthClassName(0), "");
    EXPECT_EQ(NameIDMeaning(4), "Full name");
    EXPECT_EQ(NameIDMeaning(300), "");
    EXPECT_EQ(LanguageName(3, 0x409), "English (United States)");
    EXPECT_EQ(EmbeddingPermissions(0).front(), "Installable embedding: may be embedded and installed");
    // 0x0304 has three bits set, 0x0200, 0x0100 and 0x0004, and each gives one line.
    EXPECT_EQ(EmbeddingPermissions(0x0304).size(), 3u);
    EXPECT_EQ(FormatLongDateTime(0), "1904-01-01 00:00:00 UTC");
    // Font dates count seconds from the start of 1904. To 1970 there are 66 years of 365 days and
    // 17 leap days, 24,107 days; the 3,661 seconds on top are one hour, one minute and one second.
    EXPECT_EQ(FormatLongDateTime(std::int64_t(24107) * 86400 + 3661), "1970-01-01 01:01:01 UTC");
    EXPECT_EQ(FormatLongDateTime(-86400), "1903-12-31 00:00:00 UTC");
    // The lower 16 bits are the fraction: 0x0979 is 2425, and 2425 / 65536 is 0.037.
    EXPECT_EQ(FormatFixed(0x00020979), "2.037");
    // The upper half is signed and the fraction is added to it: 0xFFF4 is -12 and 0x8000 is a
    // half, which makes -11.5.
    EXPECT_EQ(FormatFixed(std::int32_t(0xFFF48000)), "-11.500");
    EXPECT_EQ(FormatTag(sfnt::Tag("OS/2")), "OS/2");
    EXPECT_EQ(FormatTag(0x6E616D00), "nam\\x00");
}

// Damage stays with the table that has it: each table carries its own state, and the readable ones
// keep their values.
TEST(FontInfo, DamagedTablesAreMarkedAndTheRestIsRead)
{
    Bytes head(54);
    PutU16(head, 18, 1000);
    Bytes os2(78);
    PutU16(os2, 4, 700);
    Bytes file = test::BuildSfnt({{"head", head}, {"OS/2", os2}, {"hhea", Bytes(10)}, {"post", Bytes(32)},
                                  {"name", test::BuildNameTable(test::MacRomanNames("Damaged"))}});
    // The directory keeps the order the tables are given in, so post is record 3. After the 12
    // header bytes and three records of 16, its offset field is at byte 60 + 8 = 68. Reordering
    // the list above would damage another table.
    PutU32(file, 12 + 16 * 3 + 8, 0x7FFFFFF0); // post: offset outside the file
    const FontInfo info = ReadFontInfo(file);
    ASSERT_EQ(info.tables.size(), 5u);
    EXPECT_FALSE(info.directoryTruncated);
    EXPECT_EQ(info.head.state, TableState::Whole);
    EXPECT_EQ(info.head.value->unitsPerEm, 1000);
    EXPECT_EQ(info.os2.value->weightClass, 700);
    // A table can lie wholly inside the file and still be Truncated, when it is shorter than its
    // fixed fields: hhea has 10 bytes here and needs 36.
    EXPECT_EQ(info.hhea.state, TableState::Truncated); // too short for its fields
    EXPECT_FALSE(info.hhea.value);
    EXPECT_EQ(info.post.state, TableState::OutsideFile);
    EXPECT_EQ(info.tables[3].state, TableState::OutsideFile);
    EXPECT_EQ(info.numGlyphs.state, TableState::Missing);
    // The font has neither a glyf nor a CFF table, so no outline format can be named.
    EXPECT_EQ(info.outlineFormat, "");
    ASSERT_TRUE(info.names.value);
    EXPECT_EQ(info.names.value->size(), 8u);
    EXPECT_EQ(info.names.value->at(4).text, "Damaged");

    // Cut inside the name table: what is there still reads.
    Bytes cut(file.begin(), file.end() - 2);
    const FontInfo truncated = ReadFontInfo(cut);
    EXPECT_EQ(truncated.names.state, TableState::Truncated);
    EXPECT_EQ(truncated.names.value->at(4).text, "Damaged");

    // With no bytes at all there is no directory to list a table, so the state is Missing, not
    // Truncated.
    const FontInfo empty = ReadFontInfo({});
    EXPECT_TRUE(empty.tables.empty());
    EXPECT_EQ(empty.names.state, TableState::Missing);
}

// The limit is 1,000 characters, not bytes or UTF-16 units, and is applied to each name by itself.
TEST(FontInfo, LongNamesAreCutAndTheRestCounted)
{
    std::u16string faces;
    for (int i = 0; i < 1200; ++i)
        faces += u"\U0001F600";
    const FontInfo info = ReadFontInfo(test::FontWithNames({
        {1, 0, 0, 1, Bytes(1500, 'A')},         // Mac Roman: one byte a character
        {3, 1, 0x409, 4, test::Utf16BE(faces)}, // UTF-16 surrogate pairs: four bytes a character
        {3, 1, 0x409, 5, test::Utf16BE(u"1.0")},
    }));
    ASSERT_TRUE(info.names.value);
    const auto &names = *info.names.value;
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].text, std::string(1000, 'A'));
    EXPECT_EQ(names[0].charactersLeftOut, 500u);
    // 1,000 emoji of four UTF-8 bytes each. A limit counted in UTF-16 units would have kept only
    // 500 of the 1,200, and could cut a pair in half.
    EXPECT_EQ(names[1].text.size(), 4000u);
    EXPECT_EQ(names[1].charactersLeftOut, 200u);
    EXPECT_EQ(names[2].text, "1.0");
    EXPECT_EQ(names[2].charactersLeftOut, 0u);
    // This counts whole records left out. A shortened name is still listed, so it does not count
    // here.
    EXPECT_EQ(info.namesLeftOut, 0u);
}

// Files whose records send a reader over the same bytes again and again: what
// is kept stays within a small multiple of the file, and what is left out is
// counted.
TEST(FontInfo, RecordsPointingIntoTheSameBytesCostOnlyTheirBytes)
{
    struct Case {
        const char *name;
        Bytes file;
        std::size_t nameRecords;
        std::size_t tableRecords;
    };
    const std::vector<Case> cases = {
        {"65,535 names sharing one 64 KB string", test::NamesSharingOneString(), 65535, 3},
        {"18,149 names sliding over each other", test::NamesSlidingOverEachOther(), 18149, 3},
        {"65,535 tables naming the whole 1 MiB file", test::TablesNamingTheWholeFile(1 << 20), 0, 65535},
    };
    // Listed and left out must add up to what the file declares, so no record disappears
    // unmentioned. The bounds on `kept` are on the sum of all names, since a limit per name does
    // not help against 65,535 of them.
    for (const Case &c : cases) {
        const FontInfo info = ReadFontInfo(c.file);
        const std::size_t listedNames = info.names.value ? info.names.value->size() : 0;
        EXPECT_EQ(listedNames + info.namesLeftOut, c.nameRecords) << c.name;
        EXPECT_EQ(info.tables.size() + info.tablesLeftOut, c.tableRecords) << c.name;
        EXPECT_LE(info.tables.size(), MaxListedTables) << c.name;
        std::size_t kept = 0;
        // A font without a name table goes through the loop zero times, as value_or puts an empty
        // list in its place.
        for (const NameInfo &name : info.names.value.value_or(std::vector<NameInfo>{})) {
            // A character takes at most four bytes in UTF-8, hence the factor of four.
            EXPECT_LE(name.text.size(), 4 * MaxShownNameCharacters) << c.name;
            kept += name.text.size();
        }
        EXPECT_LE(kept, std::max(4 * c.file.size(), MinNameCost)) << c.name;
        EXPECT_LE(kept, MaxNameCost) << c.name;
        if (c.nameRecords > 0) {
            // Guards against meeting the limits by listing nothing, and makes sure that the file
            // really reaches them.
            EXPECT_GT(listedNames, 0u) << c.name;
            EXPECT_GT(info.namesLeftOut, 0u) << c.name;
        }
    }
}

// Each face is read from its own offset table; a face the file does not
// have is said to be missing, and nothing of another face stands in for it.
TEST(FontInfo, EachFaceOfACollectionIsItsOwn)
{
    Bytes second(54);
    PutU16(second, 18, 2048); // unitsPerEm
    const Bytes single = test::FontWithNames(test::MacRomanNames("First"));
    // The faces differ in their number of tables, units per em and glyph count, so a value taken
    // from the wrong face shows up below.
    const Bytes collection = test::BuildCollection(
        {single, test::BuildSfnt({{"cmap", Bytes(4)}, {"head", second}, {"name", test::BuildNameTable(test::MacRomanNames("Second"))}, {"maxp", Bytes(6)}})});
    const FontInfoReader reader(collection);
    ASSERT_EQ(reader.Faces().Count(), 2u);
    const FontInfo first = reader.Read(0);
    const FontInfo other = reader.Read(1);
    for (const FontInfo *info : {&first, &other}) {
        EXPECT_TRUE(info->collection);
        EXPECT_FALSE(info->faceMissing);
        EXPECT_EQ(info->faceCount, 2u);
        EXPECT_EQ(info->sfntVersion, 0x00010000u);
        EXPECT_EQ(info->fileSize, collection.size());
        // Table offsets in a collection count from the start of the file, not from the face's own
        // offset table. Counting from the face would misplace the tables of every face here.
        for (const TableEntry &table : info->tables)
            EXPECT_EQ(table.state, TableState::Whole) << FormatTag(table.record.tag);
    }
    EXPECT_EQ(first.faceIndex, 0u);
    EXPECT_EQ(other.faceIndex, 1u);
    EXPECT_EQ(first.names.value->at(4).text, "First");
    EXPECT_EQ(other.names.value->at(4).text, "Second");
    EXPECT_EQ(first.tables.size(), 3u);
    EXPECT_EQ(other.tables.size(), 4u);
    EXPECT_EQ(first.head.value->unitsPerEm, 0);
    EXPECT_EQ(other.head.value->unitsPerEm, 2048);
    EXPECT_EQ(first.numGlyphs.state, TableState::Missing);
    EXPECT_EQ(other.numGlyphs.state, TableState::Whole);
    EXPECT_EQ(ReadFontInfo(collection, 1).names.value->at(4).text, "Second");

    // A face past the count, of a collection or of a single font, one
    // whose entry the file lacks, and faces the header names that are not
    // there: the file holds the others alone.
    Bytes declaresMore = collection;
    // The header now names far more faces than there are. The count is still 2, as only entries
    // leading to a face of their own are counted.
    PutU32(declaresMore, sfnt::CollectionHeader::numFonts, 0xFFFFFFFF);
    Bytes firstPastTheEnd = collection;
    PutU32(firstPastTheEnd, std::size_t(sfnt::FaceOffsetEntry(0)), 0xFFFFFF00);
    Bytes shared = collection;
    // Copies face 0's offset into face 1's entry. Neither face then counts: both are missing and
    // the count is 0.
    PutU32(shared, std::size_t(sfnt::FaceOffsetEntry(1)), *ByteReader(collection).u32(std::size_t(sfnt::FaceOffsetEntry(0))));
    const std::vector<std::tuple<const char *, Bytes, std::uint32_t, std::uint32_t>> missing = {
        {"collection, face 2", collection, 2, 2},
        {"single font, face 1", single, 1, 1},
        {"entries past the file", declaresMore, std::uint32_t(declaresMore.size() / 4), 2},
        {"face 0xFFFFFFFF", declaresMore, 0xFFFFFFFF, 2},
        {"a face whose offset table lies past the end", firstPastTheEnd, 0, 1},
        {"two faces of one offset: the first", shared, 0, 0},
        {"two faces of one offset: the second", shared, 1, 0},
    };
    // `held` is the number of faces found in the file, not the one declared. The index asked for
    // is reported back even when no such face exists.
    for (const auto &[name, file, face, held] : missing) {
        const FontInfo info = ReadFontInfo(file, face);
        EXPECT_TRUE(info.faceMissing) << name;
        EXPECT_EQ(info.faceIndex, face) << name;
        EXPECT_EQ(info.faceCount, held) << name;
        EXPECT_TRUE(info.tables.empty()) << name;
        EXPECT_EQ(info.names.state, TableState::Missing) << name;
        EXPECT_EQ(info.sfntVersion, 0u) << name;
    }
    // Face 1 keeps its index although face 0 is missing; the faces that remain are not renumbered.
    EXPECT_EQ(ReadFontInfo(firstPastTheEnd, 1).names.value->at(4).text, "Second");
    const FontInfo plain = ReadFontInfo(single);
    EXPECT_FALSE(plain.collection);
    EXPECT_EQ(plain.faceCount, 1u);
    EXPECT_FALSE(plain.faceMissing);
}

// The error code turns a folder that is not installed into an empty listing instead of an
// exception. Collections end in .ttc and are passed over, so reading face 0 covers each file.
std::vector<std::string> RealFonts()
{
    std::vector<std::string> fonts;
    for (const char *folder : {"dejavu", "liberation2", "noto"}) {
        std::error_code error;
        for (const auto &entry : std::filesystem::directory_iterator(std::string("/usr/share/fonts/truetype/") + folder, error))
            if (entry.path().extension() == ".ttf")
                fonts.push_back(entry.path().string());
    }
    return fonts;
}

// The numbers FreeType reads from the same files.
TEST(FontInfo, AgreesWithFreeTypeOnRealFonts)
{
    const auto fonts = RealFonts();
    if (fonts.empty())
        GTEST_SKIP() << "no real fonts installed";
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const std::string &path : fonts) {
        const Bytes file = test::ReadFile(path);
        const FontInfo info = ReadFontInfo(file);
        FT_Face face = nullptr;
        // FreeType reads from this buffer without copying it, so `file` has to outlive `face`.
        // Both belong to one round of the loop, and the face is released before the round ends.
        ASSERT_EQ(FT_New_Memory_Face(library, file.data(), FT_Long(file.size()), 0, &face), 0) << path;
        // FreeType gives a face of bitmap strikes alone (a colour emoji
        // font) no units per em and no ascender of its own.
        if (FT_IS_SCALABLE(face)) {
            EXPECT_EQ(info.outlineFormat, "TrueType") << path;
            EXPECT_EQ(info.head.value->unitsPerEm, face->units_per_EM) << path;
            EXPECT_EQ(info.hhea.value->ascender, face->ascender) << path;
        }
        EXPECT_EQ(info.numGlyphs.value.value_or(0), face->num_glyphs) << path;
        for (const TableEntry &table : info.tables)
            EXPECT_EQ(table.state, TableState::Whole) << path << " " << FormatTag(table.record.tag);
        // Stays 0 when FreeType finds no Unicode map, and the font's own map must then be empty
        // too. The walk ends when FreeType returns glyph 0.
        std::uint64_t freetypeCount = 0;
        if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
            FT_UInt glyph = 0;
            for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph))
                ++freetypeCount;
        }
        EXPECT_EQ(info.cmap.value->map.Count(), freetypeCount) << path;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

// Every face of the CJK collections against FreeType's reading of the same face.
TEST(FontInfo, FacesOfRealCollectionsAgreeWithFreeType)
{
    std::vector<std::string> collections;
    for (const char *path : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"})
        if (std::filesystem::exists(path))
            collections.push_back(path);
    if (collections.empty())
        GTEST_SKIP() << "no CJK collection installed";
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const std::string &path : collections) {
        const Bytes file = test::ReadFile(path);
        const FontInfoReader reader(file);
        FT_Face probe = nullptr;
        // Index -1 opens the file only to learn how many faces it has; the faces themselves are
        // opened one by one below.
        ASSERT_EQ(FT_New_Memory_Face(library, file.data(), FT_Long(file.size()), -1, &probe), 0) << path;
        EXPECT_EQ(reader.Faces().Count(), std::uint32_t(probe->num_faces)) << path;
        FT_Done_Face(probe);
        std::set<std::string> fullNames;
        for (std::uint32_t index = 0; index < reader.Faces().Count(); ++index) {
            const FontInfo info = reader.Read(index);
            FT_Face face = nullptr;
            ASSERT_EQ(FT_New_Memory_Face(library, file.data(), FT_Long(file.size()), FT_Long(index), &face), 0) << path;
            EXPECT_TRUE(info.collection);
            EXPECT_EQ(info.numGlyphs.value.value_or(0), face->num_glyphs) << path << " " << index;
            EXPECT_EQ(info.head.value->unitsPerEm, face->units_per_EM) << path << " " << index;
            EXPECT_EQ(info.hhea.value->ascender, face->ascender) << path << " " << index;
            // The head checksums of WenQuanYi Micro Hei's faces do not hold in
            // the file as Debian ships it (summed by hand); every other does.
            for (const TableEntry &table : info.tables) {
                const bool knownToFail = path.find("wqy") != std::string::npos && table.record.tag == sfnt::Tag("head");
                EXPECT_TRUE(table.checksumHolds || knownToFail) << path << " " << index << " " << FormatTag(table.record.tag);
            }
            // Only the Windows record in US English is taken, so that a face's names in other
            // languages do not add to the set.
            for (const NameInfo &name : *info.names.value)
                if (name.record.nameID == NameID::FullName && name.record.platformID == 3 && name.record.languageID == 0x409)
                    fullNames.insert(name.text);
            FT_Done_Face(face);
        }
        // A set drops repeated names, so its size equals the face count only if no two faces gave
        // the same one, as they would if one face were read for another.
        EXPECT_EQ(fullNames.size(), reader.Faces().Count()) << path << ": each face has a full name of its own";
    }
    FT_Done_FreeType(library);
}

// The untouched font comes first: without it, a checksum that never holds would pass the second
// half for the name table.
TEST(FontInfo, ChecksumsHoldUntilABytesChanges)
{
    const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Bytes file = test::ReadFile(path);
    const FontInfo before = ReadFontInfo(file);
    for (const TableEntry &table : before.tables)
        EXPECT_TRUE(table.checksumHolds) << FormatTag(table.record.tag);
    const auto name = sfnt::FindTable(ByteReader(file), sfnt::Tag("name"));
    // The flipped bit is in the name table's second record. It changes a single word of the sum,
    // so the sum is bound to differ, and the file's structure stays readable.
    file[name->offset + 20] ^= 0x01;
    const FontInfo after = ReadFontInfo(file);
    for (const TableEntry &table : after.tables)
        EXPECT_EQ(table.checksumHolds, table.record.tag != sfnt::Tag("name")) << FormatTag(table.record.tag);
}

// Against the plain definition, for ranges at every word position and of
// every length around the lane and index block sizes.
TEST(FontInfo, ChecksumOfAnyRange)
{
    // The expected sum is worked out word by word, with no shortcut, to judge the faster sums
    // TableChecksums gives for the same ranges.
    Bytes file(5000);
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = std::uint8_t(i * 151 + 7);
    // One object answers for all ranges, including those that start off a 4-byte boundary: words
    // are counted from the range's start, not the file's.
    const TableChecksums checksums(file);
    for (std::size_t offset : {0, 1, 2, 3, 5, 1021, 1023, 1024, 1025, 2049, 4990}) {
        for (std::size_t length : {0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 1019, 1023, 1024, 1025, 2039, 2040,
                                   2041, 2047, 2048, 4080, 4081, 4999, 5000}) {
            // Pairs running past the end are left out: at offset 4990 only lengths up to 9 are
            // tried.
            if (offset + length > file.size())
                continue;
            for (const bool isHead : {false, true}) {
                std::uint32_t expected = 0;
                for (std::size_t at = 0; at < length; at += 4) {
                    std::uint32_t word = 0;
                    for (std::size_t i = 0; i < 4; ++i)
                        word = word << 8 | (at + i < length && !(isHead && at == 8) ? file[offset + at + i] : 0);
                    expected += word;
                }
                EXPECT_EQ(checksums.Of(offset, length, isHead), expected)
                    << offset << " " << length << (isHead ? " head" : "");
            }
        }
    }
}

// Comparing each block's end with the next one's start proves order and absence of overlap at
// once. Gaps between blocks are allowed.
TEST(FontInfo, UnicodeBlocksAreOrderedAndDisjoint)
{
    const auto blocks = UnicodeBlocks();
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks.front().name, "Basic Latin");
    for (std::size_t i = 1; i < blocks.size(); ++i)
        EXPECT_LT(blocks[i - 1].last, blocks[i].first) << blocks[i].name;
}

} // namespace
} // namespace typeglass
