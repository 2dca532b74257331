// Typographic information about one face of a font file (the file itself,
// or one face of a collection): its name records, the header, metrics, style
// and embedding fields, the table directory with checksums, and the
// characters it maps. Reading never fails: a damaged table is marked as such
// and every other table is still read; a face the file does not have is
// said to be missing. What is read and kept is bounded by the file's own
// bytes, however its records point into them: a file whose records all name
// the same long string, or the whole file, costs little more than one that
// names each once; what is left out is counted.
#pragma once

#include "charactermap.h"
#include "heldfaces.h"
#include "nametable.h"
#include "nameuses.h"
#include "sfnt.h"
#include "tablechecksum.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace typeglass {

enum class TableState {
    Whole,
    Missing,
    Truncated,   // runs past the end of the file, or too short for its fields
    OutsideFile, // its offset lies past the end of the file
};

struct TableEntry {
    sfnt::TableRecord record;
    TableState state = TableState::Whole;
    bool checksumHolds = false; // only meaningful for a whole table
};

template<typename T>
struct TableOf {
    TableState state = TableState::Missing;
    std::optional<T> value; // present when the table's fields could be read
};

// Characters of one name string kept; the rest are counted.
constexpr std::size_t MaxShownNameCharacters = 1000;
// Directory records listed, with their checksums; real fonts have a few dozen.
constexpr std::size_t MaxListedTables = 1024;
// The name records read for a file cost the bytes of their strings, examined
// and kept, and a line's worth each; they may cost four times the file's
// size or MinNameCost, whichever is more, and never more than MaxNameCost.
constexpr std::size_t NameCostPerFileByte = 4;
constexpr std::size_t MinNameCost = std::size_t(64) << 10;
constexpr std::size_t MaxNameCost = std::size_t(2) << 20;

struct NameInfo {
    NameRecord record;
    std::string text;                 // at most MaxShownNameCharacters characters
    std::size_t charactersLeftOut = 0; // characters of the string after `text`
};

struct HeadInfo {
    std::uint16_t majorVersion = 0;
    std::uint16_t minorVersion = 0;
    std::int32_t fontRevision = 0; // 16.16 fixed point
    std::uint16_t unitsPerEm = 0;
    std::int64_t created = 0;  // seconds since 1904-01-01 00:00 UTC
    std::int64_t modified = 0;
    std::int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct HheaInfo {
    std::int16_t ascender = 0;
    std::int16_t descender = 0;
    std::int16_t lineGap = 0;
};

struct Os2Info {
    std::uint16_t version = 0;
    std::uint16_t weightClass = 0;
    std::uint16_t widthClass = 0;
    std::uint16_t fsType = 0;
    std::array<std::uint8_t, 10> panose{};
    std::string vendorID;
    std::int16_t typoAscender = 0;
    std::int16_t typoDescender = 0;
    std::int16_t typoLineGap = 0;
    std::uint16_t winAscent = 0;
    std::uint16_t winDescent = 0;
};

struct PostInfo {
    std::int32_t italicAngle = 0; // 16.16 fixed point
    std::uint32_t isFixedPitch = 0;
};

struct FontInfo {
    std::uint64_t fileSize = 0;
    bool collection = false;       // the file is a font collection ('ttcf')
    std::uint32_t faceIndex = 0;   // the face read, counted from 0
    std::uint32_t faceCount = 1;   // faces the file holds (ReadHeldFaces)
    std::uint32_t facePosition = 0; // its place among the faces held, from 0: its index unless some before it are not held
    bool faceMissing = false;      // the file holds no face faceIndex; nothing below was read
    std::uint32_t sfntVersion = 0; // of the face's offset table
    bool directoryTruncated = false; // the file ends inside the face's table directory
    std::vector<TableEntry> tables;  // in directory order, at most MaxListedTables
    std::size_t tablesLeftOut = 0;   // directory records after the listed ones
    std::string outlineFormat;       // "TrueType", "CFF", "CFF2" or empty
    // What the face is called everywhere, as the catalogue reads it
    // (NameReader): the string of the first name ID 4 record.
    std::string fullName;
    TableOf<std::vector<NameInfo>> names; // the first records, as many as the cost allows
    std::size_t namesLeftOut = 0;         // records of the table after the listed ones
    std::vector<NameUse> nameUses;        // what 'fvar', 'STAT', 'CPAL', 'GSUB' and 'GPOS' name (SortedNameUses)
    TableOf<HeadInfo> head;
    TableOf<std::uint16_t> numGlyphs; // from 'maxp'
    TableOf<HheaInfo> hhea;
    TableOf<Os2Info> os2;
    TableOf<PostInfo> post;
    TableOf<CharacterMapReading> cmap;
};

// The full-name records listed whose text is not the face's `fullName`,
// in table order: a name the font gives for another platform or language.
// Records of no text and repeats of a text for the same platform and
// language are left out.
std::vector<const NameInfo *> OtherFullNames(const FontInfo &info);

// Reads the faces of one file, one at a time; what they share, the sums
// behind the checksums of the file's bytes, is computed once for the file,
// so that each face costs what its own tables cost. `file` must outlive it.
class FontInfoReader {
public:
    explicit FontInfoReader(std::span<const std::uint8_t> file);

    // The faces the file holds, every one of them listed.
    const HeldFaces &Faces() const { return m_faces; }
    FontInfo Read(std::uint32_t face) const;

private:
    std::span<const std::uint8_t> m_file;
    TableChecksums m_checksums;
    HeldFaces m_faces;
};

// Face `face` of `file`: 0 for a single font, any face of a collection.
FontInfo ReadFontInfo(std::span<const std::uint8_t> file, std::uint32_t face = 0);

} // namespace typeglass
