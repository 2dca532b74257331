#include "texts/sampleline.h"

#include "fontfiles/namereader.h"
#include "fontfiles/sfnt.h"
#include "texts/exemplarletters.h"
#include "texts/unicodenames.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/uset.h>

#include <algorithm>
#include <vector>

namespace typeglass {

namespace {

// The context of this file's words in the translations, named as the context:
// lupdate takes the one in some places and the other in others.
struct SampleLineWords {
    Q_DECLARE_TR_FUNCTIONS(SampleLineWords)
};

// How much of the sample text a note repeats, in characters as a reader counts them.
constexpr int NotedSampleCharacters = 6;
// Where a line of emoji starts: the smileys are what a reader takes for emoji.
constexpr char32_t FirstFaceEmoji = 0x1F600;

// Whether a character is drawn as something to see: spaces, controls and
// invisible characters (joiners, variation selectors) are not.
bool Counts(char32_t c)
{
    const UChar32 u = UChar32(c);
    return !u_isUWhiteSpace(u) && u_charType(u) != U_CONTROL_CHAR && !u_hasBinaryProperty(u, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool MapsAny(const CharacterMap &map, const std::u32string &text)
{
    for (const char32_t c : text) {
        if (Counts(c) && map.Contains(c))
            return true;
    }
    return false;
}

// Whether `text` has a character that counts, and the map holds every one.
bool MapsAll(const CharacterMap &map, const std::u32string &text)
{
    bool any = false;
    for (const char32_t c : text) {
        if (!Counts(c))
            continue;
        if (!map.Contains(c))
            return false;
        any = true;
    }
    return any;
}

bool HasAnyThatCounts(const std::u32string &text)
{
    for (const char32_t c : text) {
        if (Counts(c))
            return true;
    }
    return false;
}

// The start of the sample text for a note: its spaces made single, cut
// after a few characters with an ellipsis.
QString Shortened(const QString &text)
{
    const QString simple = text.simplified();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, simple);
    int taken = 0;
    while (graphemes.toNextBoundary() >= 0) {
        if (++taken == NotedSampleCharacters) {
            const qsizetype end = graphemes.position();
            return end < simple.size() ? simple.left(end) + QChar(0x2026) : simple;
        }
    }
    return simple;
}

QString TextOf(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// The characters of Emoji_Presentation, which are drawn as emoji by
// default, as ranges from ICU.
const std::vector<CharacterMap::Range> &EmojiRanges()
{
    static const std::vector<CharacterMap::Range> ranges = [] {
        std::vector<CharacterMap::Range> made;
        UErrorCode error = U_ZERO_ERROR;
        const USet *set = u_getBinaryPropertySet(UCHAR_EMOJI_PRESENTATION, &error);
        if (U_FAILURE(error))
            return made;
        const int32_t count = uset_getRangeCount(set);
        for (int32_t index = 0; index < count; ++index) {
            UChar32 first = 0;
            UChar32 last = 0;
            UErrorCode rangeError = U_ZERO_ERROR;
            uset_getItem(set, index, &first, &last, nullptr, 0, &rangeError);
            if (U_SUCCESS(rangeError))
                made.push_back({char32_t(first), char32_t(last)});
        }
        return made;
    }();
    return ranges;
}

bool MostlyEmoji(const CharacterMap &map)
{
    std::uint64_t emoji = 0;
    for (const auto &[first, last] : EmojiRanges())
        emoji += map.CountIn(first, last);
    return emoji > 0 && emoji * 2 >= map.Count();
}

// Up to OwnLineLetters emoji the map holds, from the smileys on and then
// from the first; the parts of emoji (skin tones, regional indicators,
// hair) are no emoji by themselves.
QString EmojiLine(const CharacterMap &map)
{
    QString line;
    int taken = 0;
    const auto take = [&](char32_t from, char32_t to) {
        for (const auto &[first, last] : EmojiRanges()) {
            for (char32_t c = std::max(first, from); c <= std::min(last, to) && taken < OwnLineLetters; ++c) {
                if (map.Contains(c) && !u_hasBinaryProperty(UChar32(c), UCHAR_EMOJI_COMPONENT)) {
                    line += TextOf(c);
                    ++taken;
                }
            }
        }
    };
    take(FirstFaceEmoji, 0x10FFFF);
    take(0, FirstFaceEmoji - 1);
    return line;
}

// The exemplar letters of `script` the map holds, each small letter after
// its capital in a script of two cases, apart unless the script is
// written without spaces; empty when the map holds none of them.
QString ExemplarLine(const CharacterMap &map, UScriptCode script)
{
    const bool cased = uscript_isCased(script);
    const QString gap = uscript_breaksBetweenLetters(script) ? QString() : QStringLiteral(" ");
    QString line;
    int taken = 0;
    for (const char32_t c : ExemplarLetters(script)) {
        if (taken >= OwnLineLetters)
            break;
        if (!map.Contains(c))
            continue;
        if (!line.isEmpty())
            line += gap;
        const char32_t capital = char32_t(u_toupper(UChar32(c)));
        if (cased && capital != c && map.Contains(capital)) {
            line += TextOf(capital);
            ++taken;
        }
        line += TextOf(c);
        ++taken;
    }
    return line;
}

// A line of the script `map` has most characters of; empty when it has no
// letter of a script.
QString ScriptLine(const CharacterMap &map, const ScriptShare &script)
{
    const QString exemplars = ExemplarLine(map, UScriptCode(script.script));
    if (!exemplars.isEmpty())
        return exemplars;
    const QString letters = LettersOf(map, script.script, OwnLineLetters);
    if (uscript_breaksBetweenLetters(UScriptCode(script.script)))
        return letters;
    QStringList apart;
    for (const char32_t c : letters.toUcs4())
        apart += TextOf(c);
    return apart.join(QLatin1Char(' '));
}

// The choice, the face's own sample text asked for (`ownSampleText()`) only
// when the face lacks the sample text, so that a view that reads it from
// the file reads it only then.
template <typename OwnSampleText>
SampleLine Choose(const CharacterMap &map, const OwnSampleText &ownSampleText, const QString &sampleText)
{
    const std::u32string sample = sampleText.toStdU32String();
    if (MapsAny(map, sample) || !HasAnyThatCounts(sample))
        return {sampleText, {}, SampleLine::Source::SampleText};
    const QString shown = Shortened(sampleText);
    // A font's sample text may run over lines; a view draws it as one.
    const QString own = ownSampleText().simplified();
    if (MapsAll(map, own.toStdU32String()))
        return {own, SampleLineWords::tr("None of %1 is in this font; its own sample text:").arg(shown),
                SampleLine::Source::OwnSampleText};
    if (MostlyEmoji(map)) {
        if (QString emoji = EmojiLine(map); !emoji.isEmpty())
            return {emoji, SampleLineWords::tr("None of %1 is in this font; its emoji:").arg(shown), SampleLine::Source::Emoji};
    }
    const std::vector<ScriptShare> scripts = ScriptsOf(map);
    if (!scripts.empty()) {
        if (QString line = ScriptLine(map, scripts.front()); !line.isEmpty())
            return {line, SampleLineWords::tr("None of %1 is in this font; its own script, %2:").arg(shown, scripts.front().name),
                    SampleLine::Source::OwnScript};
    }
    if (QString characters = CharactersOfLargestBlock(map, OwnLineLetters); !characters.isEmpty())
        return {characters, SampleLineWords::tr("None of %1 is in this font; its own characters:").arg(shown),
                SampleLine::Source::OwnCharacters};
    return {sampleText, {}, SampleLine::Source::Unmapped};
}

} // namespace

SampleLine ChooseSampleLine(const CharacterMap &map, const QString &ownSampleText, const QString &sampleText)
{
    return Choose(map, [&] { return ownSampleText; }, sampleText);
}

SampleLine ChooseSampleLine(const FaceSummary &face, const QString &sampleText)
{
    return ChooseSampleLine(face.characters, QString::fromStdString(face.names.sampleText), sampleText);
}

SampleLine ChooseSampleLine(std::span<const std::uint8_t> file, std::uint32_t face, const QString &sampleText)
{
    // The character map read where it lies in the file's bytes, and the
    // naming table through the name reader, for the sample text alone.
    const ByteReader bytes(file);
    CharacterMap map;
    if (const auto offsetTable = sfnt::FaceOffset(bytes, face)) {
        if (const auto cmap = sfnt::FindTable(bytes, sfnt::Tag("cmap"), *offsetTable))
            map = ReadCharacterMap(ByteReader(bytes.clipped(cmap->offset, cmap->length))).map;
    }
    const auto ownSampleText = [&] {
        MemorySource source(file);
        NameReader names;
        names.ReadFontName(source, face);
        return QString::fromStdString(names.SampleText());
    };
    return Choose(map, ownSampleText, sampleText);
}

} // namespace typeglass
