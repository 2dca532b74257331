// Which characters of a name or path are shown by their code point rather
// than as themselves, by the window and by the console programs alike.
#pragma once

namespace typeglass {

// Whether `c` would act on the text around it or on a terminal, or show as
// nothing, so that it must be shown by its code point: the C0 and C1 controls
// and DEL; the line and paragraph separators, which split a line for whoever
// splits text into lines; the controls of bidirectional text, which can make
// what follows a name read in reverse; and the invisible format characters,
// with which two names that differ look the same; and the noncharacters of
// the Basic Multilingual Plane, which no font draws.
constexpr bool ShownByCodePoint(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) // C0, DEL, C1 (NEL is U+0085)
        || c == 0x2028 || c == 0x2029           // line and paragraph separators
        || c == 0x061C                          // Arabic letter mark
        || c == 0x200E || c == 0x200F           // left-to-right and right-to-left marks
        || (c >= 0x202A && c <= 0x202E)         // embeddings, overrides and their end
        || (c >= 0x2066 && c <= 0x2069)         // isolates and their end
        || (c >= 0x200B && c <= 0x200D)         // zero width space, non-joiner and joiner
        || (c >= 0x2060 && c <= 0x2064)         // word joiner and the invisible operators
        || c == 0xFEFF                          // zero width no-break space (byte order mark)
        || (c >= 0xFDD0 && c <= 0xFDEF) || c == 0xFFFE || c == 0xFFFF; // noncharacters
}

} // namespace typeglass
