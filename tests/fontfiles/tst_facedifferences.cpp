// The comparison of two faces: two versions of a font built in code that
// differ in one fact each, and what the comparison finds between them.
#include "fontfiles/facedifferences.h"
#include "fontfiles/namestring.h"
#include "fontfiles/sfnt.h"
#include "tests/support/fontversions.h"

#include <gtest/gtest.h>

#include <functional>

namespace typeglass {
namespace {

using test::Bytes;
using test::FontVersion;

// The older font must come first: what only the second one has is reported as added, what only the
// first one has as removed. Face 0 of each is compared.
FaceDifferences Compare(const Bytes &before, const Bytes &after)
{
    const FontInfoReader a(before);
    const FontInfoReader b(after);
    return CompareFaces(ReadComparableFace(a, before, 0), ReadComparableFace(b, after, 0));
}

// Both versions are encoded to font bytes and parsed again, so a difference shows up only if it
// survives into the tables.
FaceDifferences CompareVersions(const FontVersion &before, const FontVersion &after)
{
    return Compare(test::BuildFontVersion(before), test::BuildFontVersion(after));
}

// Keeps the order in which the comparison reports the numbers, and callers compare the whole
// vector, so their expected lists must follow that order too.
std::vector<FaceNumber> NumbersChanged(const FaceDifferences &d)
{
    std::vector<FaceNumber> changed;
    for (const NumberChange &change : d.numbers)
        changed.push_back(change.what);
    return changed;
}

std::vector<std::uint32_t> TablesChanged(const FaceDifferences &d)
{
    std::vector<std::uint32_t> tags;
    for (const TableChange &change : d.tables)
        tags.push_back(change.tag);
    return tags;
}

// One row of the table: an edit made to a default FontVersion, and what comparing the default with
// the edited version must give.
struct Case {
    const char *what;
    std::function<void(FontVersion &)> change;                 // made to the newer version
    // Compared as a whole, so an empty list demands that no number differs.
    std::vector<FaceNumber> numbers;                            // the numbers that then differ
    // Left null when the numbers say everything. An ASSERT failing in here leaves only this
    // function, and the test body goes on to the reverse comparison.
    std::function<void(const FaceDifferences &)> check = nullptr; // what else differs
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// a failing row is then shown by its description.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.what;
}

const Case Cases[] = {
    {"characters added and removed",
     [](FontVersion &v) { v.characters = {{'A', 'Y'}, {0x416, 0x425}}; },
     {FaceNumber::CharacterCount},
     [](const FaceDifferences &d) {
         // The starting font maps A to Z and U+0416 to U+0420. Five characters come in and one
         // goes, 37 becoming 41, which is why CharacterCount differs as well.
         EXPECT_EQ(d.characters.added, (std::vector<CharacterMap::Range>{{0x421, 0x425}}));
         EXPECT_EQ(d.characters.removed, (std::vector<CharacterMap::Range>{{'Z', 'Z'}}));
     }},
    {"a range split in two",
     [](FontVersion &v) { v.characters = {{'A', 'F'}, {'H', 'Z'}, {0x416, 0x420}}; },
     {FaceNumber::CharacterCount},
     [](const FaceDifferences &d) {
         // The ranges are compared by the characters they cover: A to F and H to Z replace A to Z,
         // yet neither counts as added and only G is lost.
         EXPECT_TRUE(d.characters.added.empty());
         EXPECT_EQ(d.characters.removed, (std::vector<CharacterMap::Range>{{'G', 'G'}}));
     }},
    {"glyphs", [](FontVersion &v) { v.numGlyphs = 41; }, {FaceNumber::GlyphCount}},
    {"units per em", [](FontVersion &v) { v.unitsPerEm = 2048; }, {FaceNumber::UnitsPerEm}},
    {"vertical metrics",
     [](FontVersion &v) {
         v.ascender = 900;
         v.descender = -250;
         v.lineGap = 0;
     },
     {FaceNumber::Ascender, FaceNumber::Descender, FaceNumber::LineGap}},
    {"heights", [](FontVersion &v) { v.xHeight = 520, v.capHeight = 710; }, {FaceNumber::XHeight, FaceNumber::CapHeight}},
    {"classes", [](FontVersion &v) { v.weightClass = 700, v.widthClass = 3; }, {FaceNumber::WeightClass, FaceNumber::WidthClass}},
    {"a name changed and one added",
     [](FontVersion &v) {
         // The index relies on the order of the default names: entry 5 has to be the Windows
         // version string in language 0x409, as the check below confirms.
         v.names[5].string = test::Utf16BE(u"Version 2.0");
         // Platform 1 with encoding 0 is Mac Roman, one byte per character, hence plain bytes here
         // and UTF-16BE for the Windows names.
         v.names.push_back({1, 0, 0, NameID::Designer, test::BytesOf("Someone")});
     },
     {},
     [](const FaceDifferences &d) {
         ASSERT_EQ(d.names.size(), 2u);
         // In order of platform: Macintosh before Windows.
         EXPECT_EQ(d.names[0].platformID, PlatformID::Macintosh);
         EXPECT_EQ(d.names[0].before, std::nullopt);
         EXPECT_EQ(d.names[0].after, "Someone");
         EXPECT_EQ(d.names[1].nameID, NameID::Version);
         EXPECT_EQ(d.names[1].languageID, 0x409);
         EXPECT_NE(d.names[1].before, d.names[1].after);
         EXPECT_EQ(d.names[1].after, "Version 2.0");
     }},
    {"the licence and its URL, not among the names",
     [](FontVersion &v) {
         v.names.push_back({3, 1, 0x407, NameID::License, test::Utf16BE(u"Lizenz")}); // German, not shown first
         // Of the two licence records the check expects this one, in US English, although the
         // German one is pushed before it.
         v.names.push_back({3, 1, 0x409, NameID::License, test::Utf16BE(u"OFL 1.1")});
         v.names.push_back({3, 1, 0x409, NameID::LicenseURL, test::Utf16BE(u"https://openfontlicense.org")});
     },
     {},
     [](const FaceDifferences &d) {
         EXPECT_TRUE(d.names.empty());
         // Both are optional, so they are asserted before being dereferenced.
         ASSERT_TRUE(d.licence && d.licenceUrl);
         EXPECT_EQ(d.licence->before, std::nullopt);
         EXPECT_EQ(d.licence->after, "OFL 1.1");
         EXPECT_EQ(d.licenceUrl->after, "https://openfontlicense.org");
     }},
    {"scripts, languages and features",
     [](FontVersion &v) {
         v.scripts = {"cyrl", "latn"};
         // OpenType tags are four bytes long, so a three-letter language is padded with a space.
         v.languages = {{"cyrl", "SRB "}, {"latn", "ROM "}};
         v.features = {"liga", "smcp"};
     },
     {},
     [](const FaceDifferences &d) {
         EXPECT_EQ(d.scripts.added, (std::vector<std::uint32_t>{sfnt::Tag("cyrl")}));
         EXPECT_TRUE(d.scripts.removed.empty());
         using Language = std::pair<std::uint32_t, std::uint32_t>;
         // A language is compared together with its script, so the same language tag under another
         // script would be a separate entry.
         EXPECT_EQ(d.languages.added, (std::vector<Language>{{sfnt::Tag("cyrl"), sfnt::Tag("SRB ")}, {sfnt::Tag("latn"), sfnt::Tag("ROM ")}}));
         EXPECT_EQ(d.languages.removed, (std::vector<Language>{{sfnt::Tag("latn"), sfnt::Tag("TRK ")}}));
         EXPECT_EQ(d.features.added, (std::vector<std::uint32_t>{sfnt::Tag("smcp")}));
     }},
    {"axes and instances",
     [](FontVersion &v) {
         v.axes = {{"wght", 100, 400, 900}};
         v.instances = {{u"Regular", {400}}, {u"Bold", {700}}};
     },
     {},
     [](const FaceDifferences &d) {
         ASSERT_EQ(d.axes.size(), 1u);
         EXPECT_EQ(d.axes[0].before, std::nullopt);
         // Axis values are 16.16 fixed-point numbers: 900 is held as 900 × 65536 = 58,982,400.
         EXPECT_EQ(d.axes[0].after->maxValue, 900 << 16);
         ASSERT_EQ(d.instances.added.size(), 2u);
         EXPECT_EQ(d.instances.added[0].name, "Bold"); // sorted by name
         EXPECT_EQ(d.instances.added[0].coordinates, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{sfnt::Tag("wght"), 700 << 16}}));
     }},
    {"colour formats",
     [](FontVersion &v) { v.moreTables = {{"COLR", Bytes{0, 1, 0, 0}}, {"CPAL", Bytes(12)}}; },
     {},
     [](const FaceDifferences &d) {
         // COLR opens with a big-endian 16-bit version, here the bytes 0 and 1, which gives the v1
         // in its name.
         EXPECT_EQ(d.colourFormats.added, (std::vector<std::string>{"COLRv1", "CPAL"}));
         EXPECT_EQ(d.colourFormats.removed, std::vector<std::string>());
     }},
};

class FaceDifferencesCase : public testing::TestWithParam<Case> {};

TEST_P(FaceDifferencesCase, FindsWhatChanged)
{
    const Case &c = GetParam();
    FontVersion after;
    c.change(after);
    const FaceDifferences d = CompareVersions(FontVersion(), after);
    EXPECT_FALSE(d.Empty());
    EXPECT_EQ(NumbersChanged(d), c.numbers);
    // Calling an empty std::function would throw, so rows without a check are skipped here.
    if (c.check)
        c.check(d);
    // The other way round, what was added is removed.
    const FaceDifferences back = CompareVersions(after, FontVersion());
    // Whole vectors are compared, so both directions must also list their entries in the same
    // order.
    EXPECT_EQ(back.characters.added, d.characters.removed);
    EXPECT_EQ(back.scripts.removed, d.scripts.added);
    EXPECT_EQ(back.colourFormats.removed, d.colourFormats.added);
    EXPECT_EQ(back.instances.removed, d.instances.added);
}

INSTANTIATE_TEST_SUITE_P(EachFact, FaceDifferencesCase, testing::ValuesIn(Cases));

TEST(FaceDifferences, TheSameFontAgrees)
{
    const Bytes font = test::BuildFontVersion(FontVersion());
    EXPECT_TRUE(Compare(font, font).Empty());
}

TEST(FaceDifferences, TablesAddedRemovedAndChanged)
{
    FontVersion before;
    before.moreTables = {{"kern", Bytes(8)}, {"post", Bytes(32)}};
    FontVersion after;
    after.moreTables = {{"GPOS", Bytes(10)}, {"post", Bytes(36)}};
    const FaceDifferences d = CompareVersions(before, after);
    // Tags sort by their bytes, capitals before small letters, so GPOS precedes kern. The indices
    // below depend on this order.
    EXPECT_EQ(TablesChanged(d), (std::vector<std::uint32_t>{sfnt::Tag("GPOS"), sfnt::Tag("kern"), sfnt::Tag("post")}));
    EXPECT_EQ(d.tables[0].before, std::nullopt);
    EXPECT_EQ(d.tables[1].after, std::nullopt);
    EXPECT_EQ(d.tables[2].before->length, 32u);
    EXPECT_EQ(d.tables[2].after->length, 36u);

    // A table of the same size whose bytes changed differs by its checksum.
    FontVersion heavier;
    // The weight class is a fixed 16-bit field of OS/2, so changing it leaves the table's length
    // alone.
    heavier.weightClass = 500;
    const FaceDifferences os2 = CompareVersions(FontVersion(), heavier);
    EXPECT_EQ(TablesChanged(os2), std::vector<std::uint32_t>{sfnt::Tag("OS/2")});
    EXPECT_NE(os2.tables[0].before->checksum, os2.tables[0].after->checksum);
}

TEST(FaceDifferences, DamagedLayoutAndVariationTablesGiveWhatLiesInThem)
{
    // A ScriptList declaring 65,535 scripts that all share one Script table
    // of 65,535 languages: the walk stays within the table's own records.
    Bytes gsub(10 + 2 + 6 + 4);
    // The header takes 10 bytes and the ScriptList starts at 10. Its script offset of 8 counts
    // from there, putting the Script table at 18 and its language count at 20.
    test::PutU16(gsub, 0, 1);
    test::PutU16(gsub, 4, 10);
    test::PutU16(gsub, 10, 0xFFFF);
    test::PutU32(gsub, 12, sfnt::Tag("latn"));
    test::PutU16(gsub, 16, 8); // the Script table right after the one record
    test::PutU16(gsub, 20, 0xFFFF);
    const LayoutTags tags = ReadLayoutTags(ByteReader(gsub));
    // A second script record would span bytes 18 to 24 of a table that ends at 22, so only the
    // first is read. No language record fits after the count either.
    EXPECT_EQ(tags.scripts, std::vector<std::uint32_t>{sfnt::Tag("latn")});
    EXPECT_TRUE(tags.languages.empty());

    // An fvar whose records are smaller than their fields reads no axis.
    Bytes fvar(16 + 20);
    test::PutU16(fvar, 4, 16);
    test::PutU16(fvar, 8, 1);
    test::PutU16(fvar, 10, 4); // axisSize
    EXPECT_TRUE(ReadVariationAxes(ByteReader(fvar)).axes.empty());
    // Instances too small for their coordinates are not read.
    test::PutU16(fvar, 10, 20);
    // Three instances of 2 bytes are declared, while one needs at least 8: two 16-bit fields and a
    // 4-byte coordinate for the single axis.
    test::PutU16(fvar, 12, 3);
    test::PutU16(fvar, 14, 2);
    const VariationAxes axes = ReadVariationAxes(ByteReader(fvar));
    // The axis record is all zeros but complete at 20 bytes, so it counts, and the unusable
    // instances do not cost the axis.
    EXPECT_EQ(axes.axes.size(), 1u);
    EXPECT_TRUE(axes.instances.empty());
}

} // namespace
} // namespace typeglass
