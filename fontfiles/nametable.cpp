/*
 * Finds records in the naming table and decodes their strings. NameRecordCount caps the declared
 * count at the whole records that fit, and the loops rely on that cap when they dereference
 * NameRecordAt without a test. ParseNameTable first chooses one record for each kept ID and then
 * decodes only those.
 */
#include "nametable.h"

#include "namestring.h"

#include <algorithm>

namespace typeglass {

std::uint16_t NameRecordCount(const ByteReader &table)
{
    const std::uint16_t declared = table.u16(NameTableHeader::count).value_or(0);
    // Without this the unsigned subtraction below would wrap for a table shorter than its header
    // and give a huge count.
    if (table.size() < NameTableHeader::size)
        return 0;
    // Example: a table of 40 bytes holds (40 - 6) / 12 = 2 records, even if it declares 100.
    const std::size_t fitting = (table.size() - NameTableHeader::size) / NameRecord::size;
    return std::uint16_t(std::min<std::size_t>(declared, fitting));
}

std::optional<NameRecord> NameRecordAt(const ByteReader &table, std::uint16_t index)
{
    const std::size_t at = NameTableHeader::size + std::size_t(index) * NameRecord::size;
    // One check of all 12 bytes covers the six reads below, which are dereferenced untested.
    if (!table.fits(at, NameRecord::size))
        return std::nullopt;
    return NameRecord{*table.u16(at), *table.u16(at + 2), *table.u16(at + 4),
                      *table.u16(at + 6), *table.u16(at + 8), *table.u16(at + 10)};
}

std::string NameRecordString(const ByteReader &table, const NameRecord &record)
{
    if (record.length == 0)
        return "(unknown)";
    if (record.length > MaxNameRecordLength)
        return {};
    const std::size_t storage = table.u16(NameTableHeader::storageOffset).value_or(0);
    // Offsets are 16-bit and added in size_t: nothing wraps.
    const auto bytes = table.clipped(storage + record.offset, record.length);
    return DecodeNameString(record.platformID, record.encodingID, bytes);
}

std::optional<NameRecord> FirstRecordOf(const ByteReader &table, std::uint16_t nameID)
{
    const std::uint16_t count = NameRecordCount(table);
    for (std::uint16_t index = 0; index < count; ++index) {
        const NameRecord record = *NameRecordAt(table, index);
        if (record.nameID == nameID)
            return record;
    }
    return std::nullopt;
}

TNameRecords FirstNameRecords(const ByteReader &table)
{
    TNameRecords records;
    // Slots still empty; at 0 the remaining records cannot change the result, so the loop ends.
    std::size_t remaining = NameID::KeptCount;
    const std::uint16_t count = NameRecordCount(table);
    for (std::uint16_t index = 0; index < count && remaining > 0; ++index) {
        const NameRecord record = *NameRecordAt(table, index);
        // The range test must come first, as it keeps the array index in bounds. A filled slot is
        // left alone, so the first record wins.
        if (record.nameID >= NameID::KeptCount || records[record.nameID])
            continue;
        records[record.nameID] = record;
        --remaining;
    }
    return records;
}

TNameStrings ParseNameTable(const ByteReader &table)
{
    TNameStrings strings;
    const TNameRecords records = FirstNameRecords(table);
    for (std::size_t id = 0; id < records.size(); ++id) {
        // An ID without a record keeps an empty string, while a record of length 0 gives
        // "(unknown)".
        if (records[id])
            strings[id] = NameRecordString(table, *records[id]);
    }
    return strings;
}

} // namespace typeglass
