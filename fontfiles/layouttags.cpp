#include "layouttags.h"

#include <algorithm>

namespace typeglass {

namespace {

// The common header of 'GSUB' and 'GPOS': offsets from the table's start.
namespace LayoutHeader {
constexpr std::size_t scriptListOffset = 4;
constexpr std::size_t featureListOffset = 6;
constexpr std::size_t size = 10;
} // namespace LayoutHeader

// ScriptList, Script and FeatureList each hold a count and then records of
// a tag and an offset; a Script table's records follow its default LangSys
// offset.
constexpr std::size_t TaggedRecordSize = 6;
// How much of a layout table's start a first read of its features takes:
// real fonts put the FeatureList's records in the first few hundred bytes.
constexpr std::size_t FirstLayoutRead = 1024;
namespace ScriptTable {
constexpr std::size_t langSysCount = 2;
constexpr std::size_t langSysRecords = 4;
} // namespace ScriptTable

template<typename T>
void SortUnique(std::vector<T> &values)
{
    std::ranges::sort(values);
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

// The list at `offset` in the table: its count and the records that lie in it.
struct TaggedList {
    ByteReader bytes;
    std::size_t first = 0; // where its records begin
    std::size_t count = 0; // records that fit
};

TaggedList ListAt(const ByteReader &table, std::size_t offset, std::size_t countAt, std::size_t recordsAt)
{
    TaggedList list{ByteReader(table.clipped(offset, table.size())), recordsAt, 0};
    const std::size_t declared = list.bytes.u16(countAt).value_or(0);
    const std::size_t room = list.bytes.size() < recordsAt ? 0 : (list.bytes.size() - recordsAt) / TaggedRecordSize;
    list.count = std::min(declared, room);
    return list;
}

std::uint32_t TagAt(const TaggedList &list, std::size_t index)
{
    return *list.bytes.u32(list.first + index * TaggedRecordSize);
}

std::uint16_t OffsetAt(const TaggedList &list, std::size_t index)
{
    return *list.bytes.u16(list.first + index * TaggedRecordSize + 4);
}

void ReadScripts(const ByteReader &table, LayoutTags &tags)
{
    const auto at = table.u16(LayoutHeader::scriptListOffset);
    if (!at || *at == 0)
        return;
    const TaggedList scripts = ListAt(table, *at, 0, 2);
    // Distinct language records take their own bytes: more than the table
    // holds means the scripts share them, and they are read once.
    std::size_t languagesLeft = table.size() / TaggedRecordSize;
    for (std::size_t index = 0; index < scripts.count; ++index) {
        const std::uint32_t script = TagAt(scripts, index);
        tags.scripts.push_back(script);
        const TaggedList languages =
            ListAt(scripts.bytes, OffsetAt(scripts, index), ScriptTable::langSysCount, ScriptTable::langSysRecords);
        const std::size_t read = std::min(languages.count, languagesLeft);
        languagesLeft -= read;
        for (std::size_t language = 0; language < read; ++language)
            tags.languages.emplace_back(script, TagAt(languages, language));
    }
}

void ReadFeatures(const ByteReader &table, LayoutTags &tags)
{
    for (const FeatureListEntry &entry : ReadFeatureList(table))
        tags.features.push_back(entry.tag);
}

void Tidy(LayoutTags &tags)
{
    SortUnique(tags.scripts);
    SortUnique(tags.languages);
    SortUnique(tags.features);
}

template<typename T>
void Append(std::vector<T> &to, const std::vector<T> &from)
{
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace

LayoutTags ReadLayoutTags(const ByteReader &table)
{
    LayoutTags tags;
    if (table.size() < LayoutHeader::size)
        return tags;
    ReadScripts(table, tags);
    ReadFeatures(table, tags);
    Tidy(tags);
    return tags;
}

std::vector<FeatureListEntry> ReadFeatureList(const ByteReader &table)
{
    std::vector<FeatureListEntry> entries;
    const auto at = table.u16(LayoutHeader::featureListOffset);
    if (!at || *at == 0)
        return entries;
    const TaggedList features = ListAt(table, *at, 0, 2);
    for (std::size_t index = 0; index < features.count; ++index)
        entries.push_back({TagAt(features, index), std::size_t(*at) + OffsetAt(features, index)});
    return entries;
}

std::vector<std::uint32_t> ReadFeatureTags(ByteSource &font, std::uint64_t offset, std::uint32_t length,
                                           std::vector<std::uint8_t> &buffer)
{
    // The table's start is read once, never past the table's length: it
    // mostly holds the header, the FeatureList and its records, and is
    // read on only as far as a list lying further needs.
    const auto readStart = [&](std::size_t size) {
        buffer.resize(std::min<std::size_t>(size, length));
        buffer.resize(font.ReadAt(offset, buffer));
        return ByteReader(buffer);
    };
    const auto readAtLeast = [&](std::size_t size) { return buffer.size() >= size ? ByteReader(buffer) : readStart(size); };
    const auto at = readStart(FirstLayoutRead).u16(LayoutHeader::featureListOffset);
    if (!at || *at == 0)
        return {};
    const auto count = readAtLeast(std::size_t(*at) + 2).u16(*at);
    if (!count)
        return {};
    LayoutTags tags;
    ReadFeatures(readAtLeast(std::size_t(*at) + 2 + std::size_t(*count) * TaggedRecordSize), tags);
    SortUnique(tags.features);
    return tags.features;
}

LayoutTags MergedLayoutTags(const LayoutTags &a, const LayoutTags &b)
{
    LayoutTags merged = a;
    Append(merged.scripts, b.scripts);
    Append(merged.languages, b.languages);
    Append(merged.features, b.features);
    Tidy(merged);
    return merged;
}

} // namespace typeglass
