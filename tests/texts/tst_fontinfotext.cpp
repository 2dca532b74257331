/*
 * Builds font files in memory, reads them with ReadFontInfo and checks the text that FontInfoText
 * makes of them. The tests look for exact fragments, indentation and line ends included, rather
 * than comparing whole texts. They cover percent signs, the function that outside text passes
 * through, cut names, the uses of name IDs, and the size of the text for hostile files.
 */
#include "texts/fontinfotext.h"

#include "tests/support/craftedfonts.h"
#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace typeglass {
namespace {

using test::Bytes;

// The path holds "%1%2" itself, so a path put through a later substitution would come out changed.
QString TextOf(const Bytes &file, const QString &sample = {}, ShowOutsideText show = nullptr)
{
    return FontInfoText(ReadFontInfo(file), QStringLiteral("/fonts/%1%2.ttf"), sample, show);
}

class FontInfoTextTest : public testing::Test {
protected:
    // The expected texts group digits with commas, as in "65,535", so the locale must not depend
    // on the machine.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

// Text from the file is an argument of its template, never a template: a
// "%2" in a tag or name must show as itself.
TEST_F(FontInfoTextTest, PercentSignsFromTheFileAreShownAsTheyAre)
{
    // The place markers sit in names and in table tags alike, as both come from the file.
    const Bytes names = test::BuildNameTable({{1, 0, 0, 4, test::BytesOf("%1%2")}, {1, 0, 0, 1, test::BytesOf("%4%4 x")}});
    const Bytes file = test::BuildSfnt({{"head", Bytes(54)}, {"name", names}, {"%2%3", Bytes(4)}, {"%4%4", Bytes(8)}});
    const QString text = TextOf(file);
    for (const char *expected : {"    %1%2\n", "    %4%4 x\n", "  %2%3  0x", "  %4%4  0x", "/fonts/%1%2.ttf\n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("holdsholds"));
}

TEST_F(FontInfoTextTest, OutsideTextGoesThroughTheShowFunction)
{
    // The brackets mark what passed through the function. One pair around both lines shows that
    // the name was passed whole, line break included, and the second line indented afterwards; the
    // path must come out without brackets.
    const auto show = [](const QString &text) { return QStringLiteral("<%1>").arg(text); };
    const QString text = TextOf(test::FontWithNames({{1, 0, 0, 4, test::BytesOf("Name\nTwo")}}), QStringLiteral("Z"), show);
    EXPECT_TRUE(text.contains("    <Name\n      Two>\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("/fonts/%1%2.ttf\n"));
}

TEST_F(FontInfoTextTest, CutNamesSayHowMuchWasLeftOut)
{
    // Both names exceed the 1,000 characters shown: 1,500 leaves out 500, and 1,001 is the
    // shortest that is cut, leaving out 1. Two records are few enough that no note on omitted
    // records may appear.
    const QString text = TextOf(test::FontWithNames({{1, 0, 0, 4, Bytes(1500, 'A')}, {1, 0, 0, 5, Bytes(1001, 'B')}}));
    EXPECT_TRUE(text.contains(QString(1000, 'A') + QString::fromUtf8("\n      … and 500 more character(s)\n")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("\n      … and 1 more character(s)\n")));
    EXPECT_FALSE(text.contains("records; the first"));
}

// Name IDs past the defined ones say what the font's tables use them for.
TEST_F(FontInfoTextTest, NamesTheTablesUseSayWhatUsesThem)
{
    std::vector<test::NameEntry> names;
    // None of the three tables uses 280, so it stands for an ID that has a string but no purpose
    // to show.
    for (const std::uint16_t id : {256, 257, 259, 261, 262, 263, 270, 280})
        names.push_back({1, 0, 0, id, test::BytesOf("x")});
    const test::NamingTables tables = test::TablesThatNameNames();
    const Bytes file = test::BuildSfnt({{"name", test::BuildNameTable(names)}, {"fvar", tables.fvar}, {"STAT", tables.stat}, {"CPAL", tables.cpal}});
    const QString text = TextOf(file);
    for (const char *expected : {
             "  ID 256 Weight (fvar axis wght; STAT axis wght) [1 (Macintosh), 0 (Roman), English]\n",
             "  ID 257 (fvar instance 0) [",
             "  ID 259 (PostScript name of fvar instance 0) [",
             "  ID 261 (STAT value of wght) [",
             "  ID 262 (STAT value) [",
             "  ID 263 (STAT value of several axes) [",
             "  ID 270 (CPAL palette 0) [",
             "  ID 280 (not defined) [",
         })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// The text of a hostile file is a small multiple of its size, and says what it leaves out.
TEST_F(FontInfoTextTest, HostileFilesGiveTextBoundedByTheirSize)
{
    // Each file is paired with the note its text must contain, which also labels a failure.
    const std::vector<std::pair<Bytes, const char *>> cases = {
        {test::NamesSharingOneString(), "65,535 records; the first "},
        {test::NamesSlidingOverEachOther(), "18,149 records; the first "},
        {test::TablesNamingTheWholeFile(1 << 20), "65,535 tables; the first 1,024 shown"},
    };
    for (const auto &[file, leftOut] : cases) {
        const QString text = TextOf(file);
        EXPECT_TRUE(text.contains(leftOut)) << leftOut;
        // The limit compares UTF-8 bytes with file bytes: a file of 1,000,000 bytes may give at
        // most 2,000,000 bytes of text.
        EXPECT_LE(std::size_t(text.toUtf8().size()), 2 * file.size()) << leftOut;
    }
}

} // namespace
} // namespace typeglass
