// The pictures of an 'sbix' table (a strike of colour pictures per pixel
// size, each glyph's stored as PNG, JPEG or TIFF data), read only as far as
// the size a picture declares, so that it can be refused before it is
// decoded: a PNG is decoded at the size its header declares, whatever the
// strike's size, and 30000 x 30000 pixels take gigabytes. Every offset and
// length is checked against the table's bytes; bad input yields a damaged
// picture or none, never a read outside the table and never an exception.
#pragma once

#include "bytereader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace typeglass {

// What is known of a glyph's picture in one strike.
enum class PictureState {
    Declared,    // a PNG whose header gives its width and height
    OtherFormat, // JPEG, TIFF or another format, which is not decoded
    Damaged,     // cut short, outside the table, a chain of dupes too long, or a PNG without its header
};

struct StrikePicture {
    std::uint16_t ppem = 0;        // the strike's pixels per em
    std::uint32_t graphicType = 0; // the picture's own, after a 'dupe' is followed; 0 when it cannot be read
    std::uint32_t width = 0;       // the declared size, when Declared
    std::uint32_t height = 0;
    PictureState state = PictureState::Damaged;
};

// The pixels per em of each strike, in table order: as many strikes as the
// header declares and the table's bytes hold offsets for; 0 for a strike
// whose own header does not lie in the table.
std::vector<std::uint16_t> SbixStrikePpems(const ByteReader &sbix);

// The picture of glyph `glyph` in strike `strikeIndex` (table order) of a
// face of `numGlyphs` glyphs; nothing when the glyph has none there (its data
// is empty, or it is a dupe of a glyph whose data is empty). A 'dupe' is
// followed to the glyph it names, at most MaxDupeSteps times, so that a loop
// of dupes ends.
std::optional<StrikePicture> SbixPicture(const ByteReader &sbix, std::uint16_t numGlyphs, std::size_t strikeIndex,
                                         std::uint16_t glyph);

// How many dupes in a row are followed: as many as FreeType follows, so that
// the picture found is the one it would decode.
constexpr int MaxDupeSteps = 4;

// The strike (table order) of a face's fixed size `sizeIndex` as FreeType
// lists them for an 'sbix' table: the strikes in table order, leaving out
// those whose pixels per em are 0 or cannot be read. Nothing when there is
// no such size.
std::optional<std::size_t> SbixStrikeOfSize(std::span<const std::uint16_t> ppems, std::size_t sizeIndex);

// The bound on a bitmap glyph's size, tied to its strike's size. Pictures may
// overhang their em a little (an emoji strike of 160 pixels per em holds
// pictures of 160 x 136), so each side may be a few ems, and at least a side
// no real strike exceeds for small strikes; whatever the strike, a picture of
// more than a few megapixels (16 MiB decoded as 32-bit colour) is refused.
constexpr std::uint32_t BitmapSidePerPpem = 4;
constexpr std::uint32_t MinBitmapSideBound = 256;
constexpr std::uint64_t MaxBitmapPixels = std::uint64_t(2048) * 2048;

// Whether a bitmap of `width` x `height` pixels in a strike of `ppem` pixels
// per em is within the bound: each side at most max(4 x ppem, 256) and the
// whole at most 4 Mi pixels.
bool BitmapSizeWithinBound(std::uint32_t width, std::uint32_t height, std::uint16_t ppem);

// Whether the picture declares its size and that size is within the bound;
// only such a picture may be decoded.
bool PictureWithinBound(const StrikePicture &picture);

} // namespace typeglass
