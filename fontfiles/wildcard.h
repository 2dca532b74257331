// Wildcard matching under the DOS rule: name and extension are matched
// apart, split at the last full stop, letters in any case; '*' matches any
// run of characters within its part and '?' any one character. A list of
// wildcards separated by ';' matches a name that one of them matches.
#pragma once

#include <string_view>

namespace typeglass {

// The font files the catalogue takes: TrueType and OpenType fonts, and
// collections of them.
constexpr std::string_view FontFileWildcards = "*.ttf;*.otf;*.ttc;*.otc";
// The ones whose faces are counted: a collection may hold several.
constexpr std::string_view CollectionFileWildcards = "*.ttc;*.otc";

bool MatchesWildcard(std::string_view name, std::string_view wildcards);

} // namespace typeglass
