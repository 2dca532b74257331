#include "fieldescape.h"

#include <cstdint>

namespace typeglass {

namespace {

void AppendHexByte(std::string &out, unsigned char byte)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

// Length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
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
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

bool IsC1Control(std::string_view sequence)
{
    return sequence.size() == 2 && static_cast<unsigned char>(sequence[0]) == 0xC2
        && static_cast<unsigned char>(sequence[1]) <= 0x9F;
}

} // namespace

void AppendEscapedField(std::string &out, std::string_view field)
{
    std::size_t i = 0;
    while (i < field.size()) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            AppendHexByte(out, c);
        } else {
            const std::size_t length = Utf8SequenceLength(field.substr(i));
            if (length == 0) {
                AppendHexByte(out, c);
            } else if (IsC1Control(field.substr(i, length))) {
                AppendHexByte(out, c);
                AppendHexByte(out, static_cast<unsigned char>(field[i + 1]));
                i += length;
                continue;
            } else {
                out.append(field.substr(i, length));
                i += length;
                continue;
            }
        }
        ++i;
    }
}

} // namespace typeglass
