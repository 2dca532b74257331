/*
 * Turns typed text into a query and finds the characters of a font's map that answer it.
 * ReadCharacterQuery sorts the text into characters and capitalised name words; FindCharacters
 * first looks the characters up in the map, then reads the names of all mapped characters if there
 * are words. A character is found by either route, but its name must satisfy all the words.
 * NameMatches compares case as it stands, so it relies on the capitals made here.
 */
#include "ui/info/charactersearch.h"

#include "texts/unicodenames.h"

#include <QRegularExpression>

#include <algorithm>

namespace typeglass {

namespace {

constexpr char32_t LastCodePoint = 0x10FFFF;
// Characters named between two questions of whether to stop.
constexpr int NamesBetweenStops = 512;

// A code point in hex, with "U+" or "0x" before it or not; `prefixed`
// tells which.
std::optional<char32_t> CodePointOf(const QString &word, bool *prefixed)
{
    // Six digits at most cannot overflow the conversion, but can pass the last code point:
    // "110000" fits the form and is refused below.
    static const QRegularExpression form(QStringLiteral("^(U\\+|0X)?([0-9A-F]{1,6})$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(word);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const uint value = match.captured(2).toUInt(&ok, 16);
    if (!ok || value > LastCodePoint)
        return std::nullopt;
    *prefixed = match.capturedLength(1) > 0;
    return char32_t(value);
}

// The plus sign is let through so that "U+0416" is read as a code point, not as six pasted
// characters.
bool IsNameText(const QString &typed)
{
    return std::all_of(typed.begin(), typed.end(), [](QChar c) {
        return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('+'));
    });
}

void AddOnce(std::vector<char32_t> &characters, char32_t character)
{
    if (std::find(characters.begin(), characters.end(), character) == characters.end())
        characters.push_back(character);
}

} // namespace

CharacterQuery ReadCharacterQuery(const QString &typed)
{
    CharacterQuery query;
    const QString text = typed.trimmed();
    const std::u32string codePoints = text.toStdU32String();
    if (codePoints.empty())
        return query;
    // No return here: "a" yields the letter itself, then U+000A as bare hex, and the word "A".
    if (codePoints.size() == 1)
        query.characters.push_back(codePoints.front());
    if (!IsNameText(text)) {
        for (const char32_t character : codePoints)
            if (!QChar::isSpace(character))
                AddOnce(query.characters, character);
        return query;
    }
    // Hyphens do not split here, so "face-b" is no code point; they do split the name words below,
    // as NameMatches splits names.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    bool allPrefixed = true;
    for (const QString &word : words) {
        bool prefixed = false;
        if (const auto codePoint = CodePointOf(word, &prefixed); codePoint && (prefixed || words.size() == 1))
            AddOnce(query.characters, *codePoint);
        allPrefixed = allPrefixed && prefixed;
    }
    // Code points written as such are no words of a name.
    if (!allPrefixed)
        for (const QString &word : text.split(QRegularExpression(QStringLiteral("[\\s,-]+")), Qt::SkipEmptyParts))
            query.words << word.toUpper();
    return query;
}

bool NameMatches(const QString &name, const QStringList &words)
{
    // Read in place rather than split: a search reads every name of a font.
    // Whether position `at` lies outside the name's words.
    const auto between = [&name](qsizetype at) {
        return at < 0 || at >= name.size() || name[at] == QLatin1Char(' ') || name[at] == QLatin1Char('-');
    };
    // A letter alone is a word of its own ("a" is LETTER A, not ACUTE).
    const auto startsAWord = [&](const QString &word) {
        // Later occurrences count too: "ROW" in "ARROW ROW" fails at 2, inside a word, and matches
        // at 6.
        for (qsizetype at = name.indexOf(word); at >= 0; at = name.indexOf(word, at + 1))
            if (between(at - 1) && (word.size() > 1 || between(at + 1)))
                return true;
        return false;
    };
    return !name.isEmpty() && std::all_of(words.begin(), words.end(), startsAWord);
}

std::optional<CharacterMap> FindCharacters(const CharacterMap &map, const CharacterQuery &query, const std::function<bool()> &stop)
{
    std::vector<CharacterMap::Range> found;
    for (const char32_t character : query.characters)
        if (map.Contains(character))
            found.emplace_back(character, character);
    if (!query.words.isEmpty()) {
        int named = 0;
        for (const auto &[first, last] : map.Ranges()) {
            // The second condition ends the loop if the increment wraps to zero.
            for (char32_t character = first; character <= last && character >= first; ++character) {
                // The count runs on across ranges, so many short ones still reach a stop; finds so
                // far are then dropped.
                if (++named % NamesBetweenStops == 0 && stop && stop())
                    return std::nullopt;
                if (NameMatches(CharacterName(character), query.words) || NameMatches(CharacterAlias(character), query.words))
                    found.emplace_back(character, character);
            }
        }
    }
    // Ranges may be out of order or repeated here, as when "a" is found both directly and by name.
    return CharacterMap(std::move(found));
}

} // namespace typeglass
