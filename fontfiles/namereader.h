// Reads a font file's full name from its naming table, without loading the
// font. Never fails and never reports: a file that cannot be opened, is not a
// font or is damaged yields an empty name, or whatever its in-bounds bytes
// give. Nothing outside a buffer is read, and nothing from one file is used
// for the next.
#pragma once

#include "bytesource.h"
#include "nametable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace typeglass {

class TNameReader {
public:
    // Reads the file at `path` (relative to the current directory when it
    // has no directory part). At most four system calls: open, a read of the
    // file's start, a read of the naming table, close.
    void ReadFontName(const std::string &path);
    void ReadFontName(ByteSource &font);

    // The full name (name ID 4) of the file last read.
    const std::string &FontName() const { return m_strings[NameID::FullName]; }
    // The strings of name IDs 0 to 7 of the file last read.
    const TNameStrings &NameStrings() const { return m_strings; }

    // How much of the file's start one read takes: the offset table and a
    // directory of up to 255 tables.
    static constexpr std::size_t HeadReadSize = 4096;

private:
    std::span<const std::uint8_t> readHead(ByteSource &font);
    std::span<const std::uint8_t> readTable(ByteSource &font, std::span<const std::uint8_t> head,
                                            std::uint64_t offset, std::uint32_t length);

    TNameStrings m_strings;
    // Working buffers, kept only to spare an allocation per file; each call
    // uses just the bytes it read itself.
    std::vector<std::uint8_t> m_head;
    std::vector<std::uint8_t> m_table;
};

} // namespace typeglass
