/*
 * Turns numbers from font tables into English words or formatted text. The naming functions either
 * search a table of pairs with Lookup, chosen by platform where the meaning depends on it, or
 * index an array by the value; a value with no entry gives an empty view. Those views point at
 * string literals and stay valid for the whole run, while the permission and Format functions
 * build strings of their own. The words stand inside FONT_WORDS so that lupdate can collect them.
 * Nothing here keeps state, so calls may come in any order.
 */
#include "fontinfonames.h"
#include "fontwords.h"
#include "tablefields.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <utility>

namespace typeglass {

namespace {

// Scans from the front and returns the first match, so the tables need not be sorted, and
// WindowsLanguages is not. A binary search would need them put in order first.
template<std::size_t N>
std::string_view Lookup(const std::array<std::pair<std::uint16_t, std::string_view>, N> &table, std::uint16_t key)
{
    for (const auto &[value, name] : table) {
        if (value == key)
            return name;
    }
    return {};
}

// The position is the name ID, so an entry may be added only at the end. "Reserved" holds place 15
// so that "Typographic family" stays at 16.
constexpr std::array<std::string_view, 26> NameIDMeanings = {
    FONT_WORDS("FontWords", "Copyright notice"),
    FONT_WORDS("FontWords", "Font family"),
    FONT_WORDS("FontWords", "Font subfamily"),
    FONT_WORDS("FontWords", "Unique identifier"),
    FONT_WORDS("FontWords", "Full name"),
    FONT_WORDS("FontWords", "Version"),
    FONT_WORDS("FontWords", "PostScript name"),
    FONT_WORDS("FontWords", "Trademark"),
    FONT_WORDS("FontWords", "Manufacturer"),
    FONT_WORDS("FontWords", "Designer"),
    FONT_WORDS("FontWords", "Description"),
    FONT_WORDS("FontWords", "Vendor URL"),
    FONT_WORDS("FontWords", "Designer URL"),
    FONT_WORDS("FontWords", "License description"),
    FONT_WORDS("FontWords", "License URL"),
    FONT_WORDS("FontWords", "Reserved"),
    FONT_WORDS("FontWords", "Typographic family"),
    FONT_WORDS("FontWords", "Typographic subfamily"),
    FONT_WORDS("FontWords", "Compatible full name (Macintosh)"),
    FONT_WORDS("FontWords", "Sample text"),
    FONT_WORDS("FontWords", "PostScript CID findfont name"),
    FONT_WORDS("FontWords", "WWS family"),
    FONT_WORDS("FontWords", "WWS subfamily"),
    FONT_WORDS("FontWords", "Light background palette"),
    FONT_WORDS("FontWords", "Dark background palette"),
    FONT_WORDS("FontWords", "Variations PostScript name prefix"),
};

// Platforms 2 and 4 are named here, but EncodingName has no table for them.
constexpr std::array<std::pair<std::uint16_t, std::string_view>, 5> Platforms = {{
    {0, FONT_WORDS("FontWords", "Unicode")},
    {1, FONT_WORDS("FontWords", "Macintosh")},
    {2, FONT_WORDS("FontWords", "ISO")},
    {3, FONT_WORDS("FontWords", "Windows")},
    {4, FONT_WORDS("FontWords", "Custom")},
}};

// Encodings 4 and 6 share one wording, so the text does not tell which ID a font used.
constexpr std::array<std::pair<std::uint16_t, std::string_view>, 7> UnicodeEncodings = {{
    {0, FONT_WORDS("FontWords", "Unicode 1.0")},
    {1, FONT_WORDS("FontWords", "Unicode 1.1")},
    {2, FONT_WORDS("FontWords", "ISO/IEC 10646")},
    {3, FONT_WORDS("FontWords", "Unicode BMP")},
    {4, FONT_WORDS("FontWords", "Unicode full repertoire")},
    {5, FONT_WORDS("FontWords", "Unicode variation sequences")},
    {6, FONT_WORDS("FontWords", "Unicode full repertoire")},
}};

// The keys jump from 6 to 25, hence pairs and not an array indexed by encoding.
constexpr std::array<std::pair<std::uint16_t, std::string_view>, 8> MacEncodings = {{
    {0, FONT_WORDS("FontWords", "Roman")},
    {1, FONT_WORDS("FontWords", "Japanese")},
    {2, FONT_WORDS("FontWords", "Chinese (Traditional)")},
    {3, FONT_WORDS("FontWords", "Korean")},
    {4, FONT_WORDS("FontWords", "Arabic")},
    {5, FONT_WORDS("FontWords", "Hebrew")},
    {6, FONT_WORDS("FontWords", "Greek")},
    {25, FONT_WORDS("FontWords", "Chinese (Simplified)")},
}};

// 7 to 9 have no entry and give an empty view.
constexpr std::array<std::pair<std::uint16_t, std::string_view>, 8> WindowsEncodings = {{
    {0, FONT_WORDS("FontWords", "Symbol")},
    {1, FONT_WORDS("FontWords", "Unicode BMP")},
    {2, FONT_WORDS("FontWords", "ShiftJIS")},
    {3, FONT_WORDS("FontWords", "PRC")},
    {4, FONT_WORDS("FontWords", "Big5")},
    {5, FONT_WORDS("FontWords", "Wansung")},
    {6, FONT_WORDS("FontWords", "Johab")},
    {10, FONT_WORDS("FontWords", "Unicode full repertoire")},
}};

// Macintosh numbers its languages its own way: Japanese is 11 here and 0x0411 on Windows, so an ID
// means nothing without its platform.
constexpr std::array<std::pair<std::uint16_t, std::string_view>, 12> MacLanguages = {{
    {0, FONT_WORDS("FontWords", "English")},
    {1, FONT_WORDS("FontWords", "French")},
    {2, FONT_WORDS("FontWords", "German")},
    {3, FONT_WORDS("FontWords", "Italian")},
    {4, FONT_WORDS("FontWords", "Dutch")},
    {5, FONT_WORDS("FontWords", "Swedish")},
    {6, FONT_WORDS("FontWords", "Spanish")},
    {11, FONT_WORDS("FontWords", "Japanese")},
    {12, FONT_WORDS("FontWords", "Arabic")},
    {19, FONT_WORDS("FontWords", "Chinese (Traditional)")},
    {23, FONT_WORDS("FontWords", "Korean")},
    {33, FONT_WORDS("FontWords", "Chinese (Simplified)")},
}};

// The low ten bits are the language and the bits above them the region: 0x0409 and 0x0809 are both
// English, regions 1 and 2. The whole value is matched, so an unlisted region such as 0x0C09 gives
// an empty view even though its language is listed.
constexpr std::array<std::pair<std::uint16_t, std::string_view>, 32> WindowsLanguages = {{
    {0x0401, FONT_WORDS("FontWords", "Arabic (Saudi Arabia)")},
    {0x0404, FONT_WORDS("FontWords", "Chinese (Taiwan)")},
    {0x0405, FONT_WORDS("FontWords", "Czech")},
    {0x0406, FONT_WORDS("FontWords", "Danish")},
    {0x0407, FONT_WORDS("FontWords", "German (Germany)")},
    {0x0408, FONT_WORDS("FontWords", "Greek")},
    {0x0409, FONT_WORDS("FontWords", "English (United States)")},
    {0x040A, FONT_WORDS("FontWords", "Spanish (Traditional Sort)")},
    {0x040B, FONT_WORDS("FontWords", "Finnish")},
    {0x040C, FONT_WORDS("FontWords", "French (France)")},
    {0x040D, FONT_WORDS("FontWords", "Hebrew")},
    {0x040E, FONT_WORDS("FontWords", "Hungarian")},
    {0x0410, FONT_WORDS("FontWords", "Italian (Italy)")},
    {0x0411, FONT_WORDS("FontWords", "Japanese")},
    {0x0412, FONT_WORDS("FontWords", "Korean")},
    {0x0413, FONT_WORDS("FontWords", "Dutch (Netherlands)")},
    {0x0414, FONT_WORDS("FontWords", "Norwegian (Bokmål)")},
    {0x0415, FONT_WORDS("FontWords", "Polish")},
    {0x0416, FONT_WORDS("FontWords", "Portuguese (Brazil)")},
    {0x0419, FONT_WORDS("FontWords", "Russian")},
    {0x041D, FONT_WORDS("FontWords", "Swedish (Sweden)")},
    {0x041E, FONT_WORDS("FontWords", "Thai")},
    {0x041F, FONT_WORDS("FontWords", "Turkish")},
    {0x042A, FONT_WORDS("FontWords", "Vietnamese")},
    {0x0439, FONT_WORDS("FontWords", "Hindi")},
    {0x0804, FONT_WORDS("FontWords", "Chinese (PRC)")},
    {0x0809, FONT_WORDS("FontWords", "English (United Kingdom)")},
    {0x080A, FONT_WORDS("FontWords", "Spanish (Mexico)")},
    {0x0816, FONT_WORDS("FontWords", "Portuguese (Portugal)")},
    {0x0C0A, FONT_WORDS("FontWords", "Spanish (Modern Sort)")},
    {0x0C0C, FONT_WORDS("FontWords", "French (Canada)")},
    {0x0C04, FONT_WORDS("FontWords", "Chinese (Hong Kong SAR)")},
}};

// In steps of 100: index 0 is weight 100, index 8 is 900.
constexpr std::array<std::string_view, 9> WeightClassNames = {
    FONT_WORDS("FontWords", "Thin"),
    FONT_WORDS("FontWords", "Extra Light"),
    FONT_WORDS("FontWords", "Light"),
    FONT_WORDS("FontWords", "Regular"),
    FONT_WORDS("FontWords", "Medium"),
    FONT_WORDS("FontWords", "Semi Bold"),
    FONT_WORDS("FontWords", "Bold"),
    FONT_WORDS("FontWords", "Extra Bold"),
    FONT_WORDS("FontWords", "Black"),
};

// Index 0 is width class 1.
constexpr std::array<std::string_view, 9> WidthClassNames = {
    FONT_WORDS("FontWords", "Ultra-condensed"),
    FONT_WORDS("FontWords", "Extra-condensed"),
    FONT_WORDS("FontWords", "Condensed"),
    FONT_WORDS("FontWords", "Semi-condensed"),
    FONT_WORDS("FontWords", "Medium (normal)"),
    FONT_WORDS("FontWords", "Semi-expanded"),
    FONT_WORDS("FontWords", "Expanded"),
    FONT_WORDS("FontWords", "Extra-expanded"),
    FONT_WORDS("FontWords", "Ultra-expanded"),
};

// Days from 1970-01-01 to a civil date's y-m-d (the proleptic Gregorian calendar).
void CivilFromDays(std::int64_t days, std::int64_t &year, unsigned &month, unsigned &day)
{
    // Moves day 0 to 0000-03-01. With years starting in March the leap day comes last, so it
    // shifts no month. As an example, 2016-06-08 is day 16960, which becomes 736428.
    days += 719468;
    // The calendar repeats every 400 years, or 146097 days. Division truncates toward zero, so
    // negative days are lowered first to round down: -1 gives era -1, not 0. The example gives era
    // 5 and day 5943 within it.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = unsigned(days - era * 146097);
    // Takes out the leap days before dividing by 365: (5943 - 4) / 365 = 16.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    // The day counted from 1 March: 5943 - (5840 + 4) = 99.
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // From March on, each five months have 153 days, which this formula follows: (495 + 2) / 153 =
    // 3, with March as 0.
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    // 99 - 461 / 5 + 1 = 8, in whole-number division.
    day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    // January and February belong to the March year begun before them, so they add one. The
    // example gives 16 + 2000 + 0 = 2016.
    year = std::int64_t(yearOfEra) + era * 400 + (month <= 2);
}

} // namespace

std::string_view NameIDMeaning(std::uint16_t nameID)
{
    // The bound keeps IDs from 26 up, among them the font's own from 256, from reading past the
    // array.
    return nameID < NameIDMeanings.size() ? NameIDMeanings[nameID] : std::string_view();
}

std::string_view PlatformName(std::uint16_t platformID)
{
    return Lookup(Platforms, platformID);
}

// The same number differs by platform: encoding 1 is "Unicode 1.1" on 0, "Japanese" on 1 and
// "Unicode BMP" on 3.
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

// The Unicode platform has no case here, so its language IDs give an empty view.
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
    // These are exactly the values that round to 100 through 900; any other would index outside
    // the array.
    if (weightClass < 50 || weightClass > 949)
        return {};
    // Rounds to the nearest hundred, halves upward: 349 gives index 2, "Light", and 350 gives
    // index 3, "Regular".
    return WeightClassNames[std::size_t((weightClass + 50) / 100 - 1)];
}

std::string_view WidthClassName(std::uint16_t widthClass)
{
    // Zero has to be turned away before 1 is subtracted. Unlike weights, widths are not rounded.
    if (widthClass < 1 || widthClass > WidthClassNames.size())
        return {};
    return WidthClassNames[widthClass - 1];
}

std::vector<std::string> EmbeddingPermissions(std::uint16_t fsType)
{
    // The first line is the usage permission, and an fsType of 0 gives the installable one.
    std::vector<std::string> words;
    // Bits 0 to 3: the usage permission; only the least restrictive set counts.
    if (fsType & Os2Embedding::editable)
        words.emplace_back(FONT_WORDS("FontWords", "Editable embedding: may be embedded and edited"));
    else if (fsType & Os2Embedding::previewAndPrint)
        words.emplace_back(FONT_WORDS("FontWords", "Preview & Print embedding: may be embedded for viewing and printing only"));
    else if (fsType & Os2Embedding::restrictedLicense)
        words.emplace_back(FONT_WORDS("FontWords", "Restricted license embedding: may not be embedded without the owner's permission"));
    else
        words.emplace_back(FONT_WORDS("FontWords", "Installable embedding: may be embedded and installed"));
    // These two restrictions are independent of the usage and of each other, so each adds its own
    // line.
    if (fsType & Os2Embedding::noSubsetting)
        words.emplace_back(FONT_WORDS("FontWords", "No subsetting: must be embedded whole"));
    if (fsType & Os2Embedding::bitmapOnly)
        words.emplace_back(FONT_WORDS("FontWords", "Bitmap embedding only: outlines may not be embedded"));
    return words;
}

std::string FormatLongDateTime(std::int64_t secondsSince1904)
{
    // 66 years of 365 days plus 17 leap days.
    constexpr std::int64_t DaysFrom1904To1970 = 24107;
    constexpr std::int64_t SecondsPerDay = 86400;
    std::int64_t days = secondsSince1904 / SecondsPerDay;
    std::int64_t seconds = secondsSince1904 % SecondsPerDay;
    // The remainder is negative for times before 1904. -1 becomes day -1 and second 86399, printed
    // as 1903-12-31 23:59:59.
    if (seconds < 0) {
        seconds += SecondsPerDay;
        --days;
    }
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilFromDays(days - DaysFrom1904To1970, year, month, day);
    // A 64-bit count of seconds can reach years of twelve digits, which still fit.
    char text[64];
    std::snprintf(text, sizeof text, "%04" PRId64 "-%02u-%02u %02u:%02u:%02u UTC", year, month, day,
                  unsigned(seconds / 3600), unsigned(seconds / 60 % 60), unsigned(seconds % 60));
    return text;
}

std::string FormatFixed(std::int32_t value)
{
    char text[32];
    // 65536 stands for 1 in 16.16, so 133500 prints as 2.037.
    std::snprintf(text, sizeof text, "%.3f", double(value) / 65536.0);
    return text;
}

std::string FormatTag(std::uint32_t tag)
{
    std::string text;
    // Highest byte first, the order in which the tag's letters stand in the file.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<unsigned char>(tag >> shift);
        // The space counts as printable, so 'CFF ' keeps its four characters, while 0x43464600
        // becomes CFF\x00.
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
