// The scripts, languages and features an OpenType layout table ('GSUB' or
// 'GPOS') declares in its ScriptList and FeatureList. Reading never reads
// outside the table and never fails: a damaged list gives what of it lies
// in the table. Its cost is bounded by the table's size however its
// offsets point: scripts that all name one long script table are walked
// only while the language records read stay within what the table holds.
#pragma once

#include "bytereader.h"
#include "bytesource.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace typeglass {

struct LayoutTags {
    std::vector<std::uint32_t> scripts; // sorted, each once
    // Each script's languages besides its default one, as (script,
    // language), sorted, each once.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> languages;
    std::vector<std::uint32_t> features; // sorted, each once
};

// The tags of one layout table.
LayoutTags ReadLayoutTags(const ByteReader &table);

// A record of a layout table's FeatureList: the feature's tag and where its
// Feature table begins, from the start of the layout table.
struct FeatureListEntry {
    std::uint32_t tag = 0;
    std::size_t feature = 0;
};

// The FeatureList's records that lie in the table, in its order.
std::vector<FeatureListEntry> ReadFeatureList(const ByteReader &table);

// The feature tags of the layout table of `length` bytes at `offset` in
// `font`, sorted, each once. Only the table's header and the FeatureList up
// to its last record are read (into `buffer`, reused from call to call), not
// the lookups that make up most of a table's bytes.
std::vector<std::uint32_t> ReadFeatureTags(ByteSource &font, std::uint64_t offset, std::uint32_t length,
                                           std::vector<std::uint8_t> &buffer);

// The tags of both, each once.
LayoutTags MergedLayoutTags(const LayoutTags &a, const LayoutTags &b);

} // namespace typeglass
