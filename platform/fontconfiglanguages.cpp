/*
 * Queries the bytes afresh at each call; a face that yields no pattern gives an empty list.
 */
#include "fontconfiglanguages.h"

#include "fontconfigface.h"

namespace typeglass {

std::vector<std::string> FontconfigLanguages::LanguagesOf(std::span<const std::uint8_t> bytes, std::uint32_t face) const
{
    const FacePattern pattern = QueryFaceInMemory(bytes, face);
    return pattern ? PatternLanguages(pattern.get()) : std::vector<std::string>();
}

} // namespace typeglass
