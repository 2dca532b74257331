// The words for the values a font file holds: name IDs, platforms and
// encodings, languages, weight and width classes, embedding permissions,
// dates and fixed-point numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace typeglass {

std::string_view NameIDMeaning(std::uint16_t nameID);          // empty when not defined
std::string_view PlatformName(std::uint16_t platformID);        // empty when not defined
std::string_view EncodingName(std::uint16_t platformID, std::uint16_t encodingID);
std::string_view LanguageName(std::uint16_t platformID, std::uint16_t languageID);
std::string_view WeightClassName(std::uint16_t weightClass);    // the nearest hundred's name
std::string_view WidthClassName(std::uint16_t widthClass);
// The permissions fsType grants, in words, one per line.
std::vector<std::string> EmbeddingPermissions(std::uint16_t fsType);

// A date counted in seconds from 1904-01-01 00:00 UTC: "2016-06-08 18:40:12 UTC".
std::string FormatLongDateTime(std::int64_t secondsSince1904);
// A 16.16 fixed-point number with three decimals: "2.037".
std::string FormatFixed(std::int32_t value);
// A four-byte tag, non-printable bytes as \xHH.
std::string FormatTag(std::uint32_t tag);

} // namespace typeglass
