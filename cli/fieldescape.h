// Escaping of one field of a typeglass-list line, so that every line stays
// one record: backslash, tab and newline become \\, \t and \n; every other
// control character (C0, DEL, C1) and every byte that is not valid UTF-8
// becomes \xHH, one per byte.
#pragma once

#include <string>
#include <string_view>

namespace typeglass {

void AppendEscapedField(std::string &out, std::string_view field);

} // namespace typeglass
