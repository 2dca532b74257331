// Unicode's own words for characters and scripts, from ICU's character
// database rather than tables of our own.
#pragma once

#include "fontfiles/charactermap.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace typeglass {

// The character's name ("LATIN SMALL LETTER A", "CJK UNIFIED IDEOGRAPH-4E2D"),
// or ICU's label for a code point with none ("<control-0007>").
QString CharacterName(char32_t codePoint);

// The name Unicode gives in place of a mistaken one ("LATIN CAPITAL LETTER
// GHA" for U+01A2, named OI); empty for most characters.
QString CharacterAlias(char32_t codePoint);

// "U+0041", at least four hex digits.
QString CodePointText(char32_t codePoint);

struct ScriptShare {
    int script = 0; // ICU's UScriptCode
    QString name;   // "Latin", in the language of the window's words
    std::uint64_t characters = 0;
};

// The scripts whose characters the map holds, most characters first;
// characters common to all scripts (digits, punctuation) and marks that take
// the script of their base count for none.
std::vector<ScriptShare> ScriptsOf(const CharacterMap &map);

// The scripts a face can be said to write: those of whose letters (the
// characters of general category L) the map holds at least
// MinLettersOfAScript, or every letter of a script that has fewer. A few
// borrowed letters (a Latin font's pi and omega) make no Greek font. In
// the order of ICU's script codes.
constexpr std::uint64_t MinLettersOfAScript = 20;
std::vector<int> WrittenScripts(const CharacterMap &map);

// The name of one of ICU's script codes ("Latin", "Old Italic"), in the
// language of the window's words where ICU has one.
QString ScriptName(int script);

// Up to `count` letters of `script` the map holds, in code point order.
QString LettersOf(const CharacterMap &map, int script, int count);

// Up to `count` visible characters of the Unicode block the map holds most
// of (emoji, symbols: characters of no script), in code point order.
QString CharactersOfLargestBlock(const CharacterMap &map, int count);

} // namespace typeglass
