// The characters a font maps, read from its 'cmap' table. Reading never
// fails and costs time in proportion to the table's real bytes: overlapping,
// unsorted or oversized segments and groups are clipped, not walked.
#pragma once

#include "bytereader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace typeglass {

class CharacterMap {
public:
    using Range = std::pair<char32_t, char32_t>; // first and last, inclusive

    CharacterMap() = default;
    // Takes ranges in any order, overlapping or not.
    explicit CharacterMap(std::vector<Range> ranges);

    bool Contains(char32_t codePoint) const;
    std::uint64_t Count() const;
    // Mapped characters from `first` to `last`.
    std::uint64_t CountIn(char32_t first, char32_t last) const;
    const std::vector<Range> &Ranges() const { return m_ranges; }

private:
    std::vector<Range> m_ranges; // sorted, disjoint, not adjacent
};

struct CharacterMapSubtable {
    std::uint16_t platformID = 0;
    std::uint16_t encodingID = 0;
    std::uint16_t format = 0;
};

struct CharacterMapReading {
    std::optional<CharacterMapSubtable> used; // the Unicode subtable read, if any
    CharacterMap map;
    bool damaged = false; // the subtable runs past the table
};

// The characters of `text` the map lacks, each once, in order of appearance.
std::u32string MissingCharacters(const CharacterMap &map, std::u32string_view text);
// Missing characters listed one a line, by the information text and JSON
// alike; the rest are counted, so that a long sample gives a short list.
constexpr std::size_t MaxListedMissingCharacters = 100;

// Reads the best Unicode subtable of a 'cmap' table: full repertoire before
// BMP, Windows before Unicode platform, symbol fonts last.
CharacterMapReading ReadCharacterMap(const ByteReader &cmap);

} // namespace typeglass
