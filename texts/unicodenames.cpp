/*
 * Asks ICU for the names of characters and scripts, and measures which scripts and blocks a
 * character map covers. Two counts of scripts differ on purpose: WrittenScripts counts letters
 * alone, by laying the map's ranges over a table of letter runs, while ScriptsOf looks up each
 * mapped code point and counts marks and signs that have a script of their own too. That table is
 * the one thing kept between calls; it is built on first use and not changed afterwards.
 */
#include "texts/unicodenames.h"

#include "fontfiles/unicodeblocks.h"

#include <QCoreApplication>

#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>
#include <map>

namespace typeglass {

namespace {

QString NameOfKind(char32_t codePoint, UCharNameChoice kind)
{
    // The longest name in Unicode is 88 characters.
    std::array<char, 128> name{};
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = u_charName(UChar32(codePoint), kind, name.data(), int32_t(name.size()), &error);
    if (U_FAILURE(error) || length <= 0)
        return {};
    // ICU only warns when a name fills the buffer exactly, leaving no terminator, so the text is
    // taken by its length and not as a C string.
    return QString::fromLatin1(name.data(), std::min<int32_t>(length, int32_t(name.size())));
}

// The language of the window's words, as ICU names languages: what the
// translation in use gives this text, English without one.
QByteArray WordsLanguage()
{
    return QCoreApplication::translate("UnicodeNames", "en",
                                       "The code of this translation's language (de, fr, pt_BR), for ICU's names of scripts")
        .toLatin1();
}

// ICU's name of the script in the language of the window's words; Unicode's
// own, in English, where ICU has none in that language.
QString ScriptName(UScriptCode script)
{
    const QByteArray language = WordsLanguage();
    if (language != "en") {
        // ICU names the script of a locale, so the script is put into one with an undetermined
        // language, such as "und_Grek" for Greek.
        const QByteArray locale = QByteArray("und_") + uscript_getShortName(script);
        std::array<UChar, 128> name{};
        UErrorCode error = U_ZERO_ERROR;
        const int32_t length = uloc_getDisplayScript(locale.constData(), language.constData(), name.data(), int32_t(name.size()), &error);
        // Stricter than a check for failure: ICU gives a warning, not an error, when it lacks a
        // name and hands back the bare script code. Any warning therefore leads to the English
        // name below.
        if (error == U_ZERO_ERROR && length > 0 && length <= int32_t(name.size()))
            return QString::fromUtf16(reinterpret_cast<const char16_t *>(name.data()), length);
    }
    return QString::fromLatin1(uscript_getName(script)).replace(QLatin1Char('_'), QLatin1Char(' '));
}

bool CountsForAScript(UScriptCode script)
{
    return script != USCRIPT_COMMON && script != USCRIPT_INHERITED && script != USCRIPT_UNKNOWN
        && script != USCRIPT_INVALID_CODE;
}

// A run of code points whose letters are all of one script, or none.
struct LetterRun {
    char32_t first = 0;
    int script = -1; // -1: no letter of a script that counts
};

// Every code point's letter script, as runs in code point order, read from
// ICU once, with how many letters each script has.
struct LetterRuns {
    std::vector<LetterRun> runs;
    std::map<int, std::uint64_t> letters;
};

int LetterScriptOf(char32_t c)
{
    if (!u_isalpha(UChar32(c)))
        return -1;
    UErrorCode error = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(UChar32(c), &error);
    return U_SUCCESS(error) && CountsForAScript(script) ? int(script) : -1;
}

// The first call goes through all 0x110000 code points, later ones return the same table; C++
// makes the initialisation of a local static safe between threads. The runs start at 0, leave no
// gaps, and neighbours differ in script, so a run needs no stored end: it reaches to just before
// the next run's first code point.
const LetterRuns &AllLetterRuns()
{
    static const LetterRuns all = [] {
        LetterRuns made;
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            const int script = LetterScriptOf(c);
            if (made.runs.empty() || made.runs.back().script != script)
                made.runs.push_back({c, script});
            if (script >= 0)
                ++made.letters[script];
        }
        return made;
    }();
    return all;
}

} // namespace

std::vector<int> WrittenScripts(const CharacterMap &map)
{
    const LetterRuns &all = AllLetterRuns();
    std::map<int, std::uint64_t> held;
    for (const auto &[first, last] : map.Ranges()) {
        // The run holding `first`, then each run the range reaches into.
        auto run = std::upper_bound(all.runs.begin(), all.runs.end(), first,
                                    [](char32_t c, const LetterRun &r) { return c < r.first; });
        // upper_bound gives the first run that starts after `first`. As the table's first run
        // starts at 0, there is always one before it to step back to.
        --run;
        for (; run != all.runs.end() && run->first <= last; ++run) {
            const char32_t end = std::next(run) == all.runs.end() ? 0x10FFFF : std::next(run)->first - 1;
            // Adds the overlap of run and range, both ends included. The range U+0041 to U+007A
            // meets the Latin runs A-Z and a-z for 26 + 26 = 52, and the run of signs between them
            // adds nothing.
            if (run->script >= 0)
                held[run->script] += std::uint64_t(std::min(end, last) - std::max(run->first, first)) + 1;
        }
    }
    std::vector<int> scripts;
    for (const auto &[script, count] : held) {
        // A script with only 5 letters needs all 5, one with hundreds needs 20. at() finds its
        // entry because `held` gets its scripts from the same runs that `letters` was counted
        // over.
        if (count >= std::min(MinLettersOfAScript, all.letters.at(script)))
            scripts.push_back(script);
    }
    return scripts;
}

QString ScriptName(int script)
{
    return ScriptName(UScriptCode(script));
}

QString CharacterName(char32_t codePoint)
{
    const QString name = NameOfKind(codePoint, U_UNICODE_CHAR_NAME);
    return name.isEmpty() ? NameOfKind(codePoint, U_EXTENDED_CHAR_NAME) : name;
}

QString CharacterAlias(char32_t codePoint)
{
    return NameOfKind(codePoint, U_CHAR_NAME_ALIAS);
}

QString CodePointText(char32_t codePoint)
{
    // The 4 is a least width: 0x41 gives "U+0041", while 0x1F600 keeps its five digits.
    return QStringLiteral("U+%1").arg(quint32(codePoint), 4, 16, QLatin1Char('0')).toUpper();
}

std::vector<ScriptShare> ScriptsOf(const CharacterMap &map)
{
    std::map<UScriptCode, std::uint64_t> counts;
    for (const auto &[first, last] : map.Ranges()) {
        for (char32_t c = first; c <= last; ++c) {
            UErrorCode error = U_ZERO_ERROR;
            const UScriptCode script = uscript_getScript(UChar32(c), &error);
            if (U_SUCCESS(error) && CountsForAScript(script))
                ++counts[script];
        }
    }
    std::vector<ScriptShare> shares;
    for (const auto &[script, characters] : counts)
        shares.push_back({int(script), ScriptName(script), characters});
    // Scripts with equal counts stay in the order of their ICU codes, which the std::map gave
    // them, so the same map always yields the same first script.
    std::stable_sort(shares.begin(), shares.end(),
                     [](const ScriptShare &a, const ScriptShare &b) { return a.characters > b.characters; });
    return shares;
}

QString LettersOf(const CharacterMap &map, int script, int count)
{
    QString letters;
    int taken = 0;
    for (const auto &[first, last] : map.Ranges()) {
        for (char32_t c = first; c <= last && taken < count; ++c) {
            UErrorCode error = U_ZERO_ERROR;
            // The order matters: uscript_getScript sets `error`, which is tested only after it.
            if (u_isalpha(UChar32(c)) && uscript_getScript(UChar32(c), &error) == script && U_SUCCESS(error)) {
                letters += QString::fromUcs4(&c, 1);
                ++taken;
            }
        }
        if (taken == count)
            break;
    }
    return letters;
}

QString CharactersOfLargestBlock(const CharacterMap &map, int count)
{
    const UnicodeBlock *largest = nullptr;
    std::uint64_t most = 0;
    for (const UnicodeBlock &block : UnicodeBlocks()) {
        const std::uint64_t held = map.CountIn(block.first, block.last);
        // Only a larger count replaces the block, so the earliest in the list wins a tie, and an
        // empty map leaves `largest` null.
        if (held > most) {
            most = held;
            largest = &block;
        }
    }
    QString characters;
    int taken = 0;
    // With no block the bounds are 1 and 0, so the loop body never runs and the text stays empty.
    for (char32_t c = largest ? largest->first : 1, last = largest ? largest->last : 0; c <= last && taken < count; ++c) {
        if (map.Contains(c) && u_isgraph(UChar32(c))) {
            characters += QString::fromUcs4(&c, 1);
            ++taken;
        }
    }
    return characters;
}

} // namespace typeglass
