/*
 * Turns the bytes of a 'cmap' table into sorted character ranges and answers which characters
 * those ranges hold. ReadCharacterMap picks one subtable and passes it through ReadSubtable to the
 * reader of its format, which reports mapped characters to a RangeCollector. The collector joins
 * what arrives in order, and the CharacterMap constructor sorts and merges the rest. Contains and
 * CountIn search by halves, so they depend on that merged state. A reader that runs out of bytes
 * yields false but leaves what it collected, which is how a damaged font still gets a map.
 */
#include "charactermap.h"

#include "namestring.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace typeglass {

namespace {

constexpr char32_t LastCodePoint = 0x10FFFF;

namespace CmapHeader {
constexpr std::size_t numTables = 2;
constexpr std::size_t size = 4;
} // namespace CmapHeader

struct EncodingRecord {
    std::uint16_t platformID;
    std::uint16_t encodingID;
    std::uint32_t offset;
    static constexpr std::size_t size = 8;
};

// Subtables by preference, as platform and encoding; the first present in a
// readable format wins: Windows full repertoire, Unicode full repertoire (6
// and 4), Windows BMP, Unicode BMP and its older versions, Windows symbol.
constexpr std::array<std::pair<std::uint16_t, std::uint16_t>, 9> PreferredEncodings = {{
    {PlatformID::Windows, 10}, {PlatformID::Unicode, 6}, {PlatformID::Unicode, 4}, {PlatformID::Windows, 1},
    {PlatformID::Unicode, 3}, {PlatformID::Unicode, 2}, {PlatformID::Unicode, 1}, {PlatformID::Unicode, 0},
    {PlatformID::Windows, 0},
}};

class RangeCollector {
public:
    void add(char32_t first, char32_t last)
    {
        // A reversed range is dropped and one that starts past Unicode too, while one that merely
        // ends past it is cut: 0x10FFF0 to 0xFFFFFFFF becomes 0x10FFF0 to 0x10FFFF. The cut also
        // keeps the `second + 1` below from wrapping to zero.
        if (first > LastCodePoint || first > last)
            return;
        last = std::min(last, LastCodePoint);
        // Subtables list characters in order, most of them one by one or in
        // runs that meet: those join the range before them at once.
        if (!m_ranges.empty() && first >= m_ranges.back().first && first <= m_ranges.back().second + 1) {
            // The larger end is kept because the new range may lie inside the last one: 12 to 15
            // added to 10 to 20 must not shorten it.
            m_ranges.back().second = std::max(m_ranges.back().second, last);
            return;
        }
        // A range that starts before the last one also lands here, out of order; the CharacterMap
        // constructor sorts it in.
        m_ranges.emplace_back(first, last);
    }
    // Empties the collector, so it is called once, after the subtable is read.
    CharacterMap take() { return CharacterMap(std::move(m_ranges)); }

private:
    std::vector<CharacterMap::Range> m_ranges;
};

// Format 0: 256 one-byte glyph indices.
bool ReadFormat0(const ByteReader &sub, RangeCollector &out)
{
    for (std::size_t code = 0; code < 256; ++code) {
        const auto glyph = sub.u8(6 + code);
        if (!glyph)
            return false;
        // Glyph 0 is the missing glyph, so a code that leads to it counts as unmapped.
        if (*glyph)
            out.add(char32_t(code), char32_t(code));
    }
    return true;
}

// Format 4: segments of the BMP.
bool ReadFormat4(const ByteReader &sub, RangeCollector &out)
{
    const auto segCountX2 = sub.u16(6);
    if (!segCountX2)
        return false;
    const std::size_t segCount = *segCountX2 / 2;
    const std::size_t endCodes = 14;
    // The extra 2 steps over the padding word between the two arrays. With 3 segments the arrays
    // start at 14, 22, 28 and 34.
    const std::size_t startCodes = endCodes + 2 * segCount + 2;
    const std::size_t idDeltas = startCodes + 2 * segCount;
    const std::size_t idRangeOffsets = idDeltas + 2 * segCount;
    bool whole = true;
    std::uint32_t nextFree = 0; // segments are clipped to start after the previous one
    for (std::size_t i = 0; i < segCount; ++i) {
        const auto end = sub.u16(endCodes + 2 * i);
        const auto start = sub.u16(startCodes + 2 * i);
        const auto delta = sub.u16(idDeltas + 2 * i);
        const std::size_t rangeOffsetAt = idRangeOffsets + 2 * i;
        const auto rangeOffset = sub.u16(rangeOffsetAt);
        if (!end || !start || !delta || !rangeOffset) {
            whole = false;
            break;
        }
        // Clipping bounds the work: no code is visited twice, however much the segments overlap.
        // After a segment of 10 to 50, one of 30 to 60 is read from 51.
        const std::uint32_t first = std::max<std::uint32_t>(*start, nextFree);
        // Covers reversed segments and those already passed; nextFree stays as it is, so it never
        // moves back.
        if (first > *end)
            continue;
        // Widened before adding: an end of 0xFFFF gives 0x10000, which makes every later segment
        // skip, where 16 bits would wrap to 0 and start over.
        nextFree = std::uint32_t(*end) + 1;
        if (*rangeOffset == 0) {
            // Glyph (c + delta) mod 65536: zero for at most one c.
            const std::uint32_t unmapped = (0x10000u - *delta) & 0xFFFF;
            // A delta of 65526 gives an unmapped code of 10, which splits a segment of 5 to 20
            // into 5 to 9 and 11 to 20.
            if (unmapped >= first && unmapped <= *end) {
                // Needed when the unmapped code is the first: with code 0, `unmapped - 1` would
                // wrap to a huge end, and the collector would take in all of Unicode.
                if (unmapped > first)
                    out.add(first, unmapped - 1);
                if (unmapped < *end)
                    out.add(unmapped + 1, *end);
            } else {
                out.add(first, *end);
            }
            continue;
        }
        for (std::uint32_t code = first; code <= *end; ++code) {
            // The offset counts bytes from its own place in the array, and the index runs from the
            // segment's own start, not from the clipped `first`. With the offset word at 34
            // holding 6, a start of 65 and code 67, the glyph is at 34 + 6 + 4 = 44.
            const std::size_t at = rangeOffsetAt + *rangeOffset + 2 * (code - *start);
            const auto glyph = sub.u16(at);
            if (!glyph) {
                whole = false;
                // Ends this segment alone; later ones may still point inside the table and are
                // read.
                break;
            }
            // A stored 0 means no glyph and takes no delta; any other value can still reach glyph
            // 0 once the delta is added modulo 65536.
            if (*glyph && ((*glyph + *delta) & 0xFFFF))
                out.add(code, code);
        }
    }
    return whole;
}

// Format 6: a dense run of the BMP.
bool ReadFormat6(const ByteReader &sub, RangeCollector &out)
{
    const auto firstCode = sub.u16(6);
    const auto entryCount = sub.u16(8);
    if (!firstCode || !entryCount)
        return false;
    for (std::uint32_t i = 0; i < *entryCount; ++i) {
        const auto glyph = sub.u16(10 + 2 * std::size_t(i));
        if (!glyph)
            return false;
        if (*glyph)
            out.add(*firstCode + i, *firstCode + i);
    }
    return true;
}

// Formats 12 and 13: groups of 32-bit character ranges.
bool ReadGroups(const ByteReader &sub, std::uint16_t format, RangeCollector &out)
{
    const auto numGroups = sub.u32(12);
    if (!numGroups)
        return false;
    constexpr std::size_t groupSize = 12;
    // Groups start at byte 16; the inner minimum keeps a shorter subtable from wrapping the
    // subtraction. A view of 100 bytes holds (100 - 16) / 12 = 7 groups.
    const std::size_t fitting = (sub.size() - std::min<std::size_t>(sub.size(), 16)) / groupSize;
    const std::size_t count = std::min<std::size_t>(*numGroups, fitting);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 16 + groupSize * i;
        // The three reads need no check, since `count` admits only groups that lie wholly in the
        // view.
        const std::uint32_t first = *sub.u32(at);
        const std::uint32_t last = *sub.u32(at + 4);
        const std::uint32_t glyph = *sub.u32(at + 8);
        // Format 12 numbers its glyphs upwards from this one, format 13 gives this one to the
        // whole group. A format 13 group of glyph 0 therefore maps nothing.
        if (glyph != 0)
            out.add(first, last);
        else if (format == 12 && first < last)
            out.add(first + 1, last); // only the first maps to glyph 0
    }
    return count == *numGroups;
}

bool ReadSubtable(const ByteReader &sub, std::uint16_t format, RangeCollector &out)
{
    switch (format) {
    case 0:
        return ReadFormat0(sub, out);
    case 4:
        return ReadFormat4(sub, out);
    case 6:
        return ReadFormat6(sub, out);
    case 12:
    case 13:
        return ReadGroups(sub, format, out);
    default:
        return false;
    }
}

// Must name the same formats as ReadSubtable: one listed here alone would be chosen, then read as
// damaged and empty.
bool IsReadableFormat(std::uint16_t format)
{
    return format == 0 || format == 4 || format == 6 || format == 12 || format == 13;
}

std::optional<EncodingRecord> EncodingRecordAt(const ByteReader &cmap, std::uint16_t index)
{
    const std::size_t at = CmapHeader::size + std::size_t(index) * EncodingRecord::size;
    if (!cmap.fits(at, EncodingRecord::size))
        return std::nullopt;
    return EncodingRecord{*cmap.u16(at), *cmap.u16(at + 2), *cmap.u32(at + 4)};
}

} // namespace

CharacterMap::CharacterMap(std::vector<Range> ranges)
{
    if (!std::is_sorted(ranges.begin(), ranges.end()))
        std::sort(ranges.begin(), ranges.end());
    // Ranges that overlap or touch become one, so 65 to 70 and 71 to 80 give 65 to 80. Each range
    // must have its first at or before its last, as RangeCollector ensures.
    for (const Range &range : ranges) {
        if (!m_ranges.empty() && range.first <= m_ranges.back().second + 1)
            m_ranges.back().second = std::max(m_ranges.back().second, range.second);
        else
            m_ranges.push_back(range);
    }
}

bool CharacterMap::Contains(char32_t codePoint) const
{
    // Finds the first range that starts after the character; as ranges are disjoint, only the one
    // before it can hold the character.
    const auto after = std::upper_bound(m_ranges.begin(), m_ranges.end(), codePoint,
                                        [](char32_t c, const Range &range) { return c < range.first; });
    return after != m_ranges.begin() && codePoint <= std::prev(after)->second;
}

std::uint64_t CharacterMap::Count() const
{
    return CountIn(0, LastCodePoint);
}

std::uint64_t CharacterMap::CountIn(char32_t first, char32_t last) const
{
    // From the first range that ends at or after `first`: counting every
    // Unicode block of a map of many ranges visits each range about once.
    if (first > last)
        return 0;
    // Searching by range ends works because the ends of sorted, disjoint ranges ascend too.
    auto range = std::lower_bound(m_ranges.begin(), m_ranges.end(), first,
                                  [](const Range &r, char32_t c) { return r.second < c; });
    std::uint64_t count = 0;
    for (; range != m_ranges.end() && range->first <= last; ++range)
        count += std::min(last, range->second) - std::max(first, range->first) + 1;
    return count;
}

std::u32string MissingCharacters(const CharacterMap &map, std::u32string_view text)
{
    std::u32string missing;
    std::unordered_set<char32_t> seen;
    for (const char32_t c : text) {
        if (!map.Contains(c) && seen.insert(c).second)
            missing += c;
    }
    return missing;
}

CharacterMapReading ReadCharacterMap(const ByteReader &cmap)
{
    CharacterMapReading reading;
    const std::uint16_t count = cmap.u16(CmapHeader::numTables).value_or(0);
    // Preference is the outer loop, so the order of records in the file decides only between
    // records of the same pair.
    for (const auto &[platform, encoding] : PreferredEncodings) {
        for (std::uint16_t index = 0; index < count; ++index) {
            const auto record = EncodingRecordAt(cmap, index);
            // Records are evenly spaced, so once one lies outside the table the later ones do too.
            if (!record)
                break;
            if (record->platformID != platform || record->encodingID != encoding)
                continue;
            const auto format = cmap.u16(record->offset);
            if (!format || !IsReadableFormat(*format))
                continue;
            // The view runs to the end of the table, not to the length the subtable states, which
            // is not consulted.
            const ByteReader sub(cmap.clipped(record->offset, cmap.size()));
            RangeCollector ranges;
            // A damaged subtable is still the one used; no less preferred one is tried in its
            // place.
            reading.damaged = !ReadSubtable(sub, *format, ranges);
            reading.used = CharacterMapSubtable{platform, encoding, *format};
            reading.map = ranges.take();
            return reading;
        }
    }
    return reading;
}

} // namespace typeglass
