// The line a face is drawn with: the sample text while the face has any of
// it, else its own sample text, its emoji, the letters of its script or the
// characters of its largest block, with a note that says which.
#include "texts/sampleline.h"

#include "texts/exemplarletters.h"

#include "tests/support/hostilefonts.h"
#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <QCoreApplication>
#include <QStringList>

#include <filesystem>
#include <future>
#include <vector>

namespace typeglass {
namespace {

using test::Bytes;
using Source = SampleLine::Source;

const QString Latin = QStringLiteral("AaBbCcEeRrSs");

// A font mapping each of `characters` to a box, with `sampleText` as its
// name ID 19 when it is not empty.
Bytes FontOf(const std::u16string &characters, const std::u16string &sampleText = {})
{
    test::TrueTypeRecipe recipe{u"Built", 1000, {}};
    for (const char16_t character : characters)
        recipe.glyphs.push_back({std::u16string(1, character), 600, {test::Box(50, 0, 550, 700)}});
    std::vector<test::Table> names;
    if (!sampleText.empty()) {
        std::vector<test::NameEntry> records = test::WindowsNames(u"Built");
        records.push_back({3, 1, 0x409, 19, test::Utf16BE(sampleText)});
        names.push_back({"name", test::BuildNameTable(records)});
    }
    return test::MinimalTrueType(recipe, names);
}

// The characters from `first` to `last`.
std::u16string CharactersFrom(char16_t first, char16_t last)
{
    std::u16string run;
    for (char16_t c = first; c <= last; ++c)
        run += c;
    return run;
}

struct FontCase {
    const char *name;
    std::string systemFont; // a path; empty for `built`
    Bytes built;
    QString sampleText;
    Source source;
    QString text;           // the line expected; empty where the case checks what it holds
    QString note;
};

class SampleLineTest : public testing::TestWithParam<FontCase> {};

// Each character of `line` but its spaces is mapped, and there are
// OwnLineLetters of them at most.
void ExpectMapped(const CharacterMap &map, const QString &line)
{
    int letters = 0;
    for (const char32_t c : line.toUcs4()) {
        if (c == U' ')
            continue;
        EXPECT_TRUE(map.Contains(c)) << std::hex << std::uint32_t(c);
        ++letters;
    }
    EXPECT_GT(letters, 0);
    EXPECT_LE(letters, OwnLineLetters);
}

int ScriptOf(char32_t c)
{
    UErrorCode error = U_ZERO_ERROR;
    return uscript_getScript(UChar32(c), &error);
}

TEST_P(SampleLineTest, ChoosesTheLineAndSaysWhy)
{
    const FontCase &c = GetParam();
    Bytes file = c.built;
    if (!c.systemFont.empty()) {
        if (!std::filesystem::exists(c.systemFont))
            GTEST_SKIP() << c.systemFont << " is not installed";
        file = test::ReadFile(c.systemFont);
    }
    const SampleLine line = ChooseSampleLine(file, 0, c.sampleText);
    EXPECT_EQ(line.source, c.source);
    EXPECT_EQ(line.note, c.note);
    if (!c.text.isEmpty()) {
        EXPECT_EQ(line.text, c.text);
    }

    MemorySource source(file);
    const std::uint32_t face = 0;
    const FaceSummary facts = FaceSummaryReader().Read(source, {&face, 1}).faces.at(0);
    if (line.source == Source::OwnScript || line.source == Source::Emoji)
        ExpectMapped(facts.characters, line.text);
    if (line.source == Source::Emoji) {
        for (const char32_t e : line.text.toUcs4())
            EXPECT_TRUE(u_hasBinaryProperty(UChar32(e), UCHAR_EMOJI_PRESENTATION)) << std::hex << std::uint32_t(e);
    }
}

// The Arabic face's line is the exemplar letters of Arabic it maps, in
// their order, apart; the CJK face's is ideographs, written without spaces.
TEST(SampleLine, OwnScriptIsTheExemplarLettersTheFaceMaps)
{
    struct Case {
        std::string path;
        int script;
        bool apart;
    };
    const Case cases[] = {
        {"/usr/share/fonts/truetype/noto/NotoKufiArabic-Regular.ttf", USCRIPT_ARABIC, true},
        {"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf", USCRIPT_ARABIC, true},
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", USCRIPT_HAN, false},
    };
    int checked = 0;
    for (const Case &c : cases) {
        if (!std::filesystem::exists(c.path))
            continue;
        ++checked;
        const Bytes file = test::ReadFile(c.path);
        MemorySource source(file);
        const std::uint32_t face = 0;
        const CharacterMap map = FaceSummaryReader().Read(source, {&face, 1}).faces.at(0).characters;
        // CJK maps Latin: a sample of Arabic letters is what it lacks.
        const SampleLine line = ChooseSampleLine(map, {}, c.script == USCRIPT_HAN ? QStringLiteral("\u0627\u0628") : Latin);
        ASSERT_EQ(line.source, Source::OwnScript) << c.path;
        std::u32string expected;
        for (const char32_t letter : ExemplarLetters(c.script)) {
            if (map.Contains(letter) && expected.size() < std::size_t(OwnLineLetters))
                expected += letter;
        }
        ASSERT_EQ(expected.size(), std::size_t(OwnLineLetters)) << c.path;
        std::u32string letters = line.text.toStdU32String();
        if (c.apart) {
            for (std::size_t at = 1; at < letters.size(); at += 2)
                EXPECT_EQ(letters[at], U' ') << c.path;
            std::erase(letters, U' ');
        }
        EXPECT_EQ(letters, expected) << c.path;
        for (const char32_t letter : letters)
            EXPECT_EQ(ScriptOf(letter), c.script) << c.path;
    }
    if (checked == 0)
        GTEST_SKIP() << "none of the fonts is installed";
}

INSTANTIATE_TEST_SUITE_P(
    Faces, SampleLineTest,
    testing::Values(
        FontCase{"LatinKept", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", {}, Latin, Source::SampleText, Latin, {}},
        // One character of the text is enough: its boxes tell the rest.
        FontCase{"SomeMappedKept", {}, FontOf(u"b"), Latin, Source::SampleText, Latin, {}},
        FontCase{"SpacesAloneKept", {}, FontOf(u"\u05D0"), QStringLiteral(" \t"), Source::SampleText, QStringLiteral(" \t"), {}},
        FontCase{"Arabic", "/usr/share/fonts/truetype/noto/NotoKufiArabic-Regular.ttf", {}, Latin, Source::OwnScript, {},
                 QStringLiteral("None of AaBbCc\u2026 is in this font; its own script, Arabic:")},
        FontCase{"Emoji", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", {}, Latin, Source::Emoji,
                 QStringLiteral("\U0001F600\U0001F601\U0001F602\U0001F603\U0001F604\U0001F605\U0001F606\U0001F607\U0001F608"
                                "\U0001F609\U0001F60A\U0001F60B"),
                 QStringLiteral("None of AaBbCc\u2026 is in this font; its emoji:")},
        FontCase{"OwnSampleText", "/usr/share/fonts/truetype/noto/NotoLoopedThai-Regular.ttf", {}, Latin, Source::OwnSampleText,
                 QStringLiteral("\u0E01\u0E02\u0E03\u0E04\u0E05\u0E06\u0E07"),
                 QStringLiteral("None of AaBbCc\u2026 is in this font; its own sample text:")},
        // An own sample text the face lacks a letter of is passed over; a
        // script of two cases shows each capital before its small letter.
        FontCase{"OwnSampleTextNotMapped", {}, FontOf(CharactersFrom(u'\u0410', u'\u044F'), u"\u0410\u0431 z"), Latin, Source::OwnScript,
                 QStringLiteral("\u0410\u0430 \u0411\u0431 \u0412\u0432 \u0413\u0433 \u0414\u0434 \u0415\u0435"),
                 QStringLiteral("None of AaBbCc\u2026 is in this font; its own script, Cyrillic:")},
        // A short text is noted whole; a letter with its mark is one
        // character. An own sample text of two lines is drawn as one.
        FontCase{"ShortSampleNoted", {}, FontOf(CharactersFrom(u'\u05D0', u'\u05EA'), u"\u05D0\u05D1\r\n\u05D2"), QStringLiteral("Ae\u0301"),
                 Source::OwnSampleText, QStringLiteral("\u05D0\u05D1 \u05D2"),
                 QStringLiteral("None of Ae\u0301 is in this font; its own sample text:")},
        FontCase{"LongMarkedSampleCut", {}, FontOf(u"1"), QStringLiteral("e\u0301e\u0301e\u0301  e\u0301e\u0301e\u0301e\u0301"),
                 Source::OwnCharacters, QStringLiteral("1"),
                 QStringLiteral("None of e\u0301e\u0301e\u0301 e\u0301e\u0301\u2026 is in this font; its own characters:")},
        FontCase{"NothingOfItsOwn", {}, FontOf(u" \u00A0"), Latin, Source::Unmapped, Latin, {}}),
    [](const testing::TestParamInfo<FontCase> &info) { return std::string(info.param.name); });

// Several workers choose at once, the exemplars looked up meanwhile: each
// gets the line one worker alone gets.
TEST(SampleLine, WorkersChooseAtOnce)
{
    const Bytes hebrew = FontOf(CharactersFrom(u'\u05D0', u'\u05EA'));
    const Bytes greek = FontOf(CharactersFrom(u'\u0391', u'\u03C9'));
    std::vector<std::future<QString>> lines;
    for (int worker = 0; worker < 8; ++worker)
        lines.push_back(std::async(std::launch::async, [&, worker] { return ChooseSampleLine(worker % 2 ? hebrew : greek, 0, Latin).text; }));
    for (int worker = 0; worker < 8; ++worker) {
        const QString expected = ChooseSampleLine(worker % 2 ? hebrew : greek, 0, Latin).text;
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(lines[std::size_t(worker)].get(), expected);
    }
}

} // namespace
} // namespace typeglass
