#include "fontinfonames.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <utility>

namespace typeglass {

namespace {

template<std::size_t N>
std::string_view Lookup(const std::array<std::pair<std::uint16_t, std::string_view>, N> &table, std::uint16_t key)
{
    for (const auto &[value, name] : table) {
        if (value == key)
            return name;
    }
    return {};
}

constexpr std::array<std::string_view, 26> NameIDMeanings = {
    "Copyright notice", "Font family", "Font subfamily", "Unique identifier", "Full name",
    "Version", "PostScript name", "Trademark", "Manufacturer", "Designer",
    "Description", "Vendor URL", "Designer URL", "License description", "License URL",
    "Reserved", "Typographic family", "Typographic subfamily", "Compatible full name (Macintosh)",
    "Sample text", "PostScript CID findfont name", "WWS family", "WWS subfamily",
    "Light background palette", "Dark background palette", "Variations PostScript name prefix",
};

constexpr std::array<std::pair<std::uint16_t, std::string_view>, 5> Platforms = {{
    {0, "Unicode"}, {1, "Macintosh"}, {2, "ISO"}, {3, "Windows"}, {4, "Custom"},
}};

constexpr std::array<std::pair<std::uint16_t, std::string_view>, 7> UnicodeEncodings = {{
    {0, "Unicode 1.0"}, {1, "Unicode 1.1"}, {2, "ISO/IEC 10646"}, {3, "Unicode BMP"},
    {4, "Unicode full repertoire"}, {5, "Unicode variation sequences"}, {6, "Unicode full repertoire"},
}};

constexpr std::array<std::pair<std::uint16_t, std::string_view>, 8> MacEncodings = {{
    {0, "Roman"}, {1, "Japanese"}, {2, "Chinese (Traditional)"}, {3, "Korean"},
    {4, "Arabic"}, {5, "Hebrew"}, {6, "Greek"}, {25, "Chinese (Simplified)"},
}};

constexpr std::array<std::pair<std::uint16_t, std::string_view>, 8> WindowsEncodings = {{
    {0, "Symbol"}, {1, "Unicode BMP"}, {2, "ShiftJIS"}, {3, "PRC"},
    {4, "Big5"}, {5, "Wansung"}, {6, "Johab"}, {10, "Unicode full repertoire"},
}};

constexpr std::array<std::pair<std::uint16_t, std::string_view>, 12> MacLanguages = {{
    {0, "English"}, {1, "French"}, {2, "German"}, {3, "Italian"}, {4, "Dutch"}, {5, "Swedish"},
    {6, "Spanish"}, {11, "Japanese"}, {12, "Arabic"}, {19, "Chinese (Traditional)"},
    {23, "Korean"}, {33, "Chinese (Simplified)"},
}};

constexpr std::array<std::pair<std::uint16_t, std::string_view>, 32> WindowsLanguages = {{
    {0x0401, "Arabic (Saudi Arabia)"}, {0x0404, "Chinese (Taiwan)"}, {0x0405, "Czech"},
    {0x0406, "Danish"}, {0x0407, "German (Germany)"}, {0x0408, "Greek"},
    {0x0409, "English (United States)"}, {0x040A, "Spanish (Traditional Sort)"}, {0x040B, "Finnish"},
    {0x040C, "French (France)"}, {0x040D, "Hebrew"}, {0x040E, "Hungarian"},
    {0x0410, "Italian (Italy)"}, {0x0411, "Japanese"}, {0x0412, "Korean"},
    {0x0413, "Dutch (Netherlands)"}, {0x0414, "Norwegian (Bokmål)"}, {0x0415, "Polish"},
    {0x0416, "Portuguese (Brazil)"}, {0x0419, "Russian"}, {0x041D, "Swedish (Sweden)"},
    {0x041E, "Thai"}, {0x041F, "Turkish"}, {0x042A, "Vietnamese"}, {0x0439, "Hindi"},
    {0x0804, "Chinese (PRC)"}, {0x0809, "English (United Kingdom)"}, {0x080A, "Spanish (Mexico)"},
    {0x0816, "Portuguese (Portugal)"}, {0x0C0A, "Spanish (Modern Sort)"}, {0x0C0C, "French (Canada)"},
    {0x0C04, "Chinese (Hong Kong SAR)"},
}};

constexpr std::array<std::string_view, 9> WeightClassNames = {
    "Thin", "Extra Light", "Light", "Regular", "Medium", "Semi Bold", "Bold", "Extra Bold", "Black",
};

constexpr std::array<std::string_view, 9> WidthClassNames = {
    "Ultra-condensed", "Extra-condensed", "Condensed", "Semi-condensed", "Medium (normal)",
    "Semi-expanded", "Expanded", "Extra-expanded", "Ultra-expanded",
};

// Days from 1970-01-01 to a civil date's y-m-d (the proleptic Gregorian calendar).
void CivilFromDays(std::int64_t days, std::int64_t &year, unsigned &month, unsigned &day)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = unsigned(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    year = std::int64_t(yearOfEra) + era * 400 + (month <= 2);
}

} // namespace

std::string_view NameIDMeaning(std::uint16_t nameID)
{
    return nameID < NameIDMeanings.size() ? NameIDMeanings[nameID] : std::string_view();
}

std::string_view PlatformName(std::uint16_t platformID)
{
    return Lookup(Platforms, platformID);
}

std::string_view EncodingName(std::uint16_t platformID, std::uint16_t encodingID)
{
    switch (platformID) {
    case 0:
        return Lookup(UnicodeEncodings, encodingID);
    case 1:
        return Lookup(MacEncodings, encodingID);
    case 3:
        return Lookup(WindowsEncodings, encodingID);
    default:
        return {};
    }
}

std::string_view LanguageName(std::uint16_t platformID, std::uint16_t languageID)
{
    switch (platformID) {
    case 1:
        return Lookup(MacLanguages, languageID);
    case 3:
        return Lookup(WindowsLanguages, languageID);
    default:
        return {};
    }
}

std::string_view WeightClassName(std::uint16_t weightClass)
{
    if (weightClass < 50 || weightClass > 949)
        return {};
    return WeightClassNames[std::size_t((weightClass + 50) / 100 - 1)];
}

std::string_view WidthClassName(std::uint16_t widthClass)
{
    if (widthClass < 1 || widthClass > WidthClassNames.size())
        return {};
    return WidthClassNames[widthClass - 1];
}

std::vector<std::string> EmbeddingPermissions(std::uint16_t fsType)
{
    std::vector<std::string> words;
    // Bits 0 to 3: the usage permission; only the least restrictive set counts.
    if (fsType & 0x0008)
        words.emplace_back("Editable embedding: may be embedded and edited");
    else if (fsType & 0x0004)
        words.emplace_back("Preview & Print embedding: may be embedded for viewing and printing only");
    else if (fsType & 0x0002)
        words.emplace_back("Restricted license embedding: may not be embedded without the owner's permission");
    else
        words.emplace_back("Installable embedding: may be embedded and installed");
    if (fsType & 0x0100)
        words.emplace_back("No subsetting: must be embedded whole");
    if (fsType & 0x0200)
        words.emplace_back("Bitmap embedding only: outlines may not be embedded");
    return words;
}

std::string FormatLongDateTime(std::int64_t secondsSince1904)
{
    constexpr std::int64_t DaysFrom1904To1970 = 24107;
    constexpr std::int64_t SecondsPerDay = 86400;
    std::int64_t days = secondsSince1904 / SecondsPerDay;
    std::int64_t seconds = secondsSince1904 % SecondsPerDay;
    if (seconds < 0) {
        seconds += SecondsPerDay;
        --days;
    }
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilFromDays(days - DaysFrom1904To1970, year, month, day);
    char text[64];
    std::snprintf(text, sizeof text, "%04" PRId64 "-%02u-%02u %02u:%02u:%02u UTC", year, month, day,
                  unsigned(seconds / 3600), unsigned(seconds / 60 % 60), unsigned(seconds % 60));
    return text;
}

std::string FormatFixed(std::int32_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", double(value) / 65536.0);
    return text;
}

std::string FormatTag(std::uint32_t tag)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<unsigned char>(tag >> shift);
        if (byte >= 0x20 && byte < 0x7F) {
            text += char(byte);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            text += hex;
        }
    }
    return text;
}

} // namespace typeglass
