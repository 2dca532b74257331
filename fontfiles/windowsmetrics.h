// The vertical metrics the sample is sized by: the em square from 'head' and
// the Windows ascent and descent from 'OS/2'. Every read is bounds-checked; a
// file without both tables, or with an empty cell, yields nothing.
#pragma once

#include "bytereader.h"
#include "tablefields.h"

#include <cstdint>
#include <optional>

namespace typeglass {

struct WindowsMetrics {
    std::uint16_t unitsPerEm = 0;
    std::uint16_t winAscent = 0;
    std::uint16_t winDescent = 0;

    // The character cell, ascent plus descent, in font units.
    std::uint32_t CellHeight() const { return std::uint32_t(winAscent) + winDescent; }
};

// Reads the metrics from a whole font file held in `file`.
std::optional<WindowsMetrics> ReadWindowsMetrics(const ByteReader &file);
// Reads the metrics from the bytes of the 'head' and 'OS/2' tables alone.
std::optional<WindowsMetrics> ReadWindowsMetrics(const ByteReader &head, const ByteReader &os2);

} // namespace typeglass
