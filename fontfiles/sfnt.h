// The sfnt container of TrueType and OpenType files: the offset table and the
// table directory. Lookups never fail on bad input; a table that is not there,
// or whose record does not fit the bytes given, is simply not found.
#pragma once

#include "bytereader.h"

#include <cstdint>
#include <optional>

namespace typeglass::sfnt {

constexpr std::uint32_t Tag(const char (&name)[5])
{
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16
        | std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint32_t(std::uint8_t(name[3]));
}

// Offset table at the start of the file.
namespace OffsetTable {
constexpr std::size_t sfntVersion = 0;
constexpr std::size_t numTables = 4;
constexpr std::size_t size = 12;
} // namespace OffsetTable

struct TableRecord {
    std::uint32_t tag = 0;
    std::uint32_t checksum = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;

    static constexpr std::size_t size = 16;
};

// The table count the file declares; 0 when even that is missing.
std::uint16_t DeclaredTableCount(const ByteReader &file);

// Bytes the offset table and a directory of `tableCount` records take.
constexpr std::size_t DirectorySize(std::uint16_t tableCount)
{
    return OffsetTable::size + std::size_t(tableCount) * TableRecord::size;
}

// Record `index` of the table directory, when all of it lies in `file`.
std::optional<TableRecord> TableRecordAt(const ByteReader &file, std::uint16_t index);

// The first directory record tagged `tag`, or nothing.
std::optional<TableRecord> FindTable(const ByteReader &file, std::uint32_t tag);

} // namespace typeglass::sfnt
