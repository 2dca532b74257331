/*
 * Decodes the axes first and then the instances that lie directly behind them. Each declared count
 * is cut down to the records that fit in the remaining bytes, and this is what lets the record
 * readers dereference their results unchecked. The instances depend on the axes, whose number
 * fixes both where they start and how many coordinates each holds. When a check fails, the result
 * gathered up to then is returned.
 */
#include "variationaxes.h"

#include <algorithm>

namespace typeglass {

namespace {

namespace FvarHeader {
constexpr std::size_t axesArrayOffset = 4;
constexpr std::size_t axisCount = 8;
constexpr std::size_t axisSize = 10;
constexpr std::size_t instanceCount = 12;
constexpr std::size_t instanceSize = 14;
constexpr std::size_t size = 16;
} // namespace FvarHeader

namespace AxisRecord {
constexpr std::size_t axisTag = 0;
constexpr std::size_t minValue = 4;
constexpr std::size_t defaultValue = 8;
constexpr std::size_t maxValue = 12;
constexpr std::size_t axisNameID = 18;
constexpr std::size_t size = 20;
} // namespace AxisRecord

namespace InstanceRecord {
constexpr std::size_t subfamilyNameID = 0;
constexpr std::size_t coordinates = 4;
constexpr std::size_t coordinateSize = 4;
} // namespace InstanceRecord

// The four bytes at `at` must lie in the table. The bits are taken as two's complement, so
// 0xFFFF8000 becomes -32768, which is -0.5 in 16.16.
std::int32_t Fixed(const ByteReader &r, std::size_t at)
{
    return std::int32_t(*r.u32(at));
}

// How many records of `size` bytes from `at` on fit in the table, at most `declared`.
std::size_t Fitting(const ByteReader &fvar, std::size_t at, std::size_t size, std::size_t declared)
{
    // Both tests guard the line below: a zero size would divide by zero, and a start past the end
    // would wrap the subtraction. In a table of 100 bytes, 20-byte records from 16 on fit 4 times,
    // so a declared 6 becomes 4.
    if (size == 0 || at > fvar.size())
        return 0;
    return std::min(declared, (fvar.size() - at) / size);
}

// A full AxisRecord::size bytes must be present from `at` on.
FvarAxis AxisAt(const ByteReader &fvar, std::size_t at)
{
    return {*fvar.u32(at + AxisRecord::axisTag), Fixed(fvar, at + AxisRecord::minValue),
            Fixed(fvar, at + AxisRecord::defaultValue), Fixed(fvar, at + AxisRecord::maxValue),
            *fvar.u16(at + AxisRecord::axisNameID)};
}

// postScriptNameID is left as NoNameID here, because whether the record has one depends on its
// size; ReadVariationAxes fills it in.
FvarInstance InstanceAt(const ByteReader &fvar, std::size_t at, std::size_t axisCount)
{
    FvarInstance instance{*fvar.u16(at + InstanceRecord::subfamilyNameID), NoNameID, {}};
    for (std::size_t axis = 0; axis < axisCount; ++axis)
        instance.coordinates.push_back(
            Fixed(fvar, at + InstanceRecord::coordinates + axis * InstanceRecord::coordinateSize));
    return instance;
}

// The PostScript name ID follows the coordinates in records large enough for it.
std::uint16_t PostScriptNameID(const ByteReader &fvar, std::size_t at, std::size_t instanceSize, std::size_t axisCount)
{
    // With 2 axes the field starts at 12, so a record of 14 bytes holds the ID and one of 12 does
    // not.
    const std::size_t field = InstanceRecord::coordinates + axisCount * InstanceRecord::coordinateSize;
    return instanceSize >= field + 2 ? fvar.u16(at + field).value_or(NoNameID) : NoNameID;
}

} // namespace

VariationAxes ReadVariationAxes(const ByteReader &fvar)
{
    VariationAxes result;
    // From here on the 16 header bytes are known to exist, so the reads of header fields cannot
    // come back empty.
    if (fvar.size() < FvarHeader::size)
        return result;
    const std::size_t axesAt = *fvar.u16(FvarHeader::axesArrayOffset);
    const std::size_t axisSize = *fvar.u16(FvarHeader::axisSize);
    const std::size_t declaredAxes = *fvar.u16(FvarHeader::axisCount);
    // Records smaller than their fields would overlap: the table is damaged.
    if (axisSize < AxisRecord::size)
        return result;
    const std::size_t axisCount = Fitting(fvar, axesAt, axisSize, declaredAxes);
    // The step is the size the table declares, not AxisRecord::size, so extra bytes at the end of
    // larger records are skipped.
    for (std::size_t axis = 0; axis < axisCount; ++axis)
        result.axes.push_back(AxisAt(fvar, axesAt + axis * axisSize));
    // Instances follow the axes the table declares; without all of them
    // their coordinates cannot be told apart.
    const std::size_t instanceSize = *fvar.u16(FvarHeader::instanceSize);
    // The axes already read are kept on this return. Past it, instanceSize is at least 4 and large
    // enough for every coordinate InstanceAt reads.
    if (axisCount < declaredAxes || instanceSize < InstanceRecord::coordinates + axisCount * InstanceRecord::coordinateSize)
        return result;
    // axisCount equals declaredAxes here, so this is the true end of the axis array.
    const std::size_t instancesAt = axesAt + axisCount * axisSize;
    const std::size_t instanceCount = Fitting(fvar, instancesAt, instanceSize, *fvar.u16(FvarHeader::instanceCount));
    for (std::size_t instance = 0; instance < instanceCount; ++instance) {
        const std::size_t at = instancesAt + instance * instanceSize;
        result.instances.push_back(InstanceAt(fvar, at, axisCount));
        // The ID goes into the instance just appended, so this must follow the push_back.
        result.instances.back().postScriptNameID = PostScriptNameID(fvar, at, instanceSize, axisCount);
    }
    return result;
}

} // namespace typeglass
