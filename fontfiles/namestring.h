// Decoding of naming-table strings to UTF-8. Never fails: malformed UTF-16
// becomes U+FFFD, and every byte sequence yields some text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace typeglass {

namespace PlatformID {
constexpr std::uint16_t Unicode = 0;
constexpr std::uint16_t Macintosh = 1;
constexpr std::uint16_t Windows = 3;
} // namespace PlatformID

namespace MacEncodingID {
constexpr std::uint16_t Roman = 0;
} // namespace MacEncodingID

namespace MacLanguageID {
constexpr std::uint16_t English = 0;
} // namespace MacLanguageID

namespace WindowsLanguageID {
constexpr std::uint16_t EnglishUnitedStates = 0x0409;
} // namespace WindowsLanguageID

// The longest name string kept for the full name and its siblings, in characters.
constexpr std::size_t MaxNameCharacters = 255;

// The string of a name record of the given platform and encoding: UTF-16BE
// for the Unicode and Windows platforms, Mac Roman for Macintosh Roman, and
// each byte as its Latin-1 character otherwise. U+0000 is dropped and at most
// `maxCharacters` characters are kept: the name is compared with fontconfig's
// names, which end at a zero.
std::string DecodeNameString(std::uint16_t platformID, std::uint16_t encodingID,
                             std::span<const std::uint8_t> bytes,
                             std::size_t maxCharacters = MaxNameCharacters);

// The first `maxCharacters` characters of a name string, decoded as
// DecodeNameString does but with every U+0000 kept, so that a reader is shown
// all the string holds; and the count of characters in all of it.
struct CountedNameString {
    std::string text;
    std::size_t characterCount = 0;
};
CountedNameString DecodeCountedNameString(std::uint16_t platformID, std::uint16_t encodingID,
                                          std::span<const std::uint8_t> bytes, std::size_t maxCharacters);

// Appends `codePoint` to `out` as UTF-8.
void AppendUtf8(std::string &out, char32_t codePoint);

} // namespace typeglass
