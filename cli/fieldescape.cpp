/*
 * Walks a field one UTF-8 sequence at a time and appends each either as it stands or escaped.
 * AppendEscapedField asks Utf8SequenceLength what starts at its position; 0 marks a bad byte,
 * which is escaped alone before the walk goes on at the next byte. Only a sequence found valid
 * reaches CodePointOf, which checks nothing itself.
 */
#include "fieldescape.h"

#include "fontfiles/shownbycodepoint.h"

#include <cstddef>

namespace typeglass {

namespace {

void AppendHexByte(std::string &out, unsigned char byte)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

} // namespace

// `text` must not be empty, as its first byte is read unchecked; later bytes are checked against
// the size, so a sequence cut off by the end gives 0.
std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        // No overlong forms, no surrogates.
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        // After 0xF0 a second byte below 0x90 is overlong; after 0xF4 one from 0x90 up lies beyond
        // U+10FFFF.
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

char32_t CodePointOf(std::string_view sequence)
{
    const auto byte = [&](std::size_t i) { return char32_t(static_cast<unsigned char>(sequence[i])); };
    switch (sequence.size()) {
    case 1:
        return byte(0);
    case 2:
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        // E2 82 AC gives 0x2000 | 0x80 | 0x2C, which is U+20AC.
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
        return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

void AppendEscapedField(std::string &out, std::string_view field)
{
    for (std::size_t i = 0; i < field.size();) {
        const std::size_t length = Utf8SequenceLength(field.substr(i));
        const std::string_view sequence = field.substr(i, length == 0 ? 1 : length);
        if (sequence == "\\")
            out += "\\\\";
        else if (sequence == "\t")
            out += "\\t";
        else if (sequence == "\n")
            out += "\\n";
        else if (length == 0 || ShownByCodePoint(CodePointOf(sequence)))
            for (const char byte : sequence)
                AppendHexByte(out, static_cast<unsigned char>(byte));
        else
            out.append(sequence);
        i += sequence.size();
    }
}

std::string EscapedField(std::string_view field)
{
    std::string out;
    AppendEscapedField(out, field);
    return out;
}

} // namespace typeglass
