// Escaping of one field of a typeglass-list line, so that every line stays
// one record and nothing in it acts on the terminal: backslash, tab and
// newline become \\, \t and \n; every other control character (C0, DEL,
// C1), the line and paragraph separators U+2028 and U+2029, the bidirectional
// controls (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) and
// every byte that is not valid UTF-8 become \xHH, one per byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace typeglass {

void AppendEscapedField(std::string &out, std::string_view field);
std::string EscapedField(std::string_view field);

// Whether `c` acts on the terminal or on whoever splits the text into lines,
// rather than showing: the C0 and C1 controls and DEL, the line and
// paragraph separators, and the controls of bidirectional text, which can
// make what follows a name read in reverse.
bool ActsOnTerminal(char32_t c);

// The length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8SequenceLength(std::string_view text);
// The code point of a valid UTF-8 sequence.
char32_t CodePointOf(std::string_view sequence);

} // namespace typeglass
