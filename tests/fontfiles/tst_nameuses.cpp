// What the variation, style and palette tables name by name ID, read from
// tables built here field by field, whole and cut short at every length.
#include "fontfiles/fontinfo.h"
#include "fontfiles/nameuses.h"
#include "fontfiles/sfnt.h"

#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace typeglass {
namespace {

using test::Bytes;

const std::uint32_t Wght = sfnt::Tag("wght");
const std::uint32_t Wdth = sfnt::Tag("wdth");

// One axis, wght, named 256; two instances named 257 and 258, the first
// with PostScript name 259, the second with none.
const Bytes Fvar = {
    0x00, 0x01, 0x00, 0x00,         //  0: version 1.0
    0x00, 0x10, 0x00, 0x02,         //  4: axesArrayOffset 16, reserved
    0x00, 0x01, 0x00, 0x14,         //  8: axisCount 1, axisSize 20
    0x00, 0x02, 0x00, 0x0A,         // 12: instanceCount 2, instanceSize 10 (with PostScript name ID)
    'w', 'g', 'h', 't',             // 16: axisTag
    0x00, 0x64, 0x00, 0x00,         // 20: minValue 100
    0x01, 0x90, 0x00, 0x00,         // 24: defaultValue 400
    0x03, 0x84, 0x00, 0x00,         // 28: maxValue 900
    0x00, 0x00, 0x01, 0x00,         // 32: flags, axisNameID 256
    0x01, 0x01, 0x00, 0x00,         // 36: subfamilyNameID 257, flags
    0x02, 0xBC, 0x00, 0x00,         // 40: coordinate 700
    0x01, 0x03,                     // 44: postScriptNameID 259
    0x01, 0x02, 0x00, 0x00,         // 46: subfamilyNameID 258, flags
    0x01, 0x90, 0x00, 0x00,         // 50: coordinate 400
    0xFF, 0xFF,                     // 54: postScriptNameID none
};

// Version 1.1: design axes wght (256) and wdth (260); a value of wght (261),
// one whose axis index names no axis (262), one of both axes (263); elided
// fallback name 264.
const Bytes Stat = {
    0x00, 0x01, 0x00, 0x01,         //  0: version 1.1
    0x00, 0x08, 0x00, 0x02,         //  4: designAxisSize 8, designAxisCount 2
    0x00, 0x00, 0x00, 0x14,         //  8: designAxesOffset 20
    0x00, 0x03,                     // 12: axisValueCount 3
    0x00, 0x00, 0x00, 0x24,         // 14: offsetToAxisValueOffsets 36
    0x01, 0x08,                     // 18: elidedFallbackNameID 264
    'w', 'g', 'h', 't', 0x01, 0x00, 0x00, 0x00, // 20: axis 0, name 256, ordering 0
    'w', 'd', 't', 'h', 0x01, 0x04, 0x00, 0x01, // 28: axis 1, name 260, ordering 1
    0x00, 0x06, 0x00, 0x12, 0x00, 0x1E,         // 36: offsets 6, 18, 30 from 36
    0x00, 0x01, 0x00, 0x00, 0x00, 0x00,         // 42: format 1, axisIndex 0, flags
    0x01, 0x05, 0x02, 0xBC, 0x00, 0x00,         // 48: valueNameID 261, value 700
    0x00, 0x01, 0x00, 0x07, 0x00, 0x00,         // 54: format 1, axisIndex 7 (no such axis), flags
    0x01, 0x06, 0x00, 0x00, 0x00, 0x00,         // 60: valueNameID 262, value 0
    0x00, 0x04, 0x00, 0x02, 0x00, 0x00,         // 66: format 4, axisCount 2, flags
    0x01, 0x07,                                 // 72: valueNameID 263
    0x00, 0x00, 0x02, 0xBC, 0x00, 0x00,         // 74: axis 0 at 700
    0x00, 0x01, 0x00, 0x64, 0x00, 0x00,         // 80: axis 1 at 100
};

// Version 1: two palettes labelled 270 and none, three entries labelled
// none, 271 and 272.
const Bytes Cpal = {
    0x00, 0x01, 0x00, 0x03,         //  0: version 1, numPaletteEntries 3
    0x00, 0x02, 0x00, 0x03,         //  4: numPalettes 2, numColorRecords 3
    0x00, 0x00, 0x00, 0x00,         //  8: colorRecordsArrayOffset (no colours read)
    0x00, 0x00, 0x00, 0x00,         // 12: colorRecordIndices 0, 0
    0x00, 0x00, 0x00, 0x00,         // 16: paletteTypesArrayOffset none
    0x00, 0x00, 0x00, 0x1C,         // 20: paletteLabelsArrayOffset 28
    0x00, 0x00, 0x00, 0x20,         // 24: paletteEntryLabelsArrayOffset 32
    0x01, 0x0E, 0xFF, 0xFF,         // 28: palette labels 270, none
    0xFF, 0xFF, 0x01, 0x0F, 0x01, 0x10, // 32: entry labels none, 271, 272
};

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
