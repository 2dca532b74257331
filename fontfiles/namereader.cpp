#include "namereader.h"

#include "sfnt.h"

#include <algorithm>

namespace typeglass {

namespace {

std::span<std::uint8_t> BufferOf(std::vector<std::uint8_t> &buffer, std::size_t size)
{
    if (buffer.size() < size)
        buffer.resize(size);
    return {buffer.data(), size};
}

} // namespace

void TNameReader::ReadFontName(const std::string &path)
{
    FileSource file(path);
    if (!file.isOpen()) {
        m_strings = {};
        return;
    }
    ReadFontName(file);
}

void TNameReader::ReadFontName(ByteSource &font)
{
    m_strings = {};
    const auto head = readHead(font);
    const auto record = sfnt::FindTable(ByteReader(head), sfnt::Tag("name"));
    if (!record)
        return;
    const auto table = readTable(font, head, record->offset, record->length);
    m_strings = ParseNameTable(ByteReader(table));
}

std::span<const std::uint8_t> TNameReader::readHead(ByteSource &font)
{
    auto buffer = BufferOf(m_head, HeadReadSize);
    std::size_t got = font.ReadAt(0, buffer);
    const std::size_t directory = sfnt::DirectorySize(sfnt::DeclaredTableCount(ByteReader(buffer.first(got))));
    if (got == HeadReadSize && directory > HeadReadSize) {
        // More tables than the first read holds: read the whole directory.
        buffer = BufferOf(m_head, directory);
        got = font.ReadAt(0, buffer);
    }
    return buffer.first(got);
}

std::span<const std::uint8_t> TNameReader::readTable(ByteSource &font, std::span<const std::uint8_t> head,
                                                      std::uint64_t offset, std::uint32_t length)
{
    // Only the addressable bytes are read, so a table that claims gigabytes
    // costs what a real one does. Offsets are 64-bit: offset plus length
    // cannot wrap.
    const std::size_t wanted = std::min<std::size_t>(length, MaxAddressableNameTableSize);
    if (offset + wanted <= head.size())
        return head.subspan(offset, wanted);
    auto buffer = BufferOf(m_table, wanted);
    return buffer.first(font.ReadAt(offset, buffer));
}

} // namespace typeglass
