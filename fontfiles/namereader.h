// Reads the full name of a font file, or of one face of a font collection,
// from its naming table, without loading the font. Never fails and never
// reports: a file that cannot be opened, is not a font or is damaged, and a
// face the file does not have, yield an empty name, or whatever the in-bounds
// bytes give. Nothing outside a buffer is read, and nothing from one file is
// used for the next.
#pragma once

#include "bytesource.h"
#include "nametable.h"
#include "sfnt.h"

#include <cstdint>
#include <memory>
#include <string>

namespace typeglass {

class NameReader {
public:
    // Reads face `face` of the file at `path` (relative to the current
    // directory when it has no directory part); a single font has face 0
    // alone. Besides open and close, a read of the file's start and one of
    // the naming table; a face of a collection whose offset table lies past
    // the first read takes one more. Only a directory of more than 255
    // tables, a naming table of more than 64 KiB or a collection of more
    // than 1021 faces read on in one more read each.
    void ReadFontName(const std::string &path, std::uint32_t face = 0);
    void ReadFontName(ByteSource &font, std::uint32_t face = 0);

    // The full name (name ID 4) of the file last read.
    const std::string &FontName() const { return m_fullName; }
    // The strings of name IDs 0 to 7 of the file last read. Only the full
    // name is decoded while reading; the others are decoded here, from the
    // naming table the reader still holds.
    const TNameStrings &NameStrings() const;
    // The string of the first record of `nameID`, any ID, of the file last
    // read, decoded as the full name is (at most MaxNameCharacters
    // characters), from the naming table the reader still holds; empty when
    // it has none.
    std::string NameString(std::uint16_t nameID) const;
    // The face's own sample text (name ID 19) of the file last read, from
    // its first record, decoded as NameString decodes it; empty when it has
    // none or its record is empty, which is no text to draw.
    std::string SampleText() const;

    // Whether the face last read has a table directory: its offset table
    // was found and declares at least one table.
    bool HasDirectory() const;
    // The record of table `tag` in the directory of the face last read, as
    // far as the directory was read; nothing when it has none.
    std::optional<sfnt::TableRecord> FindTable(std::uint32_t tag) const;

    // How much of the file's start one read takes: the offset table and a
    // directory of up to 255 tables, or a collection's header with the
    // entries of up to 1021 faces and often their directories.
    static constexpr std::size_t HeadReadSize = 4096;
    // How much of a naming table the first read takes; real ones are a few
    // KiB, and a larger one is read on when this comes back full.
    static constexpr std::size_t FirstTableReadSize = 65536;

private:
    // A working buffer, kept only to spare an allocation per file; each call
    // uses just the bytes it read itself. It grows without being cleared.
    class Buffer {
    public:
        std::span<std::uint8_t> Reserve(std::size_t size, std::size_t keep = 0);

    private:
        std::unique_ptr<std::uint8_t[]> m_bytes;
        std::size_t m_capacity = 0;
    };

    std::span<const std::uint8_t> readHead(ByteSource &font);
    std::span<const std::uint8_t> bytesAt(ByteSource &font, std::span<const std::uint8_t> head, Buffer &buffer,
                                          std::uint64_t offset, std::size_t length);
    std::optional<std::uint32_t> faceOffset(ByteSource &font, std::span<const std::uint8_t> head,
                                            std::uint32_t face);
    std::span<const std::uint8_t> readDirectory(ByteSource &font, std::span<const std::uint8_t> head,
                                                std::uint64_t offsetTable);
    std::span<const std::uint8_t> readTable(ByteSource &font, std::span<const std::uint8_t> head,
                                            std::uint64_t offset, std::uint32_t length);

    std::string m_fullName;
    ByteReader m_directory; // the directory of the face read last, in one of the buffers
    ByteReader m_table; // the naming table read last, in one of the buffers
    TNameRecords m_records;
    mutable std::optional<TNameStrings> m_strings;
    Buffer m_headBuffer;
    Buffer m_directoryBuffer;
    Buffer m_tableBuffer;
};

} // namespace typeglass
