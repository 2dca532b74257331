// The languages of a face held in memory, by fontconfig's query of it.
#pragma once

#include "fontlanguages.h"

namespace typeglass {

class FontconfigLanguages final : public FontLanguages {
public:
    std::vector<std::string> LanguagesOf(std::span<const std::uint8_t> bytes, std::uint32_t face) const override;
};

} // namespace typeglass
