#include "nameuses.h"
#include "variationaxes.h"

#include <algorithm>

namespace typeglass {

namespace {

namespace StatHeader {
constexpr std::size_t minorVersion = 2;
constexpr std::size_t designAxisSize = 4;
constexpr std::size_t designAxisCount = 6;
constexpr std::size_t designAxesOffset = 8;
constexpr std::size_t axisValueCount = 12;
constexpr std::size_t offsetToAxisValueOffsets = 14;
constexpr std::size_t elidedFallbackNameID = 18; // from version 1.1 on
} // namespace StatHeader

namespace StatAxisRecord {
constexpr std::size_t axisTag = 0;
constexpr std::size_t axisNameID = 4;
constexpr std::size_t size = 8;
} // namespace StatAxisRecord

// Formats 1 to 3 give one axis index; format 4 gives records of its own.
namespace AxisValue {
constexpr std::size_t format = 0;
constexpr std::size_t axisIndex = 2;
constexpr std::size_t valueNameID = 6;
constexpr std::uint16_t combinedFormat = 4;
} // namespace AxisValue

namespace CpalHeader {
constexpr std::size_t version = 0;
constexpr std::size_t numPaletteEntries = 2;
constexpr std::size_t numPalettes = 4;
constexpr std::size_t colorRecordIndices = 12;
// In version 1, after the indices: types, labels, entry labels.
constexpr std::size_t paletteLabelsAfterIndices = 4;
constexpr std::size_t paletteEntryLabelsAfterIndices = 8;
} // namespace CpalHeader

constexpr std::size_t NameIDSize = 2;

// The design axes' tags, in order: what a value's axis index points to.
std::vector<std::uint32_t> StatAxisTags(const ByteReader &stat, std::vector<NameUse> &uses)
{
    std::vector<std::uint32_t> tags;
    const std::size_t size = stat.u16(StatHeader::designAxisSize).value_or(0);
    const std::size_t count = stat.u16(StatHeader::designAxisCount).value_or(0);
    // An offset of 0, or none, is no list: it would point at the header.
    const std::size_t at = stat.u32(StatHeader::designAxesOffset).value_or(0);
    if (size < StatAxisRecord::size || at == 0)
        return tags;
    for (std::size_t axis = 0; axis < count && stat.fits(at + axis * size, StatAxisRecord::size); ++axis) {
        const std::size_t record = at + axis * size;
        tags.push_back(*stat.u32(record + StatAxisRecord::axisTag));
        uses.push_back({*stat.u16(record + StatAxisRecord::axisNameID), NameUser::StatAxis, tags.back(), 0});
    }
    return tags;
}

std::optional<NameUse> StatValueUse(const ByteReader &stat, std::size_t at, const std::vector<std::uint32_t> &tags)
{
    const auto format = stat.u16(at + AxisValue::format);
    const auto axisIndex = stat.u16(at + AxisValue::axisIndex);
    const auto nameID = stat.u16(at + AxisValue::valueNameID);
    if (!format || !axisIndex || !nameID)
        return std::nullopt;
    if (*format == AxisValue::combinedFormat)
        return NameUse{*nameID, NameUser::StatCombinedValue, 0, 0};
    return NameUse{*nameID, NameUser::StatValue, *axisIndex < tags.size() ? tags[*axisIndex] : 0, 0};
}

// A list of name IDs at `at`, `count` of them, NoNameID for none.
void AddLabels(const ByteReader &table, std::size_t at, std::size_t count, NameUser user, std::vector<NameUse> &uses)
{
    for (std::size_t i = 0; i < count; ++i) {
        const auto nameID = table.u16(at + i * NameIDSize);
        if (!nameID)
            return;
        if (*nameID != NoNameID)
            uses.push_back({*nameID, user, 0, std::uint32_t(i)});
    }
}

} // namespace

std::vector<NameUse> FvarNameUses(const ByteReader &fvar)
{
    const VariationAxes variations = ReadVariationAxes(fvar);
    std::vector<NameUse> uses;
    for (const FvarAxis &axis : variations.axes)
        uses.push_back({axis.axisNameID, NameUser::FvarAxis, axis.tag, 0});
    for (std::size_t i = 0; i < variations.instances.size(); ++i) {
        const FvarInstance &instance = variations.instances[i];
        uses.push_back({instance.subfamilyNameID, NameUser::FvarInstance, 0, std::uint32_t(i)});
        if (instance.postScriptNameID != NoNameID)
            uses.push_back({instance.postScriptNameID, NameUser::FvarInstancePostScript, 0, std::uint32_t(i)});
    }
    return uses;
}

std::vector<NameUse> StatNameUses(const ByteReader &stat)
{
    std::vector<NameUse> uses;
    const std::vector<std::uint32_t> tags = StatAxisTags(stat, uses);
    const std::size_t offsets = stat.u32(StatHeader::offsetToAxisValueOffsets).value_or(0);
    const std::size_t count = stat.u16(StatHeader::axisValueCount).value_or(0);
    // An offset of 0 is no list: it would point at the header.
    for (std::size_t i = 0; offsets != 0 && i < count; ++i) {
        const auto offset = stat.u16(offsets + i * 2);
        if (!offset)
            break;
        if (const auto use = StatValueUse(stat, offsets + *offset, tags))
            uses.push_back(*use);
    }
    if (stat.u16(StatHeader::minorVersion).value_or(0) >= 1) {
        if (const auto fallback = stat.u16(StatHeader::elidedFallbackNameID))
            uses.push_back({*fallback, NameUser::StatElidedFallback, 0, 0});
    }
    return uses;
}

std::vector<NameUse> CpalNameUses(const ByteReader &cpal)
{
    std::vector<NameUse> uses;
    if (cpal.u16(CpalHeader::version).value_or(0) < 1)
        return uses;
    const std::size_t palettes = cpal.u16(CpalHeader::numPalettes).value_or(0);
    const std::size_t entries = cpal.u16(CpalHeader::numPaletteEntries).value_or(0);
    const std::size_t afterIndices = CpalHeader::colorRecordIndices + palettes * NameIDSize;
    // Offsets of 0 say the font gives no labels.
    const std::size_t labels = cpal.u32(afterIndices + CpalHeader::paletteLabelsAfterIndices).value_or(0);
    const std::size_t entryLabels = cpal.u32(afterIndices + CpalHeader::paletteEntryLabelsAfterIndices).value_or(0);
    if (labels != 0)
        AddLabels(cpal, labels, palettes, NameUser::CpalPalette, uses);
    if (entryLabels != 0)
        AddLabels(cpal, entryLabels, entries, NameUser::CpalEntry, uses);
    return uses;
}

std::vector<NameUse> SortedNameUses(const ByteReader &fvar, const ByteReader &stat, const ByteReader &cpal)
{
    std::vector<NameUse> uses = FvarNameUses(fvar);
    for (const NameUse &use : StatNameUses(stat))
        uses.push_back(use);
    for (const NameUse &use : CpalNameUses(cpal))
        uses.push_back(use);
    std::ranges::stable_sort(uses, {}, &NameUse::nameID);
    return uses;
}

std::span<const NameUse> UsesOf(std::span<const NameUse> sorted, std::uint16_t nameID)
{
    const auto [first, last] = std::ranges::equal_range(sorted, nameID, {}, &NameUse::nameID);
    return {first, last};
}

} // namespace typeglass
