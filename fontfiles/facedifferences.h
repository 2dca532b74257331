// What differs between two faces, as facts read from each file: the
// characters mapped, the name records, the table directory, the metrics,
// the layout tables' scripts, languages and features, the variation axes
// and named instances, the colour formats and the licence. Both the console
// program and the windows compare faces through it; the words for the
// differences are theirs. Reading is bounded as FontInfo is and never fails.
#pragma once

#include "charactermap.h"
#include "fontinfo.h"
#include "layouttags.h"
#include "variationaxes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace typeglass {

// A table as it is compared: its length and checksum, the checksum summed
// from its bytes when it lies whole in the file (so that a file whose
// directory leaves checksums unset still shows a change), the directory's
// otherwise.
struct ComparedTable {
    std::uint32_t length = 0;
    std::uint32_t checksum = 0;

    bool operator==(const ComparedTable &) const = default;
};

// The facts of one face that two faces are compared by.
struct ComparableFace {
    FontInfo info;
    std::vector<std::pair<std::uint32_t, ComparedTable>> tables; // by tag, in directory order
    std::optional<std::int16_t> xHeight;   // 'OS/2' version 2 on
    std::optional<std::int16_t> capHeight;
    LayoutTags layout;                     // of 'GSUB' and 'GPOS' together
    VariationAxes variations;              // from 'fvar'
    std::vector<std::string> colourFormats; // "COLRv0", "COLRv1", "CPAL", "CBDT", "sbix", "SVG", sorted
};

// Face `face` of a file `reader` reads, `file` its bytes.
ComparableFace ReadComparableFace(const FontInfoReader &reader, std::span<const std::uint8_t> file, std::uint32_t face);

// The numbers compared, each from its table.
enum class FaceNumber {
    FaceCount,      // faces the file holds
    CharacterCount, // 'cmap'
    GlyphCount,     // 'maxp'
    UnitsPerEm,     // 'head'
    Ascender,       // 'hhea', as the two below
    Descender,
    LineGap,
    XHeight,        // 'OS/2', as the three below
    CapHeight,
    WeightClass,
    WidthClass,
};

struct NumberChange {
    FaceNumber what;
    std::optional<std::int64_t> before; // nothing where the file lacks it
    std::optional<std::int64_t> after;
};

// A name record by its platform, encoding, language and name ID, with the
// text each face gives it; nothing where a face has no such record.
struct NameChange {
    std::uint16_t platformID = 0;
    std::uint16_t encodingID = 0;
    std::uint16_t languageID = 0;
    std::uint16_t nameID = 0;
    std::optional<std::string> before;
    std::optional<std::string> after;
};

struct TableChange {
    std::uint32_t tag = 0;
    std::optional<ComparedTable> before; // nothing when the table was added
    std::optional<ComparedTable> after;  // nothing when it was removed
};

template<typename T>
struct AddedRemoved {
    std::vector<T> added;
    std::vector<T> removed;

    bool Empty() const { return added.empty() && removed.empty(); }
};

struct AxisChange {
    std::uint32_t tag = 0;
    std::optional<FvarAxis> before;
    std::optional<FvarAxis> after;
};

// A named instance as it is shown: its subfamily name (name record
// preferred as PreferredName has it) and its coordinates, by axis tag.
struct ComparedInstance {
    std::string name;
    std::vector<std::pair<std::uint32_t, std::int32_t>> coordinates;

    auto operator<=>(const ComparedInstance &) const = default;
};

struct TextChange {
    std::optional<std::string> before;
    std::optional<std::string> after;
};

struct FaceDifferences {
    std::vector<NumberChange> numbers; // in FaceNumber order
    AddedRemoved<CharacterMap::Range> characters; // ranges, in code point order
    std::vector<NameChange> names;     // by platform, encoding, language and name ID; the licence's are under licence
    std::vector<TableChange> tables;   // by tag
    AddedRemoved<std::uint32_t> scripts;
    AddedRemoved<std::pair<std::uint32_t, std::uint32_t>> languages; // (script, language)
    AddedRemoved<std::uint32_t> features;
    std::vector<AxisChange> axes;      // by tag
    AddedRemoved<ComparedInstance> instances;
    AddedRemoved<std::string> colourFormats;
    std::optional<TextChange> licence;    // name ID 13
    std::optional<TextChange> licenceUrl; // name ID 14

    bool Empty() const;
};

FaceDifferences CompareFaces(const ComparableFace &before, const ComparableFace &after);

// The text of the record of `nameID` a reader is shown first: Windows,
// English (United States), then any Windows record, then the first.
std::optional<std::string> PreferredName(const FontInfo &info, std::uint16_t nameID);

} // namespace typeglass
