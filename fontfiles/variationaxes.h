// The axes and named instances of a variable font's 'fvar' table. Reading
// never reads outside the table and never fails: a table too short or with
// records too small for their fields gives what of it could be read, or
// nothing. Every value read lies in bytes of its own, so the cost is the
// table's size.
#pragma once

#include "bytereader.h"

#include <cstdint>
#include <vector>

namespace typeglass {

// A name ID field that names nothing.
constexpr std::uint16_t NoNameID = 0xFFFF;

struct FvarAxis {
    std::uint32_t tag = 0;
    std::int32_t minValue = 0; // 16.16 fixed point, as are the two below
    std::int32_t defaultValue = 0;
    std::int32_t maxValue = 0;
    std::uint16_t axisNameID = 0;

    bool operator==(const FvarAxis &) const = default;
};

struct FvarInstance {
    std::uint16_t subfamilyNameID = 0;
    std::uint16_t postScriptNameID = NoNameID; // NoNameID where the record gives none
    std::vector<std::int32_t> coordinates; // 16.16 fixed point, one for each axis in order
};

struct VariationAxes {
    std::vector<FvarAxis> axes;
    std::vector<FvarInstance> instances;
};

VariationAxes ReadVariationAxes(const ByteReader &fvar);

} // namespace typeglass
