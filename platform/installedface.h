// One installed face as fontconfig lists it: the file and fontconfig's index.
#pragma once

#include <cstdint>
#include <string>

namespace typeglass {

// The low 16 bits of fontconfig's index are the face's index in the file
// (the high ones number a variable font's named instances).
struct InstalledFace {
    std::string file;
    std::uint32_t index = 0;

    std::uint32_t Face() const { return index & 0xFFFF; }
    bool operator==(const InstalledFace &) const = default;
};

} // namespace typeglass
