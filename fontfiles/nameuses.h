// What a face's own tables name by name ID: the axes and named instances of
// 'fvar', the design axes and axis values of 'STAT', the palettes and
// palette entries of 'CPAL'. Reading never reads outside a table and never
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
};

struct NameUse {
    std::uint16_t nameID = 0;
    NameUser user = NameUser::FvarAxis;
    std::uint32_t tag = 0;   // the axis, where the user is one
    std::uint32_t index = 0; // the instance, palette or entry, from 0

    bool operator==(const NameUse &) const = default;
};

std::vector<NameUse> FvarNameUses(const ByteReader &fvar);
std::vector<NameUse> StatNameUses(const ByteReader &stat);
std::vector<NameUse> CpalNameUses(const ByteReader &cpal);

// Every use of the three tables, sorted by name ID, in table order within one.
std::vector<NameUse> SortedNameUses(const ByteReader &fvar, const ByteReader &stat, const ByteReader &cpal);

// The uses of `nameID` in `sorted`.
std::span<const NameUse> UsesOf(std::span<const NameUse> sorted, std::uint16_t nameID);

} // namespace typeglass
