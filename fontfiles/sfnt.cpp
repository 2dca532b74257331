#include "sfnt.h"

namespace typeglass::sfnt {

bool IsCollection(const ByteReader &file)
{
    return file.u32(CollectionHeader::ttcTag) == CollectionTag;
}

std::uint32_t DeclaredFaceCount(const ByteReader &file)
{
    return IsCollection(file) ? file.u32(CollectionHeader::numFonts).value_or(0) : 1;
}

std::optional<std::uint32_t> FaceOffset(const ByteReader &file, std::uint32_t face)
{
    if (!IsCollection(file))
        return face == 0 ? std::optional<std::uint32_t>(0) : std::nullopt;
    if (face >= DeclaredFaceCount(file))
        return std::nullopt;
    return file.u32(FaceOffsetEntry(face));
}

std::uint16_t DeclaredTableCount(const ByteReader &file, std::size_t offsetTable)
{
    return file.u16(offsetTable + OffsetTable::numTables).value_or(0);
}

std::optional<TableRecord> TableRecordAt(const ByteReader &file, std::uint16_t index, std::size_t offsetTable)
{
    const std::size_t at = offsetTable + OffsetTable::size + std::size_t(index) * TableRecord::size;
    if (!file.fits(at, TableRecord::size))
        return std::nullopt;
    return TableRecord{*file.u32(at), *file.u32(at + 4), *file.u32(at + 8), *file.u32(at + 12)};
}

std::optional<TableRecord> FindTable(const ByteReader &file, std::uint32_t tag, std::size_t offsetTable)
{
    // A linear walk, not a binary search: there are fonts with unsorted
    // directories that work in every other tool, so tolerate them. The walk
    // stops at the end of the bytes given, whatever count the file declares.
    const std::uint16_t count = DeclaredTableCount(file, offsetTable);
    for (std::uint16_t index = 0; index < count; ++index) {
        const auto record = TableRecordAt(file, index, offsetTable);
        if (!record)
            break;
        if (record->tag == tag)
            return record;
    }
    return std::nullopt;
}

} // namespace typeglass::sfnt
