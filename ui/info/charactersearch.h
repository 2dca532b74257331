// Finding characters of a font by what a user types: words of their Unicode
// names in any order and any case ("arrow left", "cyrillic zhe"), a code
// point ("U+0416", "0x416", "416"), or the characters themselves, pasted.
// Names are ICU's, so the search knows every character Unicode names.
#pragma once

#include "fontfiles/charactermap.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace typeglass {

// What a search asks for.
struct CharacterQuery {
    std::vector<char32_t> characters; // asked for by themselves or by their code points
    QStringList words;                // each the start of a word of the name, in capitals
    bool IsEmpty() const { return characters.empty() && words.isEmpty(); }
};

// Reads what the user typed. Code points written "U+", "0x" or bare in hex
// are characters; text of anything but ASCII letters, digits, spaces and
// hyphens is pasted characters, each once; other text is words of names. A
// bare hex number is both a code point and a word ("face", "416"), and one
// character alone is that character as well.
CharacterQuery ReadCharacterQuery(const QString &typed);

// Whether `name` (as CharacterName gives it) has, for each of `words`, a
// word that starts with it, or is it for a word of one letter; words of a
// name are split at spaces and hyphens.
bool NameMatches(const QString &name, const QStringList &words);

// The characters of `map` the query finds; nullopt when `stop` says so,
// which it is asked between characters.
std::optional<CharacterMap> FindCharacters(const CharacterMap &map, const CharacterQuery &query,
                                           const std::function<bool()> &stop = {});

} // namespace typeglass
