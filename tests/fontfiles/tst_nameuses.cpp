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

    const std::vector<NameUse> sorted = SortedNameUses(ByteReader(Fvar), ByteReader(Stat), ByteReader(Cpal));
    EXPECT_TRUE(std::ranges::is_sorted(sorted, {}, &NameUse::nameID));
    const std::span<const NameUse> weight = UsesOf(sorted, 256);
    EXPECT_EQ(std::vector<NameUse>(weight.begin(), weight.end()),
              (std::vector<NameUse>{{256, NameUser::FvarAxis, Wght, 0}, {256, NameUser::StatAxis, Wght, 0}}));
    EXPECT_TRUE(UsesOf(sorted, 300).empty());
}

// A table cut short gives some of the uses of the whole one and reads none
// of the bytes after it (the sanitizer sees to that); version 0 palettes
// and version 1.0 styles have no labels and no fallback name.
TEST(NameUses, TablesCutShortGiveWhatTheyHold)
{
    using Read = std::vector<NameUse> (*)(const ByteReader &);
    for (const auto &[whole, read] : {std::pair<const Bytes &, Read>{Fvar, FvarNameUses}, {Stat, StatNameUses}, {Cpal, CpalNameUses}}) {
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
    EXPECT_EQ(info.nameUses, SortedNameUses(ByteReader(Fvar), ByteReader(Stat), ByteReader(Cpal)));
    EXPECT_EQ(info.nameUses.size(), 13u);
}

} // namespace
} // namespace typeglass
