#include "fieldescape.h"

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

// A C0 control, DEL, or a C1 control in its two-byte UTF-8 form.
bool IsControl(std::string_view sequence)
{
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return lead < 0x20 || lead == 0x7F;
    return sequence.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(sequence[1]) <= 0x9F;
}

} // namespace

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
        else if (length == 0 || IsControl(sequence))
            for (const char byte : sequence)
                AppendHexByte(out, static_cast<unsigned char>(byte));
        else
            out.append(sequence);
        i += sequence.size();
    }
}

} // namespace typeglass
