// What can be searched and filtered by in each face of a font file, read
// without loading the font: its names, how its glyphs are made (outlines,
// collection, variations, colour), the characters it maps, the layout
// features it offers and its variation axes. The file is
// opened once for all its faces, and each face costs the reads of its
// directory, its naming table, its character map, the start of its layout
// tables and its 'fvar', so that a file that
// claims huge tables costs what its own bytes hold. Never fails: a file
// that cannot be read, or is no font, says so in its result.
#pragma once

#include "bytesource.h"
#include "charactermap.h"
#include "namereader.h"
#include "variationaxes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace typeglass {

// Why a file or a face has no facts to give.
enum class SummaryProblem {
    None,
    CannotOpen,   // the file would not open; the errno is kept
    NotRegular,   // a folder, FIFO, device or socket: never read
    Empty,        // the file holds no bytes
    WebFont,      // WOFF or WOFF2, which is not drawn
    NotSfnt,      // it does not begin as a TrueType, OpenType or collection file
    NoDirectory,  // the face has no table directory, or one of no table: a collection without that face, a file cut short
};

// The names kept of a face: the string of the first record of each name
// ID, as the full name is read (at most MaxNameCharacters characters each),
// so that a naming table of any size costs its own bytes.
struct FaceNames {
    std::string fullName; // name ID 4
    std::string family;   // the typographic family (16), else the family (1)
    std::string style;    // the typographic subfamily (17), else the subfamily (2)
    std::string designer; // 9
    std::string foundry;  // the manufacturer (8)
    std::string sampleText; // the face's own sample text (19); empty when it has none
};

// How the face's glyphs are made, as its table directory says.
struct FaceKinds {
    bool trueTypeOutlines = false;   // a 'glyf' table
    bool postScriptOutlines = false; // a 'CFF ' or 'CFF2' table
    bool collection = false;         // the file is a collection ('ttcf')
    bool variable = false;           // an 'fvar' table
    bool colour = false;             // 'COLR', 'CBDT' with 'CBLC', 'sbix' or 'SVG '
};

struct FaceSummary {
    SummaryProblem problem = SummaryProblem::None;
    FaceNames names;
    FaceKinds kinds;
    CharacterMap characters; // empty when the face has no Unicode character map
    std::vector<std::uint32_t> features; // the layout features its GSUB and GPOS offer, sorted, each once
    std::vector<FvarAxis> axes;          // its fvar's axes, in their order; empty when it does not vary
};

struct FileSummary {
    SummaryProblem problem = SummaryProblem::None; // the file's own, shared by every face
    int error = 0;                             // the errno behind CannotOpen
    std::optional<FileIdentity> identity;      // when the file was opened
    std::vector<FaceSummary> faces;              // one for each face asked for, in its order, each with its problem
};

class FaceSummaryReader {
public:
    // The faces of the file at `path` whose indices `faces` holds (those the
    // catalogue lists of it).
    FileSummary Read(const std::string &path, std::span<const std::uint32_t> faces);
    // The same from bytes already at hand (tests, fuzzing).
    FileSummary Read(ByteSource &font, std::span<const std::uint32_t> faces);

    // How much of a character map the first read takes; a larger one is
    // read on in reads that double while they come back full, so what a
    // table that claims more than the file holds costs is bounded by the file.
    static constexpr std::size_t FirstCharacterMapRead = 65536;

private:
    FileSummary ReadOpened(ByteSource &font, std::span<const std::uint32_t> faces, FileSummary facts);
    FaceSummary ReadFace(ByteSource &font, std::uint32_t face, bool collection);
    std::span<const std::uint8_t> ReadTable(ByteSource &font, const sfnt::TableRecord &record);

    NameReader m_names;
    std::vector<std::uint8_t> m_table; // a working buffer, reused from face to face
};

// Whether `map` holds every character of `text`, each counted once,
// whatever kind of character it is.
bool Covers(const CharacterMap &map, std::u32string_view text);

} // namespace typeglass
