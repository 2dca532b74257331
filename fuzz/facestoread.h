// Which faces of a fuzzed file a target reads: the first few, and the last
// one the header declares with the one after it, whose entries may lie past
// a reader's first read or past the end of the file.
#pragma once

#include "fontfiles/bytereader.h"
#include "fontfiles/sfnt.h"

#include <cstdint>
#include <vector>

namespace typeglass::fuzz {

inline std::vector<std::uint32_t> FacesToRead(const ByteReader &file)
{
    std::vector<std::uint32_t> faces = {0, 1, 2};
    const std::uint32_t declared = sfnt::DeclaredFaceCount(file);
    if (declared > 0)
        faces.push_back(declared - 1);
    faces.push_back(declared);
    return faces;
}

} // namespace typeglass::fuzz
