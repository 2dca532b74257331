// One installed face as fontconfig lists it: the file and fontconfig's index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace typeglass {

// The low 16 bits of fontconfig's index are the face's index in the file
// (the high ones number a variable font's named instances).
struct InstalledFace {
    std::string file;
    std::uint32_t index = 0;

    std::uint32_t Face() const { return index & 0xFFFF; }
    bool operator==(const InstalledFace &) const = default;
};

// One face of the list of every installed face: a face of the file itself,
// never a named instance of a variable font, with the languages fontconfig
// judges it to support (sorted, each once; see FontLanguages).
struct ListedFace {
    std::string file;
    std::uint32_t face = 0; // the face's index in the file
    std::vector<std::string> languages;

    bool operator==(const ListedFace &) const = default;
};

} // namespace typeglass
