// Escaping of one field of a typeglass-list line, so that every line stays
// one record and nothing in it acts on the terminal: backslash, tab and
// newline become \\, \t and \n; every other control character (C0, DEL,
// C1), the line and paragraph separators U+2028 and U+2029, the bidirectional
// controls (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) and
// every byte that is not valid UTF-8 become \xHH, one per byte.
#pragma once

#include <string>
#include <string_view>

namespace typeglass {

void AppendEscapedField(std::string &out, std::string_view field);
std::string EscapedField(std::string_view field);

} // namespace typeglass
