// Languages of faces held in memory, answered as the test tells: by the
// bytes of the file and the face.
#pragma once

#include "fontlanguages.h"

#include <map>
#include <utility>

namespace typeglass {

class MemoryFontLanguages final : public FontLanguages {
public:
    std::vector<std::string> LanguagesOf(std::span<const std::uint8_t> bytes, std::uint32_t face) const override
    {
        const auto found = languages.find({std::vector<std::uint8_t>(bytes.begin(), bytes.end()), face});
        return found == languages.end() ? std::vector<std::string>() : found->second;
    }

    // (file's bytes, face) -> its languages, sorted as fontconfig's would be
    std::map<std::pair<std::vector<std::uint8_t>, std::uint32_t>, std::vector<std::string>> languages;
};

} // namespace typeglass
