// Escaping of one field of a typeglass-list line, so that every line stays
// one record and nothing in it acts on the terminal: backslash, tab and
// newline become \\, \t and \n; every other character ShownByCodePoint
// names (controls, line and paragraph separators, bidirectional controls,
// invisible format characters) and every byte that is not valid UTF-8 become
// \xHH, one per byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace typeglass {

void AppendEscapedField(std::string &out, std::string_view field);
std::string EscapedField(std::string_view field);

// The length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8SequenceLength(std::string_view text);
// The code point of a valid UTF-8 sequence.
char32_t CodePointOf(std::string_view sequence);

} // namespace typeglass
