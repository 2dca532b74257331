#include "fontinfonames.h"
#include "factwords.h"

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
    FACT_WORDS("FontFacts", "Copyright notice"),
    FACT_WORDS("FontFacts", "Font family"),
    FACT_WORDS("FontFacts", "Font subfamily"),
    FACT_WORDS("FontFacts", "Unique identifier"),
    FACT_WORDS("FontFacts", "Full name"),
    FACT_WORDS("FontFacts", "Version"),
    FACT_WORDS("FontFacts", "PostScript name"),
    FACT_WORDS("FontFacts", "Trademark"),
    FACT_WORDS("FontFacts", "Manufacturer"),
    FACT_WORDS("FontFacts", "Designer"),
    FACT_WORDS("FontFacts", "Description"),
    FACT_WORDS("FontFacts", "Vendor URL"),
    FACT_WORDS("FontFacts", "Designer URL"),
    FACT_WORDS("FontFacts", "License description"),
    FACT_WORDS("FontFacts", "License URL"),
    FACT_WORDS("FontFacts", "Reserved"),
    FACT_WORDS("FontFacts", "Typographic family"),
    FACT_WORDS("FontFacts", "Typographic subfamily"),
    FACT_WORDS("FontFacts", "Compatible full name (Macintosh)"),
    FACT_WORDS("FontFacts", "Sample text"),
    FACT_WORDS("FontFacts", "PostScript CID findfont name"),
    FACT_WORDS("FontFacts", "WWS family"),
    FACT_WORDS("FontFacts", "WWS subfamily"),
    FACT_WORDS("FontFacts", "Light background palette"),
    FACT_WORDS("FontFacts", "Dark background palette"),
    FACT_WORDS("FontFacts", "Variations PostScript name prefix"),
};

constexpr std::array<std::pair<std::uint16_t, std::string_view>, 5> Platforms = {{
    {0, FACT_WORDS("FontFacts", "Unicode")},
    {1, FACT_WORDS("FontFacts", "Macintosh")},
    {2, FACT_WORDS("FontFacts", "ISO")},
    {3, FACT_WORDS("FontFacts", "Windows")},
    {4, FACT_WORDS("FontFacts", "Custom")},
}};

constexpr std::array<std::pair<std::uint16_t, std::string_view>, 7> UnicodeEncodings = {{
    {0, FACT_WORDS("FontFacts", "Unicode 1.0")},
    {1, FACT_WORDS("FontFacts", "Unicode 1.1")},
    {2, FACT_WORDS("FontFacts", "ISO/IEC 10646")},
    {3, FACT_WORDS("FontFacts", "Unicode BMP")},
    {4, FACT_WORDS("FontFacts", "Unicode full repertoire")},
    {5, FACT_WORDS("FontFacts", "Unicode variation sequences")},
    {6, FACT_WORDS("FontFacts", "Unicode full repertoire")},
}};

constexpr std::array<std::pair<std::uint16_t, std::string_view>, 8> MacEncodings = {{
    {0, FACT_WORDS("FontFacts", "Roman")},
    {1, FACT_WORDS("FontFacts", "Japanese")},
    {2, FACT_WORDS("FontFacts", "Chinese (Traditional)")},
    {3, FACT_WORDS("FontFacts", "Korean")},
    {4, FACT_WORDS("FontFacts", "Arabic")},
    {5, FACT_WORDS("FontFacts", "Hebrew")},
    {6, FACT_WORDS("FontFacts", "Greek")},
    {25, FACT_WORDS("FontFacts", "Chinese (Simplified)")},
}};

constexpr std::array<std::pair<std::uint16_t, std::string_view>, 8> WindowsEncodings = {{
    {0, FACT_WORDS("FontFacts", "Symbol")},
    {1, FACT_WORDS("FontFacts", "Unicode BMP")},
    {2, FACT_WORDS("FontFacts", "ShiftJIS")},
    {3, FACT_WORDS("FontFacts", "PRC")},
    {4, FACT_WORDS("FontFacts", "Big5")},
    {5, FACT_WORDS("FontFacts", "Wansung")},
    {6, FACT_WORDS("FontFacts", "Johab")},
    {10, FACT_WORDS("FontFacts", "Unicode full repertoire")},
}};

constexpr std::array<std::pair<std::uint16_t, std::string_view>, 12> MacLanguages = {{
    {0, FACT_WORDS("FontFacts", "English")},
    {1, FACT_WORDS("FontFacts", "French")},
    {2, FACT_WORDS("FontFacts", "German")},
    {3, FACT_WORDS("FontFacts", "Italian")},
    {4, FACT_WORDS("FontFacts", "Dutch")},
    {5, FACT_WORDS("FontFacts", "Swedish")},
    {6, FACT_WORDS("FontFacts", "Spanish")},
    {11, FACT_WORDS("FontFacts", "Japanese")},
    {12, FACT_WORDS("FontFacts", "Arabic")},
    {19, FACT_WORDS("FontFacts", "Chinese (Traditional)")},
    {23, FACT_WORDS("FontFacts", "Korean")},
    {33, FACT_WORDS("FontFacts", "Chinese (Simplified)")},
}};

constexpr std::array<std::pair<std::uint16_t, std::string_view>, 32> WindowsLanguages = {{
    {0x0401, FACT_WORDS("FontFacts", "Arabic (Saudi Arabia)")},
    {0x0404, FACT_WORDS("FontFacts", "Chinese (Taiwan)")},
    {0x0405, FACT_WORDS("FontFacts", "Czech")},
    {0x0406, FACT_WORDS("FontFacts", "Danish")},
    {0x0407, FACT_WORDS("FontFacts", "German (Germany)")},
    {0x0408, FACT_WORDS("FontFacts", "Greek")},
    {0x0409, FACT_WORDS("FontFacts", "English (United States)")},
    {0x040A, FACT_WORDS("FontFacts", "Spanish (Traditional Sort)")},
    {0x040B, FACT_WORDS("FontFacts", "Finnish")},
    {0x040C, FACT_WORDS("FontFacts", "French (France)")},
    {0x040D, FACT_WORDS("FontFacts", "Hebrew")},
    {0x040E, FACT_WORDS("FontFacts", "Hungarian")},
    {0x0410, FACT_WORDS("FontFacts", "Italian (Italy)")},
    {0x0411, FACT_WORDS("FontFacts", "Japanese")},
    {0x0412, FACT_WORDS("FontFacts", "Korean")},
    {0x0413, FACT_WORDS("FontFacts", "Dutch (Netherlands)")},
    {0x0414, FACT_WORDS("FontFacts", "Norwegian (Bokmål)")},
    {0x0415, FACT_WORDS("FontFacts", "Polish")},
    {0x0416, FACT_WORDS("FontFacts", "Portuguese (Brazil)")},
    {0x0419, FACT_WORDS("FontFacts", "Russian")},
    {0x041D, FACT_WORDS("FontFacts", "Swedish (Sweden)")},
    {0x041E, FACT_WORDS("FontFacts", "Thai")},
    {0x041F, FACT_WORDS("FontFacts", "Turkish")},
    {0x042A, FACT_WORDS("FontFacts", "Vietnamese")},
    {0x0439, FACT_WORDS("FontFacts", "Hindi")},
    {0x0804, FACT_WORDS("FontFacts", "Chinese (PRC)")},
    {0x0809, FACT_WORDS("FontFacts", "English (United Kingdom)")},
    {0x080A, FACT_WORDS("FontFacts", "Spanish (Mexico)")},
    {0x0816, FACT_WORDS("FontFacts", "Portuguese (Portugal)")},
    {0x0C0A, FACT_WORDS("FontFacts", "Spanish (Modern Sort)")},
    {0x0C0C, FACT_WORDS("FontFacts", "French (Canada)")},
    {0x0C04, FACT_WORDS("FontFacts", "Chinese (Hong Kong SAR)")},
}};

constexpr std::array<std::string_view, 9> WeightClassNames = {
    FACT_WORDS("FontFacts", "Thin"),
    FACT_WORDS("FontFacts", "Extra Light"),
    FACT_WORDS("FontFacts", "Light"),
    FACT_WORDS("FontFacts", "Regular"),
    FACT_WORDS("FontFacts", "Medium"),
    FACT_WORDS("FontFacts", "Semi Bold"),
    FACT_WORDS("FontFacts", "Bold"),
    FACT_WORDS("FontFacts", "Extra Bold"),
    FACT_WORDS("FontFacts", "Black"),
};

constexpr std::array<std::string_view, 9> WidthClassNames = {
    FACT_WORDS("FontFacts", "Ultra-condensed"),
    FACT_WORDS("FontFacts", "Extra-condensed"),
    FACT_WORDS("FontFacts", "Condensed"),
    FACT_WORDS("FontFacts", "Semi-condensed"),
    FACT_WORDS("FontFacts", "Medium (normal)"),
    FACT_WORDS("FontFacts", "Semi-expanded"),
    FACT_WORDS("FontFacts", "Expanded"),
    FACT_WORDS("FontFacts", "Extra-expanded"),
    FACT_WORDS("FontFacts", "Ultra-expanded"),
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
        words.emplace_back(FACT_WORDS("FontFacts", "Editable embedding: may be embedded and edited"));
    else if (fsType & 0x0004)
        words.emplace_back(FACT_WORDS("FontFacts", "Preview & Print embedding: may be embedded for viewing and printing only"));
    else if (fsType & 0x0002)
        words.emplace_back(FACT_WORDS("FontFacts", "Restricted license embedding: may not be embedded without the owner's permission"));
    else
        words.emplace_back(FACT_WORDS("FontFacts", "Installable embedding: may be embedded and installed"));
    if (fsType & 0x0100)
        words.emplace_back(FACT_WORDS("FontFacts", "No subsetting: must be embedded whole"));
    if (fsType & 0x0200)
        words.emplace_back(FACT_WORDS("FontFacts", "Bitmap embedding only: outlines may not be embedded"));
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
