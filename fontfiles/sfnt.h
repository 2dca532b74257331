// The sfnt container of TrueType and OpenType files: the collection header of
// a font collection, the offset table and the table directory of each face.
// Lookups never fail on bad input; a face or a table that is not there, or
// whose record does not fit the bytes given, is simply not found.
#pragma once

#include "bytereader.h"

#include <cstdint>
#include <optional>

namespace typeglass::sfnt {

constexpr std::uint32_t Tag(const char (&name)[5])
{
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16
        | std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint32_t(std::uint8_t(name[3]));
}

// Header of a font collection (.ttc, .otc), at the start of the file: a
// count of faces and, for each, where its offset table starts.
namespace CollectionHeader {
constexpr std::size_t ttcTag = 0;
constexpr std::size_t numFonts = 8;
constexpr std::size_t tableDirectoryOffsets = 12; // numFonts 32-bit offsets
constexpr std::size_t offsetSize = 4;
} // namespace CollectionHeader

constexpr std::uint32_t CollectionTag = Tag("ttcf");

// Where the entry of face `face` lies in a collection header.
constexpr std::uint64_t FaceOffsetEntry(std::uint32_t face)
{
    return CollectionHeader::tableDirectoryOffsets + std::uint64_t(face) * CollectionHeader::offsetSize;
}

// Whether the bytes begin with a collection header.
bool IsCollection(const ByteReader &file);

// The face count a collection's header declares; 1 for a single font. The
// faces it really holds are ReadHeldFaces's to say (heldfaces.h).
std::uint32_t DeclaredFaceCount(const ByteReader &file);

// Where the offset table of face `face` starts: 0 for face 0 of a single
// font; in a collection the offset its header gives, when `face` is below
// the declared count and its entry lies in `file`. Whether the offset itself
// lies in the file is for the reader of the directory to find out.
std::optional<std::uint32_t> FaceOffset(const ByteReader &file, std::uint32_t face);

// Offset table at the start of a single font, or of each face of a
// collection.
namespace OffsetTable {
constexpr std::size_t sfntVersion = 0;
constexpr std::size_t numTables = 4;
constexpr std::size_t size = 12;
} // namespace OffsetTable

// An offset table's sfntVersion: TrueType outlines, or Apple's 'true' for
// them; CFF outlines; Apple's PostScript Type 1 in an sfnt.
constexpr std::uint32_t TrueTypeVersion = 0x00010000;
constexpr std::uint32_t AppleTrueTypeVersion = Tag("true");
constexpr std::uint32_t CffVersion = Tag("OTTO");
constexpr std::uint32_t AppleType1Version = Tag("typ1");

// Whether an offset table's sfntVersion is one of a font.
constexpr bool IsSfntVersion(std::uint32_t version)
{
    return version == TrueTypeVersion || version == AppleTrueTypeVersion || version == CffVersion
        || version == AppleType1Version;
}

// The first four bytes of a web font (WOFF, WOFF2), which wraps an sfnt.
constexpr bool IsWebFontSignature(std::uint32_t signature)
{
    return signature == Tag("wOFF") || signature == Tag("wOF2");
}

struct TableRecord {
    std::uint32_t tag = 0;
    std::uint32_t checksum = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;

    static constexpr std::size_t size = 16;
};

// In the functions below `offsetTable` is where the face's offset table
// lies in `file`: FaceOffset for a whole file, 0 for a single font or for
// bytes that begin at the offset table. The offsets in the records count
// from the start of the file, in a collection too.

// The table count the face declares; 0 when even that is missing.
std::uint16_t DeclaredTableCount(const ByteReader &file, std::size_t offsetTable = 0);

// Bytes the offset table and a directory of `tableCount` records take.
constexpr std::size_t DirectorySize(std::uint16_t tableCount)
{
    return OffsetTable::size + std::size_t(tableCount) * TableRecord::size;
}

// Record `index` of the face's table directory, when all of it lies in `file`.
std::optional<TableRecord> TableRecordAt(const ByteReader &file, std::uint16_t index, std::size_t offsetTable = 0);

// The face's first directory record tagged `tag`, or nothing.
std::optional<TableRecord> FindTable(const ByteReader &file, std::uint32_t tag, std::size_t offsetTable = 0);

} // namespace typeglass::sfnt
