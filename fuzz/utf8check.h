// What the fuzz targets check of the text they get back: well-formed UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace typeglass::fuzz {

// The length of the UTF-8 sequence that `lead` starts, 0 for a byte that
// starts none.
inline std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The code point of the well-formed sequence of `length` bytes at the start
// of `text`, or nothing: overlong forms, surrogates and values past U+10FFFF
// are not well-formed.
inline std::optional<char32_t> DecodeSequence(std::string_view text, std::size_t length)
{
    if (length == 0 || text.size() < length)
        return std::nullopt;
    if (length == 1)
        return char32_t(static_cast<unsigned char>(text[0]));
    char32_t codePoint = static_cast<unsigned char>(text[0]) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80)
            return std::nullopt;
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF
        || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return std::nullopt;
    return codePoint;
}

// How many code points `text` holds, or nothing when it is not valid UTF-8.
inline std::optional<std::size_t> CodePointCount(std::string_view text)
{
    std::size_t count = 0;
    while (!text.empty()) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[0]));
        if (!DecodeSequence(text, length))
            return std::nullopt;
        text.remove_prefix(length);
        ++count;
    }
    return count;
}

} // namespace typeglass::fuzz
