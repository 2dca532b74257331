// typeglass-info end to end: the program run on files, its output read back.
#include "tests/support/craftedfonts.h"
#include "tests/support/fontconfigsandbox.h"
#include "tests/support/fontversions.h"
#include "tests/support/process.h"
#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

namespace typeglass {
namespace {

using namespace std::literals;
using test::Bytes;

// gtest makes a new fixture object for each test, so every test gets its own `folder`. All TEST_F
// tests here are skipped when DejaVu Sans is not installed, also those that only read fonts built
// in code.
class TypeglassInfo : public testing::Test {
protected:
    void SetUp() override
    {
        dejavu = test::SystemFont("dejavu/DejaVuSans.ttf");
        if (dejavu.empty())
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }

    // Numbers are written in the locale's way; this one groups thousands with commas.
    static test::ProcessResult info(const std::vector<std::string> &arguments, const std::string &output = {})
    {
        // The arguments reach the program as a list, so names with tabs or control characters need
        // no quoting. A non-empty `output` names the file that standard output goes to, such as
        // /dev/full, in place of being captured in `result.out`.
        std::vector<std::string> argv = {TYPEGLASS_INFO};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return test::RunProcess(argv, {}, {{"LC_ALL", "en_US.UTF-8"}}, output);
    }

    // For runs without --diff, whose JSON is an array with one entry per printed face. With --diff
    // the top level is an object, so those tests parse the output themselves. A failed check here
    // does not stop the caller: text that cannot be parsed gives an empty array, and the size
    // checks that follow fail too.
    static QJsonArray JsonOf(const test::ProcessResult &result)
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << result.out;
        EXPECT_TRUE(document.isArray());
        return document.array();
    }

    test::TempDir folder;
    std::string dejavu;
};

TEST_F(TypeglassInfo, PrintsTheTextOfTheInformationWindow)
{
    // The font has A and b, so of the three sample characters only U+4E2D is reported as lacking.
    const auto result = info({"--sample", "Ab\u4E2D", dejavu});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // A single font has no face line; its full name is the catalogue's.
    EXPECT_EQ(result.out.rfind("File\n  Path                    " + dejavu + "\n  Full name               DejaVu Sans\n  Size ", 0), 0u)
        << result.out;
    // Sizes and counts are grouped by the locale that info() sets, as in 557,508, but the units
    // per em stay a plain 2048.
    for (const char *expected : {"  ID 4 Full name [3 (Windows), 1 (Unicode BMP), English (United States)]\n      DejaVu Sans\n",
                                 "  Units per em            2048\n", "    Basic Latin: 95 of 128\n",
                                 "  Sample text             the font lacks 1 character(s):\n      U+4E2D 中\n",
                                 "\n  glyf  0x0000DD48     557,508  holds\n", "… and 3,765 more character(s)"})
        EXPECT_NE(result.out.find(expected), std::string::npos) << expected;
    EXPECT_EQ(result.out.find("does not match"), std::string::npos);

    // Without a sample, nothing is said about one.
    EXPECT_EQ(info({dejavu}).out.find("Sample text"), std::string::npos);
}

TEST_F(TypeglassInfo, TextFromTheFileAndItsPathIsEscaped)
{
    // U+202E turns the direction of the text that follows it, so a raw one could disguise a file
    // name on a terminal. It is expected as its three UTF-8 bytes, \xE2\x80\xAE, and the tab as
    // \t.
    const std::string path = folder.file("odd\t\u202Ename.ttf");
    // The `sv` suffix keeps the zero inside the second name; a plain literal would end at it. In
    // the first name the final backslash must come out doubled, so that it cannot be taken for the
    // start of an escape, and "%1", which QString::arg would replace, must come through unchanged.
    test::WriteFile(path, test::FontWithNames({{3, 1, 0x409, 4, test::Utf16BE(u"A\u202Eb\u2028c\nd\x1B[31m%1\\")},
                                               {3, 1, 0x409, 1, test::Utf16BE(u"x\0y\u200B\uFEFF\u2060z"sv)}}));
    const auto result = info({path});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string escapedPath = folder.path() + "/odd\\t\\xE2\\x80\\xAEname.ttf";
    EXPECT_NE(result.out.find("  Path                    " + escapedPath + "\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\n      A\\xE2\\x80\\xAEb\\xE2\\x80\\xA8c\\nd\\x1B[31m%1\\\\\n"), std::string::npos) << result.out;
    // A zero and the characters that show as nothing are kept, and seen.
    EXPECT_NE(result.out.find("\n      x\\x00y\\xE2\\x80\\x8B\\xEF\\xBB\\xBF\\xE2\\x81\\xA0z\n"), std::string::npos) << result.out;
    // A missing character shown by its code point is not shown again escaped.
    const auto sample = info({"--sample", "\u0085\u4E2D", dejavu});
    // U+0085 is a control character, so its code point stands alone on the line; the one after it
    // can be shown and follows its code point as itself.
    EXPECT_NE(sample.out.find("\n      U+0085\n      U+4E2D \u4E2D\n"), std::string::npos) << sample.out;

    // The file is not created: this checks that a path in an error message is escaped just as one
    // in the output is.
    const auto missing = info({folder.file("gone\u2066.ttf")});
    EXPECT_EQ(missing.err, "typeglass-info: " + folder.path() + "/gone\\xE2\\x81\\xA6.ttf: No such file or directory\n");
}

TEST_F(TypeglassInfo, JsonHoldsTheSameFacts)
{
    const std::string odd = folder.file("odd.ttf");
    test::WriteFile(odd, test::FontWithNames({{3, 1, 0x409, 4, test::Utf16BE(u"Line\u2028\"quoted\"\u202E\0\u200B"sv)}}));
    // The file that does not exist stands between two good ones. Both of those must still be
    // printed, in the order given, while the status becomes 1.
    const auto result = info({"--json", "--sample=A\u4E2D", dejavu, folder.file("none.ttf"), odd});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "typeglass-info: " + folder.file("none.ttf") + ": No such file or directory\n");
    // Nothing that acts on a terminal or shows as nothing is written raw.
    EXPECT_NE(result.out.find(R"(Line\u2028\"quoted\"\u202E\u0000\u200B)"), std::string::npos) << result.out;

    // Only files that were read get an entry; the missing one leaves no null or empty object in
    // its place, so `odd` is at index 1.
    const QJsonArray files = JsonOf(result);
    ASSERT_EQ(files.size(), 2);
    const QJsonObject font = files[0].toObject();
    EXPECT_EQ(font["path"].toString().toStdString(), dejavu);
    EXPECT_EQ(font["outlines"].toString(), "TrueType");
    EXPECT_EQ(font["tables"]["count"].toInt(), 20);
    EXPECT_EQ(font["tables"]["records"].toArray().size(), 20);
    EXPECT_TRUE(font["tables"]["records"][0]["checksumHolds"].toBool());
    EXPECT_EQ(font["head"]["unitsPerEm"].toInt(), 2048);
    EXPECT_EQ(font["OS/2"]["weight"].toString(), "Regular");
    EXPECT_EQ(font["cmap"]["blocks"][0]["name"].toString(), "Basic Latin");
    EXPECT_EQ(font["cmap"]["blocks"][0]["mapped"].toInt(), 95);
    // A is in the font, so the list holds U+4E2D alone. It is far below the 100 characters at
    // which the list is cut, so `missingLeftOut` is 0.
    const QJsonArray lacking = font["sample"]["missing"].toArray();
    ASSERT_EQ(lacking.size(), 1);
    EXPECT_EQ(lacking[0]["codePoint"].toInt(), 0x4E2D);
    EXPECT_EQ(font["sample"]["missingLeftOut"].toInt(), 0);
    bool fullName = false;
    // A full name may be recorded for several platforms and languages, so it is enough that one
    // record with ID 4 has the expected text.
    for (const QJsonValue record : font["names"]["records"].toArray())
        fullName = fullName || (record["nameID"].toInt() == 4 && record["text"].toString() == "DejaVu Sans");
    EXPECT_TRUE(fullName);

    const QJsonObject other = files[1].toObject();
    // Parsing must give back the exact name, so the escapes in the JSON lose nothing. The `sv`
    // suffix is needed for the zero in the expected text to count.
    EXPECT_EQ(other["names"]["records"][0]["text"].toString(), QString::fromUtf8("Line\u2028\"quoted\"\u202E\0\u200B"sv));
    // The font built from names alone has no hhea table and no outlines: the first is reported as
    // a state, the second as null.
    EXPECT_EQ(other["hhea"]["state"].toString(), "missing");
    EXPECT_TRUE(other["outlines"].isNull());
}

// A sample of thousands of characters the font lacks lists the first of
// them and counts the rest, in the text and in JSON alike.
TEST_F(TypeglassInfo, ALongSampleListsItsFirstMissingCharacters)
{
    QString sample;
    // Gives U+4E00 to U+7DDB. Each takes 3 bytes in UTF-8, so the argument is 36,756 bytes long,
    // which is below the 128 KiB that Linux allows for a single argument.
    for (char32_t c = 0x4E00; c < 0x4E00 + 12252; ++c)
        sample += QString::fromUcs4(&c, 1);
    const std::string argument = sample.toStdString();
    const auto text = info({"--sample", argument, dejavu});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    const std::string heading = "  Sample text             the font lacks 12,252 character(s):\n";
    const std::size_t from = text.out.find(heading);
    ASSERT_NE(from, std::string::npos) << text.out;
    // Takes what lies between the heading and the next blank line. `from` is where the heading
    // begins, so its length is taken off both the start and the count.
    const std::string list = text.out.substr(from + heading.size(), text.out.find("\n\n", from) - from - heading.size());
    // 100 characters, each on a line of its own. The closing "… and" line adds no newline to the
    // count, because its own belongs to the blank line at which `list` was cut.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 100) << list;
    EXPECT_EQ(list.rfind("      U+4E00 \u4E00\n", 0), 0u) << list;
    // The hundredth character is U+4E00 + 99 = U+4E63, and 12,252 - 100 = 12,152 are left to
    // count.
    EXPECT_NE(list.find("\n      U+4E63 \u4E63\n      … and 12,152 more character(s)"), std::string::npos) << list;

    const QJsonObject json = JsonOf(info({"--json", "--sample", argument, dejavu}))[0].toObject();
    const QJsonArray missing = json["sample"]["missing"].toArray();
    ASSERT_EQ(missing.size(), 100);
    EXPECT_EQ(missing[99]["codePoint"].toInt(), 0x4E63);
    EXPECT_EQ(json["sample"]["missingLeftOut"].toInt(), 12152);
}

TEST_F(TypeglassInfo, FilesThatAreNoFontsAreReportedAndTheOthersPrinted)
{
    test::WriteFile(folder.file("text.ttf"), test::BytesOf("not a font at all"));
    test::WriteFile(folder.file("empty.ttf"), {});
    // A collection header that declares one face at offset 12 (octal 14). That is inside the
    // 16-byte header itself, where the offset is stored, so no face can begin there and the
    // collection counts as having none.
    test::WriteFile(folder.file("collection.ttc"), test::BytesOf("ttcf\0\1\0\0\0\0\0\1\0\0\0\14"));
    // A folder with a font's name can be found but holds no bytes to read as a font, so it gets a
    // message of its own, "not a regular file".
    ASSERT_EQ(mkdir(folder.file("folder.ttf").c_str(), 0755), 0);
    // The good font comes second, so that it is printed only if the failure before it does not end
    // the run.
    const auto result = info({folder.file("text.ttf"), dejavu, folder.file("empty.ttf"), folder.file("folder.ttf"),
                              folder.file("collection.ttc")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out.rfind("File\n", 0), 0u);
    // The first heading opens the output and has no newline before it, so a match here would be a
    // second file.
    EXPECT_EQ(result.out.find("\nFile\n"), std::string::npos) << "one file printed";
    // The whole of standard error is compared: one line for each bad file, in the order of the
    // arguments.
    EXPECT_EQ(result.err, "typeglass-info: " + folder.file("text.ttf") + ": not a font file\n"
                          "typeglass-info: " + folder.file("empty.ttf") + ": not a font file\n"
                          "typeglass-info: " + folder.file("folder.ttf") + ": not a regular file\n"
                          "typeglass-info: " + folder.file("collection.ttc") + ": not a font file: a collection of no faces\n");
}

TEST_F(TypeglassInfo, OptionsAndUsage)
{
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string err; // the start of standard error
    };
    test::WriteFile(folder.file("-dashed.ttf"), test::ReadFile(dejavu));
    // Status 2 is for a command line that cannot be understood, 1 for a file that cannot give what
    // was asked. Faces count from 0, so a plain font has face 0 and no face 1. 4294967296 is 2^32,
    // one more than 32 bits can hold: it must be refused and not wrap round to face 0.
    const std::vector<Case> cases = {
        {{"--help"}, 0, ""},
        {{"--version"}, 0, ""},
        {{}, 2, "typeglass-info: no FILE given\nUsage: typeglass-info"},
        {{"--frobnicate", dejavu}, 2, "typeglass-info: unknown option '--frobnicate'\n"},
        {{dejavu, "--sample"}, 2, "typeglass-info: option '--sample' needs TEXT\n"},
        {{"--face", "1", dejavu}, 1, "typeglass-info: " + dejavu + ": no face 1 in the file: it holds 1\n"},
        {{"--face", "x1", dejavu}, 2, "typeglass-info: --face needs a number\n"},
        {{"--face", "4294967296", dejavu}, 2, "typeglass-info: --face needs a number\n"},
        {{"--face=0", dejavu}, 0, ""},
        {{"--", folder.file("-dashed.ttf")}, 0, ""},
    };
    for (const Case &c : cases) {
        const auto result = info(c.arguments);
        // The case without arguments has no first one to name, so it is shown as "(none)".
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(result.exitCode, c.exitCode) << shown << "\n" << result.err;
        EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << shown << "\n" << result.err;
    }
    EXPECT_EQ(info({"--help"}).out.rfind("Usage: typeglass-info", 0), 0u);
    // The short and the long option must print exactly the same text.
    EXPECT_EQ(info({"-h"}).out, info({"--help"}).out);
    EXPECT_EQ(info({"--version"}).out, std::string("typeglass-info ") + TYPEGLASS_VERSION + "\n");
}

// The full names fc-query gives each face of `file`, in index order; a
// face's values are split at commas.
std::vector<std::set<std::string>> FontconfigFaces(const std::string &file)
{
    // fc-query gives an independent reading of the file to compare with. The format puts the index
    // first, and everything after the first space belongs to the names, which may contain spaces
    // themselves.
    const auto result = test::RunProcess({"fc-query", "--format", "%{index} %{fullname}\n", file});
    std::vector<std::set<std::string>> faces;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t space = line.find(' ');
        // Holds each line to the number of faces read so far, so that a position in the returned
        // vector can be used as a face index.
        EXPECT_EQ(std::stoul(line.substr(0, space)), faces.size()) << line;
        std::istringstream values(line.substr(space + 1));
        faces.emplace_back();
        for (std::string value; std::getline(values, value, ',');)
            faces.back().insert(value);
    }
    return faces;
}

// Without --face a collection prints every face in order, each saying which
// it is; with it, the face asked for alone, and a face past the last fails.
TEST_F(TypeglassInfo, CollectionsPrintTheirFaces)
{
    for (const std::string path : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"}) {
        // GTEST_SKIP returns from the whole test, not just from this round of the loop.
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << path << " is not installed";
        const auto fontconfig = FontconfigFaces(path);
        // At least two faces are needed for the order, the last face and the single face below to
        // mean anything. It also stops the test when fc-query printed nothing.
        ASSERT_GE(fontconfig.size(), 2u) << path;
        const std::string count = std::to_string(fontconfig.size());

        const auto all = info({"--json", path});
        EXPECT_EQ(all.exitCode, 0) << all.err;
        EXPECT_EQ(all.err, "");
        const QJsonArray faces = JsonOf(all);
        std::set<std::string> fullNames;
        ASSERT_EQ(std::size_t(faces.size()), fontconfig.size()) << path;
        // The position in the array must equal the face's own number, which proves that the faces
        // come in file order.
        for (qsizetype index = 0; index < faces.size(); ++index) {
            const QJsonObject face = faces[index].toObject();
            EXPECT_EQ(face["face"].toInteger(), index) << path;
            EXPECT_EQ(std::size_t(face["faceCount"].toInteger()), fontconfig.size()) << path;
            // Takes the name recorded for Windows in US English (0x409), the same record that the
            // text output is searched for below. It stays empty if the face has none, and the
            // comparison with fontconfig's names then fails.
            std::string fullName;
            for (const QJsonValue record : face["names"]["records"].toArray())
                if (record["nameID"].toInt() == 4 && record["platformID"].toInt() == 3 && record["languageID"].toInt() == 0x409)
                    fullName = record["text"].toString().toStdString();
            EXPECT_TRUE(fontconfig[std::size_t(index)].contains(fullName)) << path << " face " << index << ": " << fullName;
            fullNames.insert(fullName);
        }
        // A set drops repeats, so equal sizes show that the program did not print one face over
        // and over under different numbers.
        EXPECT_EQ(fullNames.size(), fontconfig.size()) << path << ": each face has a name of its own";

        const auto text = info({path});
        EXPECT_EQ(text.exitCode, 0) << text.err;
        // Each search starts from the heading found before it, so the headings must appear in
        // order. Once one is missing, `at` is npos and the later ones fail as well.
        std::size_t at = 0;
        for (std::size_t index = 0; index < fontconfig.size(); ++index) {
            // The reader sees a number from 1, while the index in brackets counts from 0 as --face
            // does: the first of two faces is "1 of 2 (index 0)".
            const std::string heading = "File\n  Path                    " + path + "\n  Face                    "
                                        + std::to_string(index + 1) + " of " + count + " (index " + std::to_string(index) + ")\n";
            at = text.out.find(heading, at);
            EXPECT_NE(at, std::string::npos) << path << " face " << index;
        }

        const std::size_t last = fontconfig.size() - 1;
        const auto one = info({"--face", std::to_string(last), path});
        EXPECT_EQ(one.exitCode, 0) << one.err;
        EXPECT_NE(one.out.find("(index " + std::to_string(last) + ")\n"), std::string::npos);
        // Ends with the indentation of the following line, so that the name itself begins right
        // behind the match.
        const std::string english = "  ID 4 Full name [3 (Windows), 1 (Unicode BMP), English (United States)]\n      ";
        const std::size_t name = one.out.find(english);
        ASSERT_NE(name, std::string::npos) << one.out;
        const std::size_t from = name + english.size();
        EXPECT_TRUE(fontconfig[last].contains(one.out.substr(from, one.out.find('\n', from) - from))) << path;
        EXPECT_EQ(one.out.find("\nFile\n"), std::string::npos) << "one face printed";

        // As indexes start at 0, the number of faces is the first index past the end: with 2
        // faces, "no face 2 in the file: it holds 2".
        const auto past = info({"--face=" + count, path});
        EXPECT_EQ(past.exitCode, 1);
        EXPECT_EQ(past.err, "typeglass-info: " + path + ": no face " + count + " in the file: it holds " + count + "\n");
        EXPECT_EQ(past.out, "");
    }
}

TEST_F(TypeglassInfo, OutputThatCannotBeWrittenFailsTheRun)
{
    // Writing to /dev/full fails with "No space left on device". Short output such as the help can
    // sit in a buffer until it is flushed, so the failure may show only then, and the status must
    // still become 1. The first list spells out its type because the range's type is deduced from
    // it; the bare braces after it have none.
    for (const std::vector<std::string> &arguments : {std::vector<std::string>{dejavu}, {"--json", dejavu}, {"--help"}}) {
        const auto result = info(arguments, "/dev/full");
        EXPECT_EQ(result.exitCode, 1) << arguments[0];
        EXPECT_EQ(result.err, "typeglass-info: cannot write the output: No space left on device\n") << arguments[0];
    }
}

// A file whose records point at the same bytes again and again: the output
// stays a small multiple of the file, and says what it leaves out.
TEST_F(TypeglassInfo, HostileFilesGiveBoundedOutput)
{
    // 65,535 is the largest number that the 16-bit counts of names and tables can state. Each text
    // ends before or after the number shown, as far as the case fixes it.
    const std::vector<std::pair<Bytes, std::string>> cases = {
        {test::NamesSharingOneString(), "65,535 records; the first "},
        {test::NamesSlidingOverEachOther(), "18,149 records; the first "},
        {test::TablesNamingTheWholeFile(4000000), "65,535 tables; the first 1,024 shown"},
    };
    for (const auto &[bytes, leftOut] : cases) {
        // Names the case in failures reported from within JsonOf(), which does not know which file
        // it is reading.
        SCOPED_TRACE(leftOut);
        const std::string path = folder.file("hostile.ttf");
        test::WriteFile(path, bytes);
        const auto text = info({path});
        EXPECT_EQ(text.exitCode, 0) << leftOut << text.err;
        EXPECT_NE(text.out.find(leftOut), std::string::npos) << leftOut;
        // The limit grows with the file, so output that repeats the shared bytes for each record
        // would go past it. Cutting the list short is no failure: the status stays 0.
        EXPECT_LE(text.out.size(), 2 * bytes.size()) << leftOut;
        const auto json = info({"--json", path});
        EXPECT_EQ(json.exitCode, 0) << leftOut;
        EXPECT_EQ(JsonOf(json).size(), 1) << leftOut;
        EXPECT_LE(json.out.size(), 2 * bytes.size()) << leftOut;
    }
}

// A collection whose 1,000 faces are all one hostile face, each with a
// directory of its own: its faces are printed while what they print stays a
// small multiple of the file, and a note says how many were read.
TEST_F(TypeglassInfo, ACollectionOfOneHostileFaceIsCutShort)
{
    // Each face has a directory of its own, which is why these faces are read at all; faces that
    // share one offset are not, as the test after this one shows.
    const Bytes bytes = test::DirectoriesSharingOneFont(test::NamesSharingOneString(), 1000);
    const std::string path = folder.file("hostile.ttc");
    test::WriteFile(path, bytes);
    for (const std::vector<std::string> &arguments : {std::vector<std::string>{path}, {"--json", path}}) {
        const auto result = info(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // The note goes to standard error, so that the JSON on standard output can still be
        // parsed, and the status stays 0. It writes 1000 without a comma, unlike the face line
        // below. How many faces were read is left open here.
        EXPECT_EQ(result.err.rfind("typeglass-info: " + path + ": the collection holds 1000 faces; only the first ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(" were read, --face N reads any one of them\n"), std::string::npos) << result.err;
        EXPECT_LE(result.out.size(), 6 * bytes.size()) << arguments[0];
    }
    // A face asked for by its number is printed however far back it stands, so the cut does not
    // put the last face out of reach.
    const auto last = info({"--face", "999", path});
    EXPECT_EQ(last.exitCode, 0) << last.err;
    EXPECT_NE(last.out.find("  Face                    1,000 of 1,000 (index 999)\n"), std::string::npos);
}

// Faces a collection's header declares and the file does not hold are not
// read, printed or counted; --face names them as missing.
TEST_F(TypeglassInfo, FacesTheFileDoesNotHoldAreNotThere)
{
    const Bytes face = test::FontWithNames(test::MacRomanNames("Real"));
    // The header takes 12 bytes before the face offsets, which have 4 bytes each: face 0 is at 12,
    // face 1 at 16 and face 2 at 20. The first two are spoilt below, and face 2 is left as it was
    // built.
    Bytes partly = test::BuildCollection({face, face, face});
    test::PutU32(partly, 12, 0xFFFFFF00); // face 0 past the end
    test::PutU32(partly, 16, 0);          // face 1 at the header
    // The face that is held is "1 of 1 (index 2)": the count covers only the faces held, but the
    // index remains its place in the header. So --face 1 fails although the file "holds 1", and
    // --face 2 would be the one to ask for.
    const struct {
        const char *what;
        Bytes file;
        std::vector<std::string> options;
        int exitCode;
        std::string out; // a line the output holds
        std::string err; // after "typeglass-info: PATH: "
    } cases[] = {
        {"65,535 faces of one offset", test::FacesSharingOneFont(face), {}, 1, "", "not a font file: a collection of no faces\n"},
        {"one of them", test::FacesSharingOneFont(face), {"--face", "7"}, 1, "", "not a font file: a collection of no faces\n"},
        {"the one face held", partly, {}, 0, "  Face                    1 of 1 (index 2)\n", ""},
        {"a face not held", partly, {"--face", "1"}, 1, "", "no face 1 in the file: it holds 1\n"},
    };
    for (const auto &c : cases) {
        const std::string path = folder.file("faces.ttc");
        test::WriteFile(path, c.file);
        std::vector<std::string> arguments = c.options;
        arguments.push_back(path);
        const auto result = info(arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.what;
        // An empty `out` is found in whatever was printed, so the cases that expect no line rest
        // on their status and error.
        EXPECT_NE(result.out.find(c.out), std::string::npos) << c.what << "\n" << result.out;
        // An empty `err` asks for a silent standard error; otherwise the whole message is
        // compared, with the prefix put in front here.
        EXPECT_EQ(result.err, c.err.empty() ? "" : "typeglass-info: " + path + ": " + c.err) << c.what;
    }
}

// Two versions of a font built in code, differing in one kind of fact
// each, and the lines that say so.
struct DiffCase {
    const char *what;
    // Applied to a FontVersion with its default values, which has been written as the old font by
    // then; what it leaves alone is equal in both fonts.
    std::function<void(test::FontVersion &)> change;
    // In the order they are printed, with the lines about tables set aside.
    std::vector<std::string> lines; // all that is printed
};

// Worked through for "characters": the old font has A to Z and U+0416 to U+0420, 26 + 11 = 37. The
// new one has A to Y and U+0416 to U+042F, 25 + 26 = 51. So Z is gone, and what is added begins at
// U+0421.
const DiffCase DiffCases[] = {
    {"characters", [](test::FontVersion &v) { v.characters = {{'A', 'Y'}, {0x416, 0x42F}}; },
     {"characters: 37 → 51", "characters added: U+0421–U+042F CYRILLIC CAPITAL LETTER ES … YA",
      "characters removed: U+005A LATIN CAPITAL LETTER Z"}},
    {"glyphs", [](test::FontVersion &v) { v.numGlyphs = 1200; }, {"glyphs: 40 → 1,200"}},
    {"version string",
     [](test::FontVersion &v) { v.names[5].string = test::Utf16BE(u"Version 2.0\x1B[31m"); },
     {"name ID 5 Version [3 (Windows), 1 (Unicode BMP), English (United States)]: \"win5\" → \"Version 2.0\\x1B[31m\""}},
    {"metrics",
     [](test::FontVersion &v) {
         v.unitsPerEm = 2048;
         v.xHeight = 1100;
     },
     {"units per em: 1000 → 2048", "x-height: 500 → 1100"}},
    {"layout",
     [](test::FontVersion &v) {
         // The lists replace the default ones. "latn" is in both and must not be mentioned; its
         // language TRK and the feature "liga" are dropped, so each needs a line saying that it
         // was removed.
         v.scripts = {"cyrl", "latn"};
         v.languages = {};
         v.features = {"smcp"};
     },
     {"script added: cyrl", "language removed: latn TRK", "feature added: smcp", "feature removed: liga"}},
    {"axes",
     [](test::FontVersion &v) {
         // The fraction in 900.5 must survive into the printed range. Naming the instance "Bold"
         // also adds a name record, with ID 256, the first that a font may use for names of its
         // own, so this change gives a name line besides those for the axis and the instance.
         v.axes = {{"wght", 100, 400, 900.5}};
         v.instances = {{u"Bold", {700}}};
     },
     {"name ID 256 [3 (Windows), 1 (Unicode BMP), English (United States)] added: \"Bold\"",
      "axis added: wght 100 to 900.5, default 400", "instance added: \"Bold\" (wght 700)"}},
    {"colour", [](test::FontVersion &v) { v.moreTables = {{"sbix", Bytes(8)}}; },
     {"colour format added: sbix"}},
    {"licence",
     [](test::FontVersion &v) { v.names.push_back({3, 1, 0x409, 14, test::Utf16BE(u"https://example.org/l")}); },
     {"licence URL: none → \"https://example.org/l\""}},
};

// Does not derive from TypeglassInfo, so these comparisons of built fonts also run where DejaVu is
// not installed.
class TypeglassInfoDiff : public testing::TestWithParam<DiffCase> {};

// The table lines change with every fact: the lines of the other facts alone are compared.
std::vector<std::string> LinesBesideTables(const std::string &out)
{
    // The space in the prefix "table " belongs to the match: it takes out lines such as "table
    // removed: MATH" and would leave a word that merely begins with "table".
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("table ", 0) != 0)
            lines.push_back(line);
    return lines;
}

TEST_P(TypeglassInfoDiff, SaysWhatDiffers)
{
    const DiffCase &c = GetParam();
    test::TempDir folder;
    test::FontVersion version;
    // The old font must be written before `change` is applied, because the same object then
    // becomes the new version.
    test::WriteFile(folder.file("old.ttf"), test::BuildFontVersion(version));
    c.change(version);
    test::WriteFile(folder.file("new.ttf"), test::BuildFontVersion(version));
    const std::vector<std::string> argv = {TYPEGLASS_INFO, "--diff", folder.file("old.ttf"), folder.file("new.ttf")};
    const auto result = test::RunProcess(argv, {}, {{"LC_ALL", "en_US.UTF-8"}});
    // As with diff(1), status 1 says that the files differ and is no error, hence the empty
    // standard error.
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(result.err, "");
    // Compares the complete lists, so a line that is missing, extra or out of order fails.
    EXPECT_EQ(LinesBesideTables(result.out), c.lines) << result.out;
}

// gtest allows only letters, digits and underscores in these names, so "version string", which has
// a space, is given another one. A new case whose `what` has a space needs the same.
INSTANTIATE_TEST_SUITE_P(EachFact, TypeglassInfoDiff, testing::ValuesIn(DiffCases),
                         [](const auto &info) { return std::string(info.param.what) == "version string" ? "version" : info.param.what; });

TEST_F(TypeglassInfo, DiffOfTheSameFontSaysNothing)
{
    const Bytes font = test::BuildFontVersion({});
    test::WriteFile(folder.file("a.ttf"), font);
    test::WriteFile(folder.file("b.ttf"), font);
    // Once two files with the same bytes under different names, so that the paths alone do not
    // count as a difference, and once a file compared with itself.
    for (const auto &[a, b] : {std::pair{folder.file("a.ttf"), folder.file("b.ttf")}, {dejavu, dejavu}}) {
        const auto result = info({"--diff", a, b});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
    }
    // Equal fonts print nothing as text, but JSON still gives an object, in which "same" is true
    // and the lists are empty.
    const QJsonObject same = QJsonDocument::fromJson(QByteArray::fromStdString(info({"--json", "--diff", dejavu, dejavu}).out)).object();
    EXPECT_TRUE(same["same"].toBool());
    EXPECT_TRUE(same["names"].toArray().isEmpty());
}

TEST_F(TypeglassInfo, DiffOfTwoRealFonts)
{
    // Checked apart from the fixture's font, as the regular face can be there without the bold
    // one.
    const std::string bold = test::SystemFont("dejavu/DejaVuSans-Bold.ttf");
    if (bold.empty())
        GTEST_SKIP() << "fonts-dejavu-core has no bold face";
    const auto result = info({"--diff", dejavu, bold});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    // The range U+1D5D4 to U+1D607 has 52 characters, the capitals and small letters from A to Z.
    // The text leaves out the words that the last name shares with the first and says just "SMALL
    // Z". Private use characters have no name and are shown by their code point.
    for (const char *expected :
         {"characters: 5,918 → 5,898\n", "glyphs: 6,253 → 6,196\n",
          "characters added: U+1D5D4–U+1D607 MATHEMATICAL SANS-SERIF BOLD CAPITAL A … SMALL Z\n",
          "characters removed: U+F000–U+F003 <private use area-F000> … <private use area-F003>\n",
          "name ID 4 Full name [3 (Windows), 1 (Unicode BMP), English (United States)]: \"DejaVu Sans\" → \"DejaVu Sans Bold\"\n",
          "table removed: MATH, 1,598 bytes\n", "weight class: 400 → 700\n"})
        EXPECT_NE(result.out.find(expected), std::string::npos) << expected << "\n" << result.out;

    const auto json = info({"--json", "--diff", dejavu, bold});
    EXPECT_EQ(json.exitCode, 1);
    const QJsonObject d = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_FALSE(d["same"].toBool());
    EXPECT_EQ(d["old"].toObject()["path"].toString().toStdString(), dejavu);
    EXPECT_EQ(d["numbers"].toObject()["weightClass"].toObject()["new"].toInt(), 700);
    const QJsonObject added = d["characters"].toObject()["added"].toArray()[0].toObject();
    EXPECT_EQ(added["first"].toInt(), 0x1D5D4);
    // Unlike the text, JSON gives the last name in full, so a reader of it need not put the shared
    // words back.
    EXPECT_EQ(added["lastName"].toString(), "MATHEMATICAL SANS-SERIF BOLD SMALL Z");
    EXPECT_EQ(d["tables"].toArray().size(), 18); // MATH removed, 17 changed

    // The options go before, between or after the two files, as with any
    // other FILE; "--" lets a file's name begin with "-".
    for (const std::vector<std::string> &arguments : std::vector<std::vector<std::string>>{
             {"--diff", "--json", dejavu, bold},
             {"--diff", dejavu, bold, "--json"},
             {"--diff", "--face", "0", "--json", dejavu, bold},
             {dejavu, "--json", "--diff", bold},
             {"--json", "--diff", "--", dejavu, bold}}) {
        // --diff is a switch here, and the two fonts are ordinary operands: in one of these cases
        // a font stands before it. The order of the two alone says which is the old one.
        const auto again = info(arguments);
        EXPECT_EQ(again.exitCode, 1) << again.err;
        // The whole output must be the same as in the first run, so neither the place of the
        // options nor an explicit --face 0 may change it.
        EXPECT_EQ(again.out, json.out) << arguments[0] << " " << arguments[1];
    }
}

// With --diff, status 1 already means that the fonts differ, so a file that cannot be read gives
// 2, where a run without --diff gives 1.
TEST_F(TypeglassInfo, DiffTroubleIsStatusTwo)
{
    test::WriteFile(folder.file("text.ttf"), test::BytesOf("not a font at all"));
    const std::string missing = folder.file("missing.ttf");
    struct Trouble {
        std::vector<std::string> arguments;
        std::string err;
    };
    for (const Trouble &t : std::vector<Trouble>{
             {{"--diff", missing, dejavu}, "typeglass-info: " + missing + ": No such file or directory\n"},
             {{"--diff", dejavu, folder.file("text.ttf")}, "typeglass-info: " + folder.file("text.ttf") + ": not a font file\n"},
             {{"--diff", dejavu, folder.path()}, "typeglass-info: " + folder.path() + ": not a regular file\n"},
             {{"--face", "3", "--diff", dejavu, dejavu}, "typeglass-info: " + dejavu + ": no face 3 in the file: it holds 1\n"},
         }) {
        const auto result = info(t.arguments);
        EXPECT_EQ(result.exitCode, 2) << t.err;
        EXPECT_EQ(result.err, t.err);
        // Nothing is printed about the font that could be read when the other could not, whichever
        // of the two comes first.
        EXPECT_EQ(result.out, "");
    }
    // Bad usage is status 2 as well.
    EXPECT_EQ(info({"--diff", dejavu}).exitCode, 2);
    // --diff takes exactly two files: a third is refused just as a missing second is, not left out
    // of the comparison.
    EXPECT_EQ(info({"--diff", dejavu, dejavu, dejavu}).exitCode, 2);
}

} // namespace
} // namespace typeglass
