#include "graphitetables.h"

#include "bytereader.h"
#include "sfnt.h"

#include <algorithm>
#include <optional>

namespace typeglass {

namespace {

constexpr std::uint32_t GraphiteTag = sfnt::Tag("Silf");
constexpr std::uint8_t GraphiteFirstLetter = 'S';
constexpr std::uint8_t HiddenFirstLetter = 's';

// The bytes [offset, offset + length) of the source, fewer at its end.
std::vector<std::uint8_t> ReadPiece(ByteSource &source, std::uint64_t offset, std::size_t length)
{
    std::vector<std::uint8_t> bytes(length);
    bytes.resize(source.ReadAt(offset, bytes));
    return bytes;
}

// Where face `face`'s offset table lies: read from the collection header's
// one entry for that face, or 0 for face 0 of a single font.
std::optional<std::uint64_t> OffsetTableOf(ByteSource &source, std::uint32_t face)
{
    const auto header = ReadPiece(source, 0, sfnt::CollectionHeader::tableDirectoryOffsets);
    const ByteReader start(header);
    if (!sfnt::IsCollection(start))
        return face == 0 ? std::optional<std::uint64_t>(0) : std::nullopt;
    if (face >= sfnt::DeclaredFaceCount(start))
        return std::nullopt;
    const auto entry = ReadPiece(source, sfnt::FaceOffsetEntry(face), sfnt::CollectionHeader::offsetSize);
    return ByteReader(entry).u32(0);
}

} // namespace

std::vector<std::uint64_t> GraphiteTagPositions(ByteSource &source, std::uint32_t face)
{
    const auto offsetTable = OffsetTableOf(source, face);
    if (!offsetTable)
        return {};
    const auto offsetBytes = ReadPiece(source, *offsetTable, sfnt::OffsetTable::size);
    const std::uint16_t count = sfnt::DeclaredTableCount(ByteReader(offsetBytes));
    const auto directory = ReadPiece(source, *offsetTable, sfnt::DirectorySize(count));
    const ByteReader records(directory);
    // Records in directory order lie at increasing offsets, so the positions
    // come out sorted.
    std::vector<std::uint64_t> positions;
    positions.reserve(count);
    for (std::uint16_t index = 0; index < count; ++index) {
        const auto record = sfnt::TableRecordAt(records, index);
        if (!record)
            break;
        if (record->tag == GraphiteTag)
            positions.push_back(*offsetTable + sfnt::OffsetTable::size + std::uint64_t(index) * sfnt::TableRecord::size);
    }
    return positions;
}

void HideGraphiteTags(std::span<const std::uint64_t> positions, std::uint64_t offset, std::span<std::uint8_t> bytes)
{
    for (auto it = std::lower_bound(positions.begin(), positions.end(), offset);
         it != positions.end() && *it - offset < bytes.size(); ++it) {
        std::uint8_t &letter = bytes[std::size_t(*it - offset)];
        if (letter == GraphiteFirstLetter)
            letter = HiddenFirstLetter;
    }
}

} // namespace typeglass
