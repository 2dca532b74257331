/*
 * Turns the raw bytes of a name string into UTF-8. Both public decoders set up a NameText with
 * their own rules for zeros and for counting, and Decode picks, by platform, the loop that feeds
 * it one code point at a time. Those loops ask done() before each step, so the limit held in
 * NameText also ends the reading, unless it was told to count to the end.
 */
#include "namestring.h"

#include <array>

namespace typeglass {

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// Unicode values of the Mac Roman bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> MacRomanHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Collects decoded characters up to the limit; when told to, drops U+0000,
// or goes on counting the characters past the limit.
class NameText {
public:
    enum class Zero { Drop, Keep };
    NameText(std::size_t limit, Zero zero, bool countAll) : m_limit(limit), m_zero(zero), m_countAll(countAll) {}
    // With m_countAll set this stays false, so the decoding loops run through all the bytes and
    // count() covers the whole string. Without it a limit of 0 is done before the first character.
    bool done() const { return m_count >= m_limit && !m_countAll; }
    void add(char32_t codePoint)
    {
        // A dropped zero returns before the count is raised, so it uses up none of the limit: with
        // a limit of 2, the characters A, U+0000, B give "AB".
        if ((codePoint == 0 && m_zero == Zero::Drop) || done())
            return;
        // The limit counts code points, not bytes, and each one is appended whole, so a cut text
        // never ends inside a UTF-8 sequence.
        if (m_count < m_limit)
            AppendUtf8(m_text, codePoint);
        ++m_count;
    }
    std::size_t count() const { return m_count; }
    // Leaves m_text moved from, so call it last; m_count is not touched.
    std::string take() { return std::move(m_text); }

private:
    std::string m_text;
    std::size_t m_count = 0;
    std::size_t m_limit;
    Zero m_zero;
    bool m_countAll;
};

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void DecodeUtf16BE(std::span<const std::uint8_t> bytes, NameText &text)
{
    const std::size_t units = bytes.size() / 2; // a trailing odd byte is dropped
    auto unitAt = [&](std::size_t i) { return char32_t(bytes[2 * i] << 8 | bytes[2 * i + 1]); };
    for (std::size_t i = 0; i < units && !text.done(); ++i) {
        const char32_t unit = unitAt(i);
        // The bound is tested before the next unit is read, so a high surrogate in the last unit
        // does not read past the end.
        if (IsHighSurrogate(unit) && i + 1 < units && IsLowSurrogate(unitAt(i + 1))) {
            // Example: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra
            // step of i skips the low half.
            text.add(0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            // Only this one unit is replaced: a high surrogate followed by a letter gives U+FFFD
            // and then the letter.
            text.add(ReplacementCharacter);
        } else {
            text.add(unit);
        }
    }
}

void DecodeSingleByte(std::span<const std::uint8_t> bytes, bool macRoman, NameText &text)
{
    for (const std::uint8_t byte : bytes) {
        if (text.done())
            break;
        // The table starts at byte 0x80, so 0x8A takes entry 10, U+00E4. Below 0x80 Mac Roman
        // equals ASCII, and a Latin-1 byte is its own code point.
        text.add(macRoman && byte >= 0x80 ? char32_t(MacRomanHigh[byte - 0x80]) : char32_t(byte));
    }
}

void Decode(std::uint16_t platformID, std::uint16_t encodingID, std::span<const std::uint8_t> bytes, NameText &text)
{
    switch (platformID) {
    case PlatformID::Unicode:
    case PlatformID::Windows:
        // The encoding ID plays no part for these two platforms.
        return DecodeUtf16BE(bytes, text);
    case PlatformID::Macintosh:
        return DecodeSingleByte(bytes, encodingID == MacEncodingID::Roman, text);
    default:
        return DecodeSingleByte(bytes, false, text);
    }
}

} // namespace

// The lead byte shows the length and each later byte carries six bits: U+20AC becomes E2 82 AC.
// The value is not checked here, so callers pass no surrogates; DecodeUtf16BE replaces lone ones
// beforehand.
void AppendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | cp >> 6);
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | cp >> 12);
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | cp >> 18);
        out += char(0x80 | (cp >> 12 & 0x3F));
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string DecodeNameString(std::uint16_t platformID, std::uint16_t encodingID,
                             std::span<const std::uint8_t> bytes, std::size_t maxCharacters)
{
    NameText text(maxCharacters, NameText::Zero::Drop, false);
    Decode(platformID, encodingID, bytes, text);
    return text.take();
}

CountedNameString DecodeCountedNameString(std::uint16_t platformID, std::uint16_t encodingID,
                                          std::span<const std::uint8_t> bytes, std::size_t maxCharacters)
{
    // Counting past the limit lets a caller see that the text was cut: the count is then larger
    // than maxCharacters.
    NameText text(maxCharacters, NameText::Zero::Keep, true);
    Decode(platformID, encodingID, bytes, text);
    const std::size_t count = text.count();
    return {text.take(), count};
}

} // namespace typeglass
