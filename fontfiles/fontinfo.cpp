#include "fontinfo.h"

#include "namestring.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace typeglass {

namespace {

namespace HeadField {
constexpr std::size_t checkSumAdjustment = 8;
constexpr std::size_t size = 54;
} // namespace HeadField

constexpr std::size_t MaxpSize = 6;
constexpr std::size_t HheaSize = 36;
constexpr std::size_t Os2Version0Size = 78;
constexpr std::size_t PostSize = 32;

struct Located {
    TableState state = TableState::Missing;
    ByteReader bytes; // the table's bytes that lie in the file
};

TableState StateOf(const ByteReader &file, const sfnt::TableRecord &record)
{
    if (record.offset > file.size())
        return TableState::OutsideFile;
    if (!file.fits(record.offset, record.length))
        return TableState::Truncated;
    return TableState::Whole;
}

Located Locate(const ByteReader &file, std::uint32_t tag)
{
    const auto record = sfnt::FindTable(file, tag);
    if (!record)
        return {};
    return {StateOf(file, *record), ByteReader(file.clipped(record->offset, record->length))};
}

// Reads a table's fields when enough of its bytes are there; a table too
// short for them counts as truncated.
template<typename T, typename Parse>
TableOf<T> ReadTable(const ByteReader &file, const char (&tag)[5], std::size_t needed, Parse parse)
{
    const Located table = Locate(file, sfnt::Tag(tag));
    TableOf<T> result{table.state, std::nullopt};
    if (table.state == TableState::Missing || table.state == TableState::OutsideFile)
        return result;
    if (table.bytes.size() < needed) {
        result.state = TableState::Truncated;
        return result;
    }
    result.value = parse(table.bytes);
    return result;
}

std::int64_t I64(const ByteReader &r, std::size_t at)
{
    return std::int64_t(std::uint64_t(*r.u32(at)) << 32 | *r.u32(at + 4));
}

HeadInfo ParseHead(const ByteReader &r)
{
    HeadInfo head;
    head.majorVersion = *r.u16(0);
    head.minorVersion = *r.u16(2);
    head.fontRevision = std::int32_t(*r.u32(4));
    head.unitsPerEm = *r.u16(18);
    head.created = I64(r, 20);
    head.modified = I64(r, 28);
    head.xMin = *r.i16(36);
    head.yMin = *r.i16(38);
    head.xMax = *r.i16(40);
    head.yMax = *r.i16(42);
    return head;
}

HheaInfo ParseHhea(const ByteReader &r)
{
    return {*r.i16(4), *r.i16(6), *r.i16(8)};
}

Os2Info ParseOs2(const ByteReader &r)
{
    Os2Info os2;
    os2.version = *r.u16(0);
    os2.weightClass = *r.u16(4);
    os2.widthClass = *r.u16(6);
    os2.fsType = *r.u16(8);
    for (std::size_t i = 0; i < os2.panose.size(); ++i)
        os2.panose[i] = *r.u8(32 + i);
    for (std::size_t i = 0; i < 4; ++i)
        AppendUtf8(os2.vendorID, char32_t(*r.u8(58 + i)));
    os2.typoAscender = *r.i16(68);
    os2.typoDescender = *r.i16(70);
    os2.typoLineGap = *r.i16(72);
    os2.winAscent = *r.u16(74);
    os2.winDescent = *r.u16(76);
    return os2;
}

PostInfo ParsePost(const ByteReader &r)
{
    return {std::int32_t(*r.u32(4)), *r.u32(12)};
}

std::vector<NameInfo> ParseNames(const ByteReader &table)
{
    std::vector<NameInfo> names;
    const std::uint16_t count = NameRecordCount(table);
    names.reserve(count);
    const std::size_t storage = table.u16(NameTableHeader::storageOffset).value_or(0);
    for (std::uint16_t index = 0; index < count; ++index) {
        const NameRecord record = *NameRecordAt(table, index);
        const auto bytes = table.clipped(storage + record.offset, record.length);
        names.push_back({record, DecodeNameString(record.platformID, record.encodingID, bytes,
                                                  NameStringUnlimited)});
    }
    return names;
}

std::string OutlineFormat(const ByteReader &file)
{
    if (sfnt::FindTable(file, sfnt::Tag("glyf")))
        return "TrueType";
    if (sfnt::FindTable(file, sfnt::Tag("CFF ")))
        return "CFF";
    if (sfnt::FindTable(file, sfnt::Tag("CFF2")))
        return "CFF2";
    return {};
}

} // namespace

std::uint32_t TableChecksum(std::span<const std::uint8_t> table, bool isHead)
{
    static_assert(std::endian::native == std::endian::little, "the lanes below assume little-endian loads");
    // The sum of big-endian words is the sum of the bytes at each of the four
    // positions in a word, shifted into place; bytes are summed eight at a
    // time in 16-bit lanes, which the compiler turns into vector code, and
    // the lanes are emptied before they can overflow.
    // The word at `at`, its bytes past the end taken as zero.
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value << 8 | (i < table.size() ? table[i] : 0);
        return value;
    };
    std::array<std::uint64_t, 4> bytesAt{}; // sums of the bytes at word positions 0 to 3
    constexpr std::uint64_t evenBytes = 0x00FF00FF00FF00FF;
    constexpr std::size_t blockWords = 255; // 255 * 2 * 255 fits a 16-bit lane
    std::size_t at = 0;
    while (table.size() - at >= 8) {
        std::uint64_t even = 0; // native bytes 0, 2, 4, 6
        std::uint64_t odd = 0;  // native bytes 1, 3, 5, 7
        const std::size_t end = at + std::min((table.size() - at) / 8, blockWords) * 8;
        for (; at < end; at += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, table.data() + at, 8);
            even += eight & evenBytes;
            odd += eight >> 8 & evenBytes;
        }
        // Little-endian loads: native bytes 0 and 4 are word position 0,
        // bytes 2 and 6 position 2; likewise 1, 5 and 3, 7 of the odd lanes.
        const auto lane = [](std::uint64_t lanes, int index) { return lanes >> (16 * index) & 0xFFFF; };
        bytesAt[0] += lane(even, 0) + lane(even, 2);
        bytesAt[2] += lane(even, 1) + lane(even, 3);
        bytesAt[1] += lane(odd, 0) + lane(odd, 2);
        bytesAt[3] += lane(odd, 1) + lane(odd, 3);
    }
    for (; at < table.size(); ++at)
        bytesAt[at % 4] += table[at];
    std::uint32_t sum = std::uint32_t(bytesAt[0] << 24) + std::uint32_t(bytesAt[1] << 16)
        + std::uint32_t(bytesAt[2] << 8) + std::uint32_t(bytesAt[3]);
    if (isHead)
        sum -= word(HeadField::checkSumAdjustment);
    return sum;
}

FontInfo ReadFontInfo(std::span<const std::uint8_t> bytes)
{
    const ByteReader file(bytes);
    FontInfo info;
    info.fileSize = bytes.size();
    info.sfntVersion = file.u32(sfnt::OffsetTable::sfntVersion).value_or(0);
    const std::uint16_t count = sfnt::DeclaredTableCount(file);
    info.directoryTruncated = !file.fits(0, sfnt::DirectorySize(count));
    for (std::uint16_t index = 0; index < count; ++index) {
        const auto record = sfnt::TableRecordAt(file, index);
        if (!record)
            break;
        TableEntry entry{*record, StateOf(file, *record), false};
        if (entry.state == TableState::Whole) {
            const auto table = file.clipped(record->offset, record->length);
            entry.checksumHolds = TableChecksum(table, record->tag == sfnt::Tag("head")) == record->checksum;
        }
        info.tables.push_back(entry);
    }
    info.outlineFormat = OutlineFormat(file);

    const Located name = Locate(file, sfnt::Tag("name"));
    info.names.state = name.state;
    if (name.state != TableState::Missing && name.state != TableState::OutsideFile)
        info.names.value = ParseNames(name.bytes);

    info.head = ReadTable<HeadInfo>(file, "head", HeadField::size, ParseHead);
    info.numGlyphs = ReadTable<std::uint16_t>(file, "maxp", MaxpSize, [](const ByteReader &r) { return *r.u16(4); });
    info.hhea = ReadTable<HheaInfo>(file, "hhea", HheaSize, ParseHhea);
    info.os2 = ReadTable<Os2Info>(file, "OS/2", Os2Version0Size, ParseOs2);
    info.post = ReadTable<PostInfo>(file, "post", PostSize, ParsePost);
    info.cmap = ReadTable<CharacterMapReading>(file, "cmap", 4, ReadCharacterMap);
    if (info.cmap.value && info.cmap.value->damaged)
        info.cmap.state = TableState::Truncated;
    return info;
}

} // namespace typeglass
