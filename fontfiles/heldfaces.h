// The faces a font file really holds. A file that is no collection is its one
// face, whatever its state, so that a damaged font still has a line that says
// why. A face of a collection is held only when its header entry lies in the
// file, its offset differs from every other face's, and the offset points,
// past the header's own fields, at an sfnt version whose table directory
// (the offset table and its records) fits in the file: a header whose
// entries all name one place, the header itself or nothing at all declares
// faces that are not there. Never fails on bad input; what it reads is bounded by the
// file's bytes and by MaxFaceEntries.
#pragma once

#include "bytesource.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace typeglass {

// Entries of a collection header read at most: the drawing engine addresses
// a face by a 16-bit index, so no face past these could be shown, and a
// header that declares billions costs what this many do.
constexpr std::uint32_t MaxFaceEntries = 65536;

struct HeldFaces {
    std::vector<std::uint32_t> faces; // the indices of the first faces held, ascending
    std::uint32_t leftOut = 0;        // faces held after those

    std::uint32_t Count() const { return std::uint32_t(faces.size()) + leftOut; }
};

// The faces `font` holds, the first `atMost` of them listed and the rest
// counted. For a collection: one read of the header, and for the offset
// tables one read of 4 KiB where they lie, in file order; real collections
// need none beyond the first.
HeldFaces ReadHeldFaces(ByteSource &font, std::uint32_t atMost = std::numeric_limits<std::uint32_t>::max());
// The same for the file at `path`; one that cannot be opened is no
// collection, so its one face.
HeldFaces ReadHeldFaces(const std::string &path, std::uint32_t atMost = std::numeric_limits<std::uint32_t>::max());

} // namespace typeglass
