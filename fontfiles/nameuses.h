// What a face's own tables name by name ID: the axes and named instances of
// 'fvar', the design axes and axis values of 'STAT', the palettes and
// palette entries of 'CPAL', the stylistic sets and character variants of
// 'GSUB' and 'GPOS'. Reading never reads outside a table and never
// fails: a table too short for a field gives what of it could be read, or
// nothing. Every use read lies in bytes of its own, so the cost is the
// tables' size.
#pragma once

#include "bytereader.h"

#include <cstdint>
#include <span>
#include <vector>

namespace typeglass {

enum class NameUser {
    FvarAxis,               // the name of axis `tag`
    FvarInstance,           // the subfamily name of instance `index`
    FvarInstancePostScript, // the PostScript name of instance `index`
    StatAxis,               // the name of design axis `tag`
    StatValue,              // the name of a value of axis `tag`; 0 when the index names no axis
    StatCombinedValue,      // the name of a value on several axes at once
    StatElidedFallback,     // the name of the style when every value is elided
    CpalPalette,            // the label of palette `index`
    CpalEntry,              // the label of palette entry `index`
    FeatureName,            // the name of layout feature `tag` (a stylistic set or character variant)
    FeatureTooltip,         // the tooltip of character variant `tag`
    FeatureSampleText,      // the sample text of character variant `tag`
    FeatureParameter,       // the label of parameter `index` of character variant `tag`
};

struct NameUse {
    std::uint16_t nameID = 0;
    NameUser user = NameUser::FvarAxis;
    std::uint32_t tag = 0;   // the axis or feature, where the user is one
    std::uint32_t index = 0; // the instance, palette or entry, from 0

    bool operator==(const NameUse &) const = default;
};

std::vector<NameUse> FvarNameUses(const ByteReader &fvar);
std::vector<NameUse> StatNameUses(const ByteReader &stat);
std::vector<NameUse> CpalNameUses(const ByteReader &cpal);
// Of a 'GSUB' or 'GPOS' table.
std::vector<NameUse> LayoutNameUses(const ByteReader &layout);

struct NamingTableBytes {
    ByteReader fvar, stat, cpal, gsub, gpos;
};

// Every use of the tables, each once, sorted by name ID, then by user (in
// the order above) and place.
std::vector<NameUse> SortedNameUses(const NamingTableBytes &tables);

// The uses of `nameID` in `sorted`.
std::span<const NameUse> UsesOf(std::span<const NameUse> sorted, std::uint16_t nameID);

} // namespace typeglass
