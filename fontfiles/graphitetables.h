// Where a face's table directory names its Graphite tables, so that they can
// be hidden from the shaper. HarfBuzz 6.0 leaks the tables it has read each
// time graphite2 refuses a damaged Graphite face, on every drawing; with the
// tags read as 'silf', a table no one looks for, the face is shaped by its
// OpenType tables, which the fonts that carry Graphite tables have as well.
//
// The scan never fails on bad input: a face the file does not have, or a
// directory that is not there, has no positions. It reads a few small pieces
// of the file, never the whole of it, and its work is bounded by the one
// face's table count.
#pragma once

#include "bytesource.h"

#include <cstdint>
#include <span>
#include <vector>

namespace typeglass {

// The file offsets, in increasing order, of the tag of each 'Silf' record in
// the table directory of face `face` (0 for a font that is no collection).
// The records of a directory cut short by the end of the file count as far
// as they are whole, as a font engine that opens such a face keeps them.
std::vector<std::uint64_t> GraphiteTagPositions(ByteSource &source, std::uint32_t face);

// Rewrites the first letter of each tag in `positions` (sorted, as
// GraphiteTagPositions gives them) that lies in `bytes`, which were read from
// the file at `offset`: 'S' becomes 's', so 'Silf' reads as 'silf'; any other
// byte there (the file changed since the scan) is left as it is. Finds the first such tag by
// a binary search, so a read costs O(log n) plus the tags it holds.
void HideGraphiteTags(std::span<const std::uint64_t> positions, std::uint64_t offset, std::span<std::uint8_t> bytes);

} // namespace typeglass
