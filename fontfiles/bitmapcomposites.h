// The composite glyphs of embedded bitmap tables ('EBLC' and 'EBDT', 'CBLC'
// and 'CBDT', Apple's 'bloc' and 'bdat'), walked before the drawing engine
// loads one: a composite (image format 8 or 9) names components that may be
// composites in turn, and an engine copies every component each time it is
// named, so a 4 KB file nesting 99 levels of two components each asks for
// 2^99 copies. The walk bounds the depth, the components visited (repeats
// counted) and the index records read, and finds a glyph that is its own
// component. Every offset is checked against its table, and each table
// against the file; bad input yields a glyph within the bound (the engine
// refuses what it cannot read), never a read outside the bytes and never an
// exception.
#pragma once

#include "bytereader.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace typeglass {

// A face's embedded bitmap tables, as the engine picks them: the first of
// 'CBLC', 'EBLC', 'bloc' and, on its own, the first of 'CBDT', 'EBDT',
// 'bdat' that the directory names with bytes that lie whole in the file.
struct EmbeddedBitmaps {
    ByteReader locations; // empty without one
    ByteReader data;

    bool Empty() const { return locations.size() == 0 || data.size() == 0; }
};

// The tables of the face whose offset table lies at `offsetTable` in `file`
// (0 for a single font).
EmbeddedBitmaps FindEmbeddedBitmaps(const ByteReader &file, std::size_t offsetTable);

// The strike of the face's fixed size `sizeIndex`, as the engine lists
// them: the strikes the table holds in full, in table order, leaving out
// those whose horizontal or vertical pixels per em are 0.
std::optional<std::size_t> EmbeddedStrikeOfSize(const ByteReader &locations, std::size_t sizeIndex);

// Bounds no real font comes near: real composites (an accented letter made
// of its letter and its accent) nest one level of a few components.
constexpr unsigned MaxCompositeDepth = 16;
constexpr unsigned MaxCompositeComponents = 1024;
// Index records (ranges of glyphs and the glyph IDs of sparse subtables)
// looked through for one glyph and its components together, so that a walk
// over a huge index stops too.
constexpr std::uint64_t MaxIndexRecordsRead = std::uint64_t(1) << 24;

enum class CompositeState {
    Within,        // drawn as the engine draws it: not a composite, or one within the bounds
    TooDeep,       // components nest more than MaxCompositeDepth levels
    TooMany,       // more than MaxCompositeComponents components, repeats counted
    OwnComponent,  // the glyph is a component of itself
    IndexTooLarge, // finding its components reads more than MaxIndexRecordsRead records
};

// What the glyph `glyph` of strike `strike` is, walked to its last component.
CompositeState WalkBitmapComposite(const EmbeddedBitmaps &bitmaps, std::size_t strike, std::uint16_t glyph);

} // namespace typeglass
