#include "namereader.h"

#include "sfnt.h"

#include <algorithm>
#include <cstring>

namespace typeglass {

std::span<std::uint8_t> NameReader::Buffer::Reserve(std::size_t size, std::size_t keep)
{
    if (m_capacity < size) {
        auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(size);
        if (keep > 0)
            std::memcpy(grown.get(), m_bytes.get(), keep);
        m_bytes = std::move(grown);
        m_capacity = size;
    }
    return {m_bytes.get(), size};
}

void NameReader::ReadFontName(const std::string &path, std::uint32_t face)
{
    FileSource file(path);
    ReadFontName(file, face);
}

void NameReader::ReadFontName(ByteSource &font, std::uint32_t face)
{
    m_fullName.clear();
    m_directory = ByteReader();
    m_table = ByteReader();
    m_records = {};
    m_strings.reset();
    const auto head = readHead(font);
    const auto offsetTable = faceOffset(font, head, face);
    if (!offsetTable)
        return;
    m_directory = ByteReader(readDirectory(font, head, *offsetTable));
    const auto record = sfnt::FindTable(m_directory, sfnt::Tag("name"));
    if (!record)
        return;
    m_table = ByteReader(readTable(font, head, record->offset, record->length));
    m_records = FirstNameRecords(m_table);
    if (const auto &fullName = m_records[NameID::FullName])
        m_fullName = NameRecordString(m_table, *fullName);
}

const TNameStrings &NameReader::NameStrings() const
{
    if (!m_strings) {
        m_strings.emplace();
        for (std::size_t id = 0; id < m_records.size(); ++id) {
            if (m_records[id])
                (*m_strings)[id] = id == NameID::FullName ? m_fullName : NameRecordString(m_table, *m_records[id]);
        }
    }
    return *m_strings;
}

std::string NameReader::NameString(std::uint16_t nameID) const
{
    if (nameID == NameID::FullName)
        return m_fullName;
    const auto record = FirstRecordOf(m_table, nameID);
    return record ? NameRecordString(m_table, *record) : std::string();
}

std::string NameReader::SampleText() const
{
    const auto record = FirstRecordOf(m_table, NameID::SampleText);
    return record && record->length > 0 ? NameRecordString(m_table, *record) : std::string();
}

bool NameReader::HasDirectory() const
{
    return sfnt::DeclaredTableCount(m_directory) > 0 && sfnt::TableRecordAt(m_directory, 0).has_value();
}

std::optional<sfnt::TableRecord> NameReader::FindTable(std::uint32_t tag) const
{
    return sfnt::FindTable(m_directory, tag);
}

std::span<const std::uint8_t> NameReader::readHead(ByteSource &font)
{
    const auto buffer = m_headBuffer.Reserve(HeadReadSize);
    return buffer.first(font.ReadAt(0, buffer));
}

std::span<const std::uint8_t> NameReader::bytesAt(ByteSource &font, std::span<const std::uint8_t> head,
                                                  Buffer &buffer, std::uint64_t offset, std::size_t length)
{
    // A first read that came back short ended at the end of the file: there
    // is nothing more to read.
    const ByteReader start(head);
    if (start.fits(offset, length) || head.size() < HeadReadSize)
        return start.clipped(offset, length);
    const auto into = buffer.Reserve(length);
    return into.first(font.ReadAt(offset, into));
}

std::optional<std::uint32_t> NameReader::faceOffset(ByteSource &font, std::span<const std::uint8_t> head,
                                                    std::uint32_t face)
{
    const ByteReader start(head);
    if (const auto offset = sfnt::FaceOffset(start, face))
        return offset;
    if (!sfnt::IsCollection(start) || face >= sfnt::DeclaredFaceCount(start))
        return std::nullopt;
    // The entry of a face past the first thousand lies beyond the first read.
    const auto entry = bytesAt(font, head, m_directoryBuffer, sfnt::FaceOffsetEntry(face),
                               sfnt::CollectionHeader::offsetSize);
    return ByteReader(entry).u32(0);
}

std::span<const std::uint8_t> NameReader::readDirectory(ByteSource &font, std::span<const std::uint8_t> head,
                                                        std::uint64_t offsetTable)
{
    // The offset table's count says how far the directory reaches; when the
    // offset table itself lies past the first read, one read takes it with
    // as many records as the first read would have.
    const ByteReader start(head);
    if (start.fits(offsetTable, sfnt::OffsetTable::size)) {
        const std::size_t size = sfnt::DirectorySize(sfnt::DeclaredTableCount(start, offsetTable));
        return bytesAt(font, head, m_directoryBuffer, offsetTable, size);
    }
    auto directory = bytesAt(font, head, m_directoryBuffer, offsetTable, HeadReadSize);
    const std::size_t size = sfnt::DirectorySize(sfnt::DeclaredTableCount(ByteReader(directory)));
    if (directory.size() == HeadReadSize && size > HeadReadSize)
        directory = bytesAt(font, head, m_directoryBuffer, offsetTable, size);
    return directory;
}

std::span<const std::uint8_t> NameReader::readTable(ByteSource &font, std::span<const std::uint8_t> head,
                                                      std::uint64_t offset, std::uint32_t length)
{
    // Only the addressable bytes are read, so a table that claims gigabytes
    // costs what a real one does. Offsets are 64-bit: offset plus length
    // cannot wrap.
    const std::size_t wanted = std::min<std::size_t>(length, MaxAddressableNameTableSize);
    const std::size_t first = std::min(wanted, FirstTableReadSize);
    const auto part = bytesAt(font, head, m_tableBuffer, offset, first);
    if (part.size() < first || wanted == first)
        return part;
    // A full first read of a longer table was read into the table buffer
    // (the head is smaller): the rest goes after it there.
    const auto whole = m_tableBuffer.Reserve(wanted, first);
    return whole.first(first + font.ReadAt(offset + first, whole.subspan(first)));
}

} // namespace typeglass
