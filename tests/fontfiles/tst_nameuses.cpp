// What the variation, style and palette tables name by name ID, read from
// tables built here field by field, whole and cut short at every length.
#include "fontfiles/fontinfo.h"
#include "fontfiles/nameuses.h"
#include "fontfiles/sfnt.h"

#include "tests/support/craftedfonts.h"
#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace typeglass {
namespace {

using test::Bytes;

const std::uint32_t Wght = sfnt::Tag("wght");
const std::uint32_t Wdth = sfnt::Tag("wdth");

const test::NamingTables Tables = test::TablesThatNameNames();
const Bytes &Fvar = Tables.fvar;
const Bytes &Stat = Tables.stat;
const Bytes &Cpal = Tables.cpal;

TEST(NameUses, TheTablesSayWhatEachNameIDNames)
{
    ASSERT_EQ(Fvar.size(), 56u);
    ASSERT_EQ(Stat.size(), 86u);
    ASSERT_EQ(Cpal.size(), 38u);
    EXPECT_EQ(FvarNameUses(ByteReader(Fvar)), (std::vector<NameUse>{
        {256, NameUser::FvarAxis, Wght, 0},
        {257, NameUser::FvarInstance, 0, 0},
        {259, NameUser::FvarInstancePostScript, 0, 0},
        {258, NameUser::FvarInstance, 0, 1},
    }));
    EXPECT_EQ(StatNameUses(ByteReader(Stat)), (std::vector<NameUse>{
        {256, NameUser::StatAxis, Wght, 0},
        {260, NameUser::StatAxis, Wdth, 0},
        {261, NameUser::StatValue, Wght, 0},
        {262, NameUser::StatValue, 0, 0},
        {263, NameUser::StatCombinedValue, 0, 0},
        {264, NameUser::StatElidedFallback, 0, 0},
    }));
    EXPECT_EQ(CpalNameUses(ByteReader(Cpal)), (std::vector<NameUse>{
        {270, NameUser::CpalPalette, 0, 0},
        {271, NameUser::CpalEntry, 0, 1},
        {272, NameUser::CpalEntry, 0, 2},
    }));

    const std::vector<NameUse> sorted = SortedNameUses({ByteReader(Fvar), ByteReader(Stat), ByteReader(Cpal), {}, {}});
    EXPECT_TRUE(std::ranges::is_sorted(sorted, {}, &NameUse::nameID));
    const std::span<const NameUse> weight = UsesOf(sorted, 256);
    EXPECT_EQ(std::vector<NameUse>(weight.begin(), weight.end()),
              (std::vector<NameUse>{{256, NameUser::FvarAxis, Wght, 0}, {256, NameUser::StatAxis, Wght, 0}}));
    EXPECT_TRUE(UsesOf(sorted, 300).empty());
}

// A layout table's stylistic set and character variant name their names;
// a feature listed twice names them once, other features name none.
const Bytes Gsub = {
    0x00, 0x01, 0x00, 0x00,                     //  0: version 1.0
    0x00, 0x00, 0x00, 0x0A, 0x00, 0x00,         //  4: scriptList none, featureList 10, lookupList none
    0x00, 0x04,                                 // 10: featureCount 4
    's', 's', '0', '1', 0x00, 0x1A,             // 12: ss01, feature at 26 from the list
    'c', 'v', '0', '1', 0x00, 0x22,             // 18: cv01 at 34
    's', 's', '0', '1', 0x00, 0x1A,             // 24: ss01 again, the same feature
    'l', 'i', 'g', 'a', 0x00, 0x1A,             // 30: liga, whose parameters name nothing
    0x00, 0x04, 0x00, 0x00,                     // 36: ss01: params at 4, no lookups
    0x00, 0x00, 0x01, 0x2C,                     // 40: version 0, UINameID 300
    0x00, 0x04, 0x00, 0x00,                     // 44: cv01: params at 4, no lookups
    0x00, 0x00, 0x01, 0x2D, 0xFF, 0xFF,         // 48: format 0, label 301, tooltip none
    0x01, 0x2E, 0x00, 0x02, 0x01, 0x2F,         // 54: sample text 302, 2 parameters from 303
};

TEST(NameUses, LayoutFeaturesNameTheirNames)
{
    const std::uint32_t ss01 = sfnt::Tag("ss01");
    const std::uint32_t cv01 = sfnt::Tag("cv01");
    EXPECT_EQ(SortedNameUses({{}, {}, {}, ByteReader(Gsub), {}}), (std::vector<NameUse>{
        {300, NameUser::FeatureName, ss01, 0},
        {301, NameUser::FeatureName, cv01, 0},
        {302, NameUser::FeatureSampleText, cv01, 0},
        {303, NameUser::FeatureParameter, cv01, 0},
        {304, NameUser::FeatureParameter, cv01, 1},
    }));
}

// A table cut short gives some of the uses of the whole one and reads none
// of the bytes after it (the sanitizer sees to that); version 0 palettes
// and version 1.0 styles have no labels and no fallback name.
TEST(NameUses, TablesCutShortGiveWhatTheyHold)
{
    using Read = std::vector<NameUse> (*)(const ByteReader &);
    for (const auto &[whole, read] : {std::pair<const Bytes &, Read>{Fvar, FvarNameUses}, {Stat, StatNameUses}, {Cpal, CpalNameUses}, {Gsub, LayoutNameUses}}) {
        const std::vector<NameUse> all = read(ByteReader(whole));
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
            for (const NameUse &use : read(ByteReader(cut)))
                EXPECT_NE(std::ranges::find(all, use), all.end()) << "cut to " << length;
        }
    }
    Bytes paletteVersion0 = Cpal;
    paletteVersion0[1] = 0;
    EXPECT_TRUE(CpalNameUses(ByteReader(paletteVersion0)).empty());
    Bytes styleVersion10 = Stat;
    styleVersion10[3] = 0;
    EXPECT_EQ(StatNameUses(ByteReader(styleVersion10)).size(), 5u);
}

// The font's information carries the uses of its tables.
TEST(NameUses, FontInfoHoldsThem)
{
    const Bytes font = test::BuildSfnt({{"fvar", Fvar}, {"STAT", Stat}, {"CPAL", Cpal}});
    const FontInfo info = ReadFontInfo(font);
    EXPECT_EQ(info.nameUses, SortedNameUses({ByteReader(Fvar), ByteReader(Stat), ByteReader(Cpal), {}, {}}));
    EXPECT_EQ(info.nameUses.size(), 13u);
}

} // namespace
} // namespace typeglass
