// The naming table ('name'): its header, its records and their strings.
// Every read is checked against the table's bytes; a record or string that
// does not fit is cut at the end of the table or left out, never read past it.
#pragma once

#include "bytereader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace typeglass {

namespace NameID {
constexpr std::uint16_t Copyright = 0;
constexpr std::uint16_t Family = 1;
constexpr std::uint16_t Subfamily = 2;
constexpr std::uint16_t UniqueID = 3;
constexpr std::uint16_t FullName = 4;
constexpr std::uint16_t Version = 5;
constexpr std::uint16_t PostScriptName = 6;
constexpr std::uint16_t Trademark = 7;
constexpr std::uint16_t KeptCount = 8; // IDs 0 to 7 are the ones kept
constexpr std::uint16_t Manufacturer = 8;
constexpr std::uint16_t Designer = 9;
constexpr std::uint16_t Description = 10;
constexpr std::uint16_t VendorURL = 11;
constexpr std::uint16_t DesignerURL = 12;
constexpr std::uint16_t License = 13;
constexpr std::uint16_t LicenseURL = 14;
constexpr std::uint16_t TypographicFamily = 16;
constexpr std::uint16_t TypographicSubfamily = 17;
constexpr std::uint16_t SampleText = 19;
} // namespace NameID

namespace NameTableHeader {
constexpr std::size_t format = 0;
constexpr std::size_t count = 2;
constexpr std::size_t storageOffset = 4;
constexpr std::size_t size = 6;
} // namespace NameTableHeader

struct NameRecord {
    std::uint16_t platformID = 0;
    std::uint16_t encodingID = 0;
    std::uint16_t languageID = 0;
    std::uint16_t nameID = 0;
    std::uint16_t length = 0;
    std::uint16_t offset = 0; // from the start of the string storage

    static constexpr std::size_t size = 12;
};

// A record longer than this gives an empty string.
constexpr std::uint16_t MaxNameRecordLength = 32768;

// No byte of a naming table beyond this can be addressed: 65535 records, or a
// storage offset, string offset and length of 65535 each.
constexpr std::size_t MaxAddressableNameTableSize =
    NameTableHeader::size + 65535 * NameRecord::size;

// The string of each of name IDs 0 to 7, from the first record of that ID.
using TNameStrings = std::array<std::string, NameID::KeptCount>;

// The record count that fits in the table's bytes, whatever the table declares.
std::uint16_t NameRecordCount(const ByteReader &table);

// Record `index` in declared order, when all of it lies in the table.
std::optional<NameRecord> NameRecordAt(const ByteReader &table, std::uint16_t index);

// The decoded string of a record: "(unknown)" for length 0, empty above
// MaxNameRecordLength, otherwise the bytes that lie inside the table.
std::string NameRecordString(const ByteReader &table, const NameRecord &record);

// The first record of `nameID` (any ID), in declared order.
std::optional<NameRecord> FirstRecordOf(const ByteReader &table, std::uint16_t nameID);

// The first record of each of name IDs 0 to 7, in declared order.
using TNameRecords = std::array<std::optional<NameRecord>, NameID::KeptCount>;
TNameRecords FirstNameRecords(const ByteReader &table);

// The strings of FirstNameRecords, decoded.
TNameStrings ParseNameTable(const ByteReader &table);

} // namespace typeglass
