// Wildcard matching under the DOS rule: name and extension are matched
// apart, split at the last full stop, letters in any case; '*' matches any
// run of characters within its part and '?' any one character.
#pragma once

#include <string_view>

namespace typeglass {

bool MatchesWildcard(std::string_view name, std::string_view wildcard);

} // namespace typeglass
