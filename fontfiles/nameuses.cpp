/*
 * Gathers the name IDs that a font's tables refer to, along with who uses each one. Each table has
 * its own reader that returns a list of NameUse; SortedNameUses joins the lists, sorts them and
 * removes repeats. UsesOf depends on that order for its binary search. Within 'STAT' the axes are
 * read before the values, because a value names its axis by its place in the axis list.
 */
#include "nameuses.h"
#include "layouttags.h"
#include "variationaxes.h"

#include <algorithm>
#include <tuple>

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
// In format 4 these two bytes hold a count of axes, so StatValueUse does not look them up as an
// index.
constexpr std::size_t axisIndex = 2;
constexpr std::size_t valueNameID = 6;
constexpr std::uint16_t combinedFormat = 4;
} // namespace AxisValue

namespace CpalHeader {
constexpr std::size_t version = 0;
constexpr std::size_t numPaletteEntries = 2;
constexpr std::size_t numPalettes = 4;
// The array of 16-bit indices starts here, one for each palette, so the place of the version 1
// fields depends on the palette count.
constexpr std::size_t colorRecordIndices = 12;
// In version 1, after the indices: types, labels, entry labels.
constexpr std::size_t paletteLabelsAfterIndices = 4;
constexpr std::size_t paletteEntryLabelsAfterIndices = 8;
} // namespace CpalHeader

namespace StylisticSetParams {
constexpr std::size_t uiNameID = 2;
} // namespace StylisticSetParams

namespace CharacterVariantParams {
constexpr std::size_t featUiLabelNameId = 2;
constexpr std::size_t featUiTooltipTextNameId = 4;
constexpr std::size_t sampleTextNameId = 6;
constexpr std::size_t numNamedParameters = 8;
constexpr std::size_t firstParamUiLabelNameId = 10;
} // namespace CharacterVariantParams

// Also the step over the 'CPAL' colour record indices, which are 16-bit too.
constexpr std::size_t NameIDSize = 2;
// Parameters of one character variant named one by one: a variant claims
// up to 65,535 consecutive name IDs whatever its size.
constexpr std::size_t MostNamedParameters = 256;

// The design axes' tags, in order: what a value's axis index points to.
std::vector<std::uint32_t> StatAxisTags(const ByteReader &stat, std::vector<NameUse> &uses)
{
    std::vector<std::uint32_t> tags;
    const std::size_t size = stat.u16(StatHeader::designAxisSize).value_or(0);
    const std::size_t count = stat.u16(StatHeader::designAxisCount).value_or(0);
    // An offset of 0, or none, is no list: it would point at the header.
    const std::size_t at = stat.u32(StatHeader::designAxesOffset).value_or(0);
    // A record size below 8 could not hold the tag and name ID. A larger one is accepted, and the
    // loop steps by the declared size while reading only the fields known here.
    if (size < StatAxisRecord::size || at == 0)
        return tags;
    for (std::size_t axis = 0; axis < count && stat.fits(at + axis * size, StatAxisRecord::size); ++axis) {
        const std::size_t record = at + axis * size;
        // One tag is added for each record, with no gaps, so a position in `tags` equals the axis
        // index used by the values.
        tags.push_back(*stat.u32(record + StatAxisRecord::axisTag));
        uses.push_back({*stat.u16(record + StatAxisRecord::axisNameID), NameUser::StatAxis, tags.back(), 0});
    }
    return tags;
}

// Reads the axis value table at `at`, counted from the start of 'STAT'. The name ID lies at the
// same place in formats 1 to 4, so one read serves them all.
std::optional<NameUse> StatValueUse(const ByteReader &stat, std::size_t at, const std::vector<std::uint32_t> &tags)
{
    const auto format = stat.u16(at + AxisValue::format);
    const auto axisIndex = stat.u16(at + AxisValue::axisIndex);
    const auto nameID = stat.u16(at + AxisValue::valueNameID);
    if (!format || !axisIndex || !nameID)
        return std::nullopt;
    if (*format == AxisValue::combinedFormat)
        return NameUse{*nameID, NameUser::StatCombinedValue, 0, 0};
    // An axis index past the end of `tags` still keeps the name, with tag 0.
    return NameUse{*nameID, NameUser::StatValue, *axisIndex < tags.size() ? tags[*axisIndex] : 0, 0};
}

// A list of name IDs at `at`, `count` of them, NoNameID for none.
void AddLabels(const ByteReader &table, std::size_t at, std::size_t count, NameUser user, std::vector<NameUse> &uses)
{
    for (std::size_t i = 0; i < count; ++i) {
        const auto nameID = table.u16(at + i * NameIDSize);
        // The entries that follow lie further on still, so the first unreadable one ends the list.
        if (!nameID)
            return;
        // Entries without a name are skipped but still counted: 300, NoNameID, 301 give uses with
        // index 0 and 2, so the index remains the number of the palette or entry.
        if (*nameID != NoNameID)
            uses.push_back({*nameID, user, 0, std::uint32_t(i)});
    }
}

// A name ID field, when it is there and names something.
void AddNamed(const ByteReader &table, std::size_t at, NameUser user, std::uint32_t tag, std::vector<NameUse> &uses)
{
    const auto nameID = table.u16(at);
    // In these fields both 0 and NoNameID mean that there is no name.
    if (nameID && *nameID != NoNameID && *nameID != 0)
        uses.push_back({*nameID, user, tag, 0});
}

// `params` is where the parameters start in `layout`. Each field is read on its own, so a missing
// label does not hide the tooltip or the sample text.
void AddCharacterVariant(const ByteReader &layout, std::size_t params, std::uint32_t tag, std::vector<NameUse> &uses)
{
    AddNamed(layout, params + CharacterVariantParams::featUiLabelNameId, NameUser::FeatureName, tag, uses);
    AddNamed(layout, params + CharacterVariantParams::featUiTooltipTextNameId, NameUser::FeatureTooltip, tag, uses);
    AddNamed(layout, params + CharacterVariantParams::sampleTextNameId, NameUser::FeatureSampleText, tag, uses);
    const std::size_t count = layout.u16(params + CharacterVariantParams::numNamedParameters).value_or(0);
    const auto first = layout.u16(params + CharacterVariantParams::firstParamUiLabelNameId);
    if (!first || *first == 0)
        return;
    // The parameter labels are consecutive IDs: a first ID of 300 and a count of 3 give 300, 301
    // and 302 with index 0 to 2. The second test ends the run before it reaches NoNameID.
    for (std::size_t i = 0; i < std::min(count, MostNamedParameters) && *first + i < NoNameID; ++i)
        uses.push_back({std::uint16_t(*first + i), NameUser::FeatureParameter, tag, std::uint32_t(i)});
}

// Whether `tag` is "ss01" to "ss20" or "cv01" to "cv99" (`prefix` its first two letters).
bool IsNumbered(std::uint32_t tag, char first, char second)
{
    // The first letter sits in the highest byte: "ss07" is 0x73733037.
    const char c[4] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
    return c[0] == first && c[1] == second && c[2] >= '0' && c[2] <= '9' && c[3] >= '0' && c[3] <= '9';
}

void AddFeature(const ByteReader &layout, std::size_t feature, std::uint32_t tag, std::vector<NameUse> &uses)
{
    // A feature table begins with the offset of its parameters, counted from the feature table
    // itself; 0 means it has none.
    const std::size_t params = layout.u16(feature).value_or(0);
    if (params == 0)
        return;
    // The layout of the parameters depends on the tag, so those of other features are left unread.
    if (IsNumbered(tag, 's', 's'))
        AddNamed(layout, feature + params + StylisticSetParams::uiNameID, NameUser::FeatureName, tag, uses);
    else if (IsNumbered(tag, 'c', 'v'))
        AddCharacterVariant(layout, feature + params, tag, uses);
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
        // The index is the instance's place in `variations.instances`, which tells apart instances
        // that share a name ID.
        uses.push_back({instance.subfamilyNameID, NameUser::FvarInstance, 0, std::uint32_t(i)});
        if (instance.postScriptNameID != NoNameID)
            uses.push_back({instance.postScriptNameID, NameUser::FvarInstancePostScript, 0, std::uint32_t(i)});
    }
    return uses;
}

std::vector<NameUse> StatNameUses(const ByteReader &stat)
{
    std::vector<NameUse> uses;
    // Adds the axis uses to `uses` and also returns the tags that StatValueUse needs below.
    const std::vector<std::uint32_t> tags = StatAxisTags(stat, uses);
    const std::size_t offsets = stat.u32(StatHeader::offsetToAxisValueOffsets).value_or(0);
    const std::size_t count = stat.u16(StatHeader::axisValueCount).value_or(0);
    // An offset of 0 is no list: it would point at the header.
    for (std::size_t i = 0; offsets != 0 && i < count; ++i) {
        // Each entry counts from the start of this offset array, not from the table: with the
        // array at 40, an entry of 12 puts the value at 52.
        const auto offset = stat.u16(offsets + i * 2);
        if (!offset)
            break;
        // A value that cannot be read is skipped and the loop goes on, whereas a missing offset
        // ends it.
        if (const auto use = StatValueUse(stat, offsets + *offset, tags))
            uses.push_back(*use);
    }
    // A version 1.0 header ends before this field, so the bytes there would belong to something
    // else.
    if (stat.u16(StatHeader::minorVersion).value_or(0) >= 1) {
        if (const auto fallback = stat.u16(StatHeader::elidedFallbackNameID))
            uses.push_back({*fallback, NameUser::StatElidedFallback, 0, 0});
    }
    return uses;
}

std::vector<NameUse> CpalNameUses(const ByteReader &cpal)
{
    std::vector<NameUse> uses;
    // Version 0 has no label offsets, so whatever follows its indices must not be read as such.
    if (cpal.u16(CpalHeader::version).value_or(0) < 1)
        return uses;
    const std::size_t palettes = cpal.u16(CpalHeader::numPalettes).value_or(0);
    const std::size_t entries = cpal.u16(CpalHeader::numPaletteEntries).value_or(0);
    // Example: 3 palettes take 6 bytes of indices, so this is 18, and the two label offsets are
    // read at 22 and 26.
    const std::size_t afterIndices = CpalHeader::colorRecordIndices + palettes * NameIDSize;
    // Offsets of 0 say the font gives no labels.
    const std::size_t labels = cpal.u32(afterIndices + CpalHeader::paletteLabelsAfterIndices).value_or(0);
    const std::size_t entryLabels = cpal.u32(afterIndices + CpalHeader::paletteEntryLabelsAfterIndices).value_or(0);
    if (labels != 0)
        AddLabels(cpal, labels, palettes, NameUser::CpalPalette, uses);
    // Entry labels are shared by all palettes, so their number is the entries of one palette, not
    // the palettes.
    if (entryLabels != 0)
        AddLabels(cpal, entryLabels, entries, NameUser::CpalEntry, uses);
    return uses;
}

std::vector<NameUse> LayoutNameUses(const ByteReader &layout)
{
    std::vector<NameUse> uses;
    // `entry.feature` is used as the position of the feature table within `layout`.
    for (const FeatureListEntry &entry : ReadFeatureList(layout))
        AddFeature(layout, entry.feature, entry.tag, uses);
    return uses;
}

std::vector<NameUse> SortedNameUses(const NamingTableBytes &tables)
{
    std::vector<NameUse> uses = FvarNameUses(tables.fvar);
    // The braced list lives until the loop ends, so `more` stays valid while its elements are
    // copied.
    for (const std::vector<NameUse> &more : {StatNameUses(tables.stat), CpalNameUses(tables.cpal), LayoutNameUses(tables.gsub),
                                             LayoutNameUses(tables.gpos)})
        uses.insert(uses.end(), more.begin(), more.end());
    // The key holds all four fields of NameUse, so equal uses end up side by side, which unique
    // needs to find them. The name ID comes first for the sake of UsesOf.
    std::ranges::sort(uses, {}, [](const NameUse &use) { return std::tuple(use.nameID, use.user, use.tag, use.index); });
    // A feature listed for several scripts names its names once.
    const auto repeated = std::ranges::unique(uses);
    // unique only moves the repeats to the end; this removes them.
    uses.erase(repeated.begin(), repeated.end());
    return uses;
}

std::span<const NameUse> UsesOf(std::span<const NameUse> sorted, std::uint16_t nameID)
{
    // `sorted` must be in name ID order, as SortedNameUses returns it. An ID with no uses gives an
    // empty span. The result points into the caller's storage and is valid only as long as that
    // is.
    const auto [first, last] = std::ranges::equal_range(sorted, nameID, {}, &NameUse::nameID);
    return {first, last};
}

} // namespace typeglass
