#include "sfnt.h"

namespace typeglass::sfnt {

std::uint16_t DeclaredTableCount(const ByteReader &file)
{
    return file.u16(OffsetTable::numTables).value_or(0);
}

std::optional<TableRecord> TableRecordAt(const ByteReader &file, std::uint16_t index)
{
    const std::size_t at = OffsetTable::size + std::size_t(index) * TableRecord::size;
    if (!file.fits(at, TableRecord::size))
        return std::nullopt;
    return TableRecord{*file.u32(at), *file.u32(at + 4), *file.u32(at + 8), *file.u32(at + 12)};
}

std::optional<TableRecord> FindTable(const ByteReader &file, std::uint32_t tag)
{
    // A linear walk, not a binary search: there are fonts with unsorted
    // directories that work in every other tool, so tolerate them. The walk
    // stops at the end of the bytes given, whatever count the file declares.
    const std::uint16_t count = DeclaredTableCount(file);
    for (std::uint16_t index = 0; index < count; ++index) {
        const auto record = TableRecordAt(file, index);
        if (!record)
            break;
        if (record->tag == tag)
            return record;
    }
    return std::nullopt;
}

} // namespace typeglass::sfnt
