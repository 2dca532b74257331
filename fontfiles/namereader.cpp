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

void NameReader::ReadFontName(const std::string &path)
{
    FileSource file(path);
    ReadFontName(file);
}

void NameReader::ReadFontName(ByteSource &font)
{
    m_fullName.clear();
    m_table = ByteReader();
    m_records = {};
    m_strings.reset();
    const auto head = readHead(font);
    const auto record = sfnt::FindTable(ByteReader(head), sfnt::Tag("name"));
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

std::span<const std::uint8_t> NameReader::readHead(ByteSource &font)
{
    auto buffer = m_headBuffer.Reserve(HeadReadSize);
    std::size_t got = font.ReadAt(0, buffer);
    const std::size_t directory = sfnt::DirectorySize(sfnt::DeclaredTableCount(ByteReader(buffer.first(got))));
    if (got == HeadReadSize && directory > HeadReadSize) {
        // More tables than the first read holds: read the whole directory.
        buffer = m_headBuffer.Reserve(directory);
        got = font.ReadAt(0, buffer);
    }
    return buffer.first(got);
}

std::span<const std::uint8_t> NameReader::readTable(ByteSource &font, std::span<const std::uint8_t> head,
                                                      std::uint64_t offset, std::uint32_t length)
{
    // Only the addressable bytes are read, so a table that claims gigabytes
    // costs what a real one does. Offsets are 64-bit: offset plus length
    // cannot wrap.
    const std::size_t wanted = std::min<std::size_t>(length, MaxAddressableNameTableSize);
    if (offset + wanted <= head.size())
        return head.subspan(offset, wanted);
    const std::size_t first = std::min(wanted, FirstTableReadSize);
    auto buffer = m_tableBuffer.Reserve(first);
    std::size_t got = font.ReadAt(offset, buffer);
    if (got == first && wanted > first) {
        buffer = m_tableBuffer.Reserve(wanted, first);
        got += font.ReadAt(offset + first, buffer.subspan(first));
    }
    return buffer.first(got);
}

} // namespace typeglass
