#include "cli/fieldescape.h"
#include "tests/support/craftedfonts.h"
#include "tests/support/fontconfigsandbox.h"
#include "tests/support/process.h"
#include "tests/support/sfntbuilder.h"

#include "fontfiles/namestring.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

namespace typeglass {
namespace {

using test::RunProcess;

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class TypeglassList : public testing::Test {
protected:
    void SetUp() override
    {
        dejavu = test::SystemFont("dejavu/DejaVuSans.ttf");
        if (dejavu.empty())
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
        sandbox.install(dejavu, "DejaVuSans.ttf");
    }

    test::ProcessResult list(const std::vector<std::string> &arguments, const std::string &cwd = {})
    {
        std::vector<std::string> argv = {TYPEGLASS_LIST};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return RunProcess(argv, cwd);
    }

    test::FontconfigSandbox sandbox; // FONTCONFIG_FILE for the program run
    test::TempDir folder;
    std::string dejavu;
};

TEST_F(TypeglassList, ListsTheCatalogueWithNamesAndStates)
{
    test::WriteFile(folder.file("DejaVuSans.ttf"), test::ReadFile(dejavu));
    test::WriteFile(folder.file("Mine.TTF"), test::FontWithNames(test::MacRomanNames("My Font")));
    test::WriteFile(folder.file("controls.ttf"),
                    test::FontWithNames({{2, 0, 0, 4, test::BytesOf("Back\\slash\tTab\nNew\x01One\x85")}}));
    test::WriteFile(folder.file("tab\tand\nnewline.ttf"), test::FontWithNames(test::MacRomanNames("Odd")));
    test::WriteFile(folder.file("bad\xFF.ttf"), test::FontWithNames(test::MacRomanNames("Bytes")));
    test::WriteFile(folder.file("broken.ttf"), test::BytesOf("not a font at all"));
    test::WriteFile(folder.file("readme.txt"), {});
    ASSERT_EQ(mkdir(folder.file("folder.ttf").c_str(), 0755), 0);

    const auto result = list({folder.path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string dir = folder.path() + "/";
    const std::vector<std::string> expected = {
        dir + "bad\\xFF.ttf\tBytes\tnot installed",
        dir + "broken.ttf\t\tnot installed",
        dir + "controls.ttf\tBack\\\\slash\\tTab\\nNew\\x01One\\xC2\\x85\tnot installed",
        dir + "DejaVuSans.ttf\tDejaVu Sans\tinstalled",
        dir + "folder.ttf\t\tnot installed",
        dir + "Mine.TTF\tMy Font\tnot installed",
        dir + "tab\\tand\\nnewline.ttf\tOdd\tnot installed",
    };
    EXPECT_EQ(Lines(result.out), expected);
}

// Each face of a collection of several is a line of its own, told apart from
// a file by '#' and its index after the extension; its installed state is
// that of its own name.
TEST_F(TypeglassList, ListsEachFaceOfACollection)
{
    const std::string bold = test::SystemFont("dejavu/DejaVuSans-Bold.ttf");
    if (bold.empty())
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    const test::Bytes crafted = test::FontWithNames(test::MacRomanNames("Crafted Face"));
    const test::Bytes pair = test::BuildCollection({test::ReadFile(bold), crafted});
    sandbox.install(pair, "Pair.ttc");
    test::WriteFile(folder.file("Pair.ttc"), pair);
    std::vector<test::Bytes> three;
    for (const char *name : {"Zero", "One", "Two"})
        three.push_back(test::FontWithNames(test::MacRomanNames(name)));
    test::WriteFile(folder.file("three.OTC"), test::BuildCollection(three));
    test::WriteFile(folder.file("one.ttc"), test::BuildCollection({test::FontWithNames(test::MacRomanNames("Alone"))}));
    test::WriteFile(folder.file("broken.ttc"), test::BytesOf("not a font at all"));
    test::WriteFile(folder.file("plain.otf"), test::FontWithNames(test::MacRomanNames("Plain")));
    test::WriteFile(folder.file("x.ttc#1.ttf"), test::FontWithNames(test::MacRomanNames("Hash")));

    const auto result = list({folder.path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string dir = folder.path() + "/";
    const std::vector<std::string> expected = {
        dir + "broken.ttc		not installed",
        dir + "one.ttc	Alone	not installed",
        dir + "Pair.ttc#0	DejaVu Sans Bold	installed",
        dir + "Pair.ttc#1	Crafted Face	not installed",
        dir + "plain.otf	Plain	not installed",
        dir + "three.OTC#0	Zero	not installed",
        dir + "three.OTC#1	One	not installed",
        dir + "three.OTC#2	Two	not installed",
        dir + "x.ttc#1.ttf	Hash	not installed",
    };
    EXPECT_EQ(Lines(result.out), expected);
}

// A font turned off for the user, as the program's own file in the user's
// fontconfig folder names it: fontconfig lists it no longer, and its STATE
// says so, whether the folder is named or is the current directory.
TEST_F(TypeglassList, AFontTurnedOffIsSaidToBe)
{
    const std::string installed = sandbox.fontDir() + "/DejaVuSans.ttf";
    const std::string confD = sandbox.configHome() + "/fontconfig/conf.d";
    std::filesystem::create_directories(confD);
    test::WriteFile(confD + "/50-typeglass-turned-off.conf",
                    test::BytesOf("<?xml version=\"1.0\"?>\n<fontconfig>\n  <selectfont>\n    <rejectfont>\n      <glob>"
                                  + installed + "</glob>\n    </rejectfont>\n  </selectfont>\n</fontconfig>\n"));
    const auto named = list({sandbox.fontDir()});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(Lines(named.out), std::vector<std::string>{installed + "\tDejaVu Sans\tturned off"});
    const auto here = list({}, sandbox.fontDir());
    EXPECT_EQ(Lines(here.out), std::vector<std::string>{"DejaVuSans.ttf\tDejaVu Sans\tturned off"});
}

// Entries that name another table of the one face held, whose version
// reads like an sfnt version, are no faces of their own.
TEST_F(TypeglassList, ACollectionClaimingEveryFaceListsTheOneItHolds)
{
    test::WriteFile(folder.file("claims.ttc"), test::ClaimsEveryFaceHoldsOne(test::ReadFile(dejavu)));
    const auto result = list({folder.path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Lines(result.out), std::vector<std::string>{folder.path() + "/claims.ttc\tDejaVu Sans\tinstalled"});
}

TEST_F(TypeglassList, WithoutArgumentsListsTheCurrentDirectoryByBareNames)
{
    test::WriteFile(folder.file("DejaVuSans.ttf"), test::ReadFile(dejavu));
    const auto result = list({}, folder.path());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(Lines(result.out), std::vector<std::string>{"DejaVuSans.ttf\tDejaVu Sans\tinstalled"});
}

TEST_F(TypeglassList, AnUnreadableDirectoryIsReportedAndTheOthersListed)
{
    test::WriteFile(folder.file("a.ttf"), test::FontWithNames(test::MacRomanNames("A")));
    test::WriteFile(folder.file("plain-file"), {});
    const auto result = list({folder.file("missing"), folder.path(), folder.file("plain-file"), ""});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(Lines(result.out), std::vector<std::string>{folder.path() + "/a.ttf\tA\tnot installed"});
    const auto errors = Lines(result.err);
    ASSERT_EQ(errors.size(), 3u) << result.err;
    EXPECT_EQ(errors[0], "typeglass-list: " + folder.file("missing") + ": No such file or directory");
    EXPECT_EQ(errors[1], "typeglass-list: " + folder.file("plain-file") + ": Not a directory");
    EXPECT_EQ(errors[2], "typeglass-list: : No such file or directory");
}

TEST_F(TypeglassList, OptionsAndUsage)
{
    const auto help = list({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: typeglass-list", 0), 0u);
    EXPECT_EQ(list({"-h"}).out, help.out);

    const auto version = list({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("typeglass-list ") + TYPEGLASS_VERSION + "\n");

    const auto unknown = list({"--frobnicate"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("Usage: typeglass-list"), std::string::npos);

    // After "--" a name that starts with '-' is a directory.
    ASSERT_EQ(mkdir(folder.file("-dashed").c_str(), 0755), 0);
    test::WriteFile(folder.file("-dashed/x.ttf"), {});
    const auto dashed = list({"--", "-dashed"}, folder.path());
    EXPECT_EQ(dashed.exitCode, 0) << dashed.err;
    EXPECT_EQ(Lines(dashed.out), std::vector<std::string>{"-dashed/x.ttf\t\tnot installed"});
}

// fc-list's faces of `pattern` among the files the list takes (.ttf, .otf,
// .ttc, .otc, in any case), no named instance, as "FILE#INDEX", each once,
// sorted; of the files in `under` alone when it is given.
std::vector<std::string> FcListed(const std::string &pattern, const std::string &under = {})
{
    const test::ProcessResult listed = RunProcess({"fc-list", pattern, "--format", "%{file}#%{index}\n"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    std::set<std::string> faces;
    for (const std::string &line : Lines(listed.out)) {
        const std::size_t hash = line.rfind('#');
        std::string extension = std::filesystem::path(line.substr(0, hash)).extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
        const bool taken = extension == ".ttf" || extension == ".otf" || extension == ".ttc" || extension == ".otc";
        if (hash == std::string::npos || !taken || std::stoul(line.substr(hash + 1)) >> 16 != 0 || !line.starts_with(under))
            continue;
        faces.insert(line);
    }
    return {faces.begin(), faces.end()};
}

// The faces of typeglass-list's lines as "FILE#INDEX", sorted: a file's own
// FILE is its face 0.
std::vector<std::string> ListedFaces(const std::string &out)
{
    std::vector<std::string> faces;
    for (const std::string &line : Lines(out)) {
        const std::string file = line.substr(0, line.find('\t'));
        const std::size_t hash = file.rfind('#');
        const bool face = hash != std::string::npos && hash + 1 < file.size()
            && std::all_of(file.begin() + long(hash) + 1, file.end(), [](unsigned char c) { return std::isdigit(c); });
        faces.push_back(face ? file : file + "#0");
    }
    std::sort(faces.begin(), faces.end());
    return faces;
}

// --installed and --lang against fontconfig's own listing of a sandbox of
// real fonts: Arabic, a collection, a variable font with named instances,
// colour bitmaps, PostScript outlines in the second font folder.
class TypeglassListLanguages : public TypeglassList {
protected:
    void SetUp() override
    {
        TypeglassList::SetUp();
        if (IsSkipped())
            return;
        const std::vector<std::pair<std::string, std::string>> fonts = {
            {test::SystemFont("noto/NotoSansArabic-Regular.ttf"), "NotoSansArabic-Regular.ttf"},
            {test::SystemFont("wqy/wqy-microhei.ttc"), "wqy-microhei.ttc"},
            {test::SystemFont("inter-vf/Inter-roman.var.ttf"), "Inter-roman.var.ttf"},
            {test::SystemFont("noto/NotoColorEmoji.ttf"), "NotoColorEmoji.ttf"},
        };
        for (const auto &[path, name] : fonts) {
            if (path.empty() || !std::filesystem::exists(path))
                GTEST_SKIP() << path << " is needed: fonts-noto-core, fonts-wqy-microhei, fonts-inter-variable, fonts-noto-color-emoji";
            sandbox.install(path, name);
        }
        const std::string cantarell = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";
        if (!std::filesystem::exists(cantarell))
            GTEST_SKIP() << "fonts-cantarell is needed";
        std::filesystem::copy_file(cantarell, sandbox.systemDir() + "/Cantarell-Regular.otf");
    }
};

TEST_F(TypeglassListLanguages, InstalledListsWhatFcListLists)
{
    const auto installed = list({"--installed"});
    EXPECT_EQ(installed.exitCode, 0) << installed.err;
    EXPECT_EQ(ListedFaces(installed.out), FcListed(":outline=true"));
    EXPECT_NE(installed.out.find(sandbox.fontDir() + "/wqy-microhei.ttc#1\t"), std::string::npos) << installed.out;
    EXPECT_NE(installed.out.find(sandbox.fontDir() + "/DejaVuSans.ttf\tDejaVu Sans\tinstalled\n"), std::string::npos);
}

// --lang as fc-list :lang= judges it, on a folder (each face read from its
// bytes) and on the installed faces (fontconfig's languages), alone and
// with --covers.
TEST_F(TypeglassListLanguages, LangListsWhatFcListLists)
{
    const std::string folder = sandbox.fontDir();
    for (const std::string language : {"ar", "zh-cn", "zh", "en", "und-zsye"}) {
        SCOPED_TRACE(language);
        const std::vector<std::string> expected = FcListed(":outline=true:lang=" + language);
        const auto installed = list({"--installed", "--lang", language});
        EXPECT_EQ(installed.exitCode, 0) << installed.err;
        EXPECT_EQ(ListedFaces(installed.out), expected);
        const auto inFolder = list({"--lang", language, folder});
        EXPECT_EQ(inFolder.exitCode, 0) << inFolder.err;
        // A folder lists its faces without outlines too (colour bitmaps).
        EXPECT_EQ(ListedFaces(inFolder.out), FcListed(":lang=" + language, folder + "/"));
    }
    EXPECT_FALSE(FcListed(":outline=true:lang=ar").empty());

    // Arabic that maps BEH and Latin A: fontconfig's charset is the map.
    const std::vector<std::string> both = FcListed(":outline=true:lang=ar:charset=628 41");
    EXPECT_EQ(ListedFaces(list({"--installed", "--lang", "ar", "--covers", "\xD8\xA8" "A"}).out), both);
    EXPECT_EQ(ListedFaces(list({"--covers", "\xD8\xA8" "A", "--lang", "ar", folder}).out), FcListed(":lang=ar:charset=628 41", folder + "/"));
    EXPECT_EQ(ListedFaces(list({"--installed", "--covers", "\xD8\xA8"}).out), FcListed(":outline=true:charset=628"));
}

TEST_F(TypeglassListLanguages, BadUsageOfTheNewOptions)
{
    for (const std::vector<std::string> &arguments : std::vector<std::vector<std::string>>{
             {"--lang", ""}, {"--lang"}, {"--installed", "."}, {"--installed", "-r"}}) {
        const auto result = list(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.front();
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("Usage: typeglass-list"), std::string::npos) << result.err;
    }
}

// Whether FreeType maps every character of `text` in face `face` of `path`;
// a file it cannot load maps none.
bool FreeTypeMapsEvery(FT_Library library, const std::string &path, long face, const std::u32string &text)
{
    FT_Face loaded = nullptr;
    if (FT_New_Face(library, path.c_str(), face, &loaded) != 0)
        return false;
    bool every = FT_Select_Charmap(loaded, FT_ENCODING_UNICODE) == 0;
    for (const char32_t c : text)
        every = every && FT_Get_Char_Index(loaded, FT_ULong(c)) != 0;
    FT_Done_Face(loaded);
    return every;
}

// --covers keeps the lines of the faces whose character map has every
// character of TEXT, as FreeType reads the map, in catalogue order.
TEST_F(TypeglassList, CoversListsTheFacesThatMapEveryCharacter)
{
    int copied = 0;
    for (const char *font : {"truetype/dejavu/DejaVuSans.ttf", "truetype/liberation2/LiberationSerif-Regular.ttf",
                             "truetype/noto/NotoSansArabic-Regular.ttf", "truetype/noto/NotoColorEmoji.ttf",
                             "truetype/wqy/wqy-microhei.ttc", "opentype/cantarell/Cantarell-Bold.otf"}) {
        const std::filesystem::path path = std::filesystem::path("/usr/share/fonts") / font;
        if (!std::filesystem::exists(path))
            continue;
        test::WriteFile(folder.file(path.filename().string()), test::ReadFile(path.string()));
        ++copied;
    }
    if (copied < 2)
        GTEST_SKIP() << "the tests' font packages are not installed";
    test::WriteFile(folder.file("words.ttf"), test::BytesOf("no font"));
    const std::vector<std::string> all = Lines(list({folder.path()}).out);
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const std::u32string &text : {std::u32string(U"Zażółć gęślą"), std::u32string(U"سلام"), std::u32string(U"中文字"),
                                       std::u32string(U"😀"), std::u32string(U" "), std::u32string(U"Ω≈ç√")}) {
        std::string utf8;
        for (const char32_t c : text)
            AppendUtf8(utf8, c);
        std::vector<std::string> expected;
        for (const std::string &line : all) {
            const std::string file = line.substr(0, line.find('\t'));
            const std::size_t hash = file.rfind('#');
            const bool face = hash != std::string::npos && file.find(".tt", hash) == std::string::npos && file.find(".ot", hash) == std::string::npos;
            if (FreeTypeMapsEvery(library, face ? file.substr(0, hash) : file, face ? std::stol(file.substr(hash + 1)) : 0, text))
                expected.push_back(line);
        }
        const auto result = list({"--covers", utf8, "--", folder.path()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(Lines(result.out), expected) << utf8;
    }
    FT_Done_FreeType(library);

    // Every file is read for the text, however many folders are listed, and
    // with -r the folders below too.
    const std::vector<std::string> covering = Lines(list({"--covers", "A", folder.path()}).out);
    const auto twice = list({"--covers", "A", folder.path(), folder.path()});
    EXPECT_EQ(Lines(twice.out).size(), 2 * covering.size());
    std::filesystem::create_directory(folder.file("below"));
    test::WriteFile(folder.file("below/words.ttf"), test::BytesOf("no font"));
    std::vector<std::string> tree = covering;
    const std::string sans = folder.file("DejaVuSans.ttf");
    const auto sansLine = std::ranges::find_if(covering, [&sans](const std::string &line) { return line.starts_with(sans + '\t'); });
    if (sansLine != covering.end()) {
        test::WriteFile(folder.file("below/sans.ttf"), test::ReadFile(sans));
        tree.push_back(folder.file("below/sans.ttf") + sansLine->substr(sans.size()));
    }
    EXPECT_EQ(Lines(list({"-r", "--covers", "A", folder.path()}).out), tree);
    const auto missing = list({"--covers"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(Lines(missing.err).at(0), "typeglass-list: option '--covers' needs TEXT");
    const auto notUtf8 = list({"--covers", "caf\xE9", folder.path()});
    EXPECT_EQ(notUtf8.exitCode, 2);
    EXPECT_EQ(notUtf8.out, "");
    EXPECT_EQ(Lines(notUtf8.err).at(0), "typeglass-list: the TEXT of '--covers' is not UTF-8");
}

TEST(FieldEscape, EscapesWhatWouldSplitALineOrActOnTheTerminal)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain Ünïcödé 中 😀", "plain Ünïcödé 中 😀"},
        {"back\\slash\ttab\nnewline", "back\\\\slash\\ttab\\nnewline"},
        {"\x01\x1B[31m\x7F", "\\x01\\x1B[31m\\x7F"},
        {"next\u0085line", "next\\xC2\\x85line"},
        {"line\u2028para\u2029", "line\\xE2\\x80\\xA8para\\xE2\\x80\\xA9"},
        {"\u200E\u200F", "\\xE2\\x80\\x8E\\xE2\\x80\\x8F"},
        {"a\u202Ab\u202Ec", "a\\xE2\\x80\\xAAb\\xE2\\x80\\xAEc"},
        {"\u2066\u2069\u061C", "\\xE2\\x81\\xA6\\xE2\\x81\\xA9\\xD8\\x9C"},
        {"\u200B\u200C\u200D", "\\xE2\\x80\\x8B\\xE2\\x80\\x8C\\xE2\\x80\\x8D"}, // invisible
        {"\u2060\u2064\uFEFF", "\\xE2\\x81\\xA0\\xE2\\x81\\xA4\\xEF\\xBB\\xBF"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\u2027\u202F\u2065\u200A\uFEFC", "\u2027\u202F\u2065\u200A\uFEFC"}, // neighbours that only show
        {"bad\xFF\xC3", "bad\\xFF\\xC3"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"}, // a surrogate in UTF-8
    };
    for (const auto &[field, escaped] : cases)
        EXPECT_EQ(EscapedField(field), escaped) << field;
}

TEST_F(TypeglassList, NamesAndFoldersInMessagesAreEscaped)
{
    test::WriteFile(folder.file("rtl.ttf"), test::FontWithNames({{3, 1, 0x409, 4, test::Utf16BE(u"abc\u202Eexe.ttf\u2028")}}));
    const std::string odd = folder.file("gone\u202E\n%s");
    const auto result = list({folder.path(), odd});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(Lines(result.out), std::vector<std::string>{folder.path() + "/rtl.ttf\tabc\\xE2\\x80\\xAEexe.ttf\\xE2\\x80\\xA8\tnot installed"});
    EXPECT_EQ(result.err, "typeglass-list: " + folder.path() + "/gone\\xE2\\x80\\xAE\\n%s: No such file or directory\n");

    const auto option = list({"-\u202E"});
    EXPECT_EQ(option.exitCode, 2);
    EXPECT_EQ(Lines(option.err).at(0), "typeglass-list: unknown option '-\\xE2\\x80\\xAE'");
}

// A disk that is full takes nothing: the program must not say it succeeded.
TEST_F(TypeglassList, OutputThatCannotBeWrittenFailsTheRun)
{
    for (int i = 0; i < 2000; ++i) // well past one buffer of output
        test::WriteFile(folder.file(std::to_string(i) + ".ttf"), {});
    const std::vector<std::vector<std::string>> runs = {{folder.path()}, {"--help"}, {"--version"}};
    for (const auto &arguments : runs) {
        std::vector<std::string> argv = {TYPEGLASS_LIST};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const auto result = RunProcess(argv, {}, {}, "/dev/full");
        EXPECT_EQ(result.exitCode, 1) << arguments[0];
        EXPECT_EQ(result.err, "typeglass-list: cannot write the output: No space left on device\n") << arguments[0];
    }
}

TEST_F(TypeglassList, SaysWhenTheCatalogueWasCut)
{
    // The faces of a collection count as fonts: 16378 files and three faces
    // are one too many.
    for (int i = 0; i < 16378; ++i)
        test::WriteFile(folder.file(std::to_string(i) + ".ttf"), {});
    const test::Bytes face = test::FontWithNames(test::MacRomanNames("Face"));
    test::WriteFile(folder.file("faces.ttc"), test::BuildCollection({face, face, face}));
    const auto result = list({folder.path()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(Lines(result.out).size(), 16380u);
    EXPECT_EQ(result.err, "typeglass-list: " + folder.path()
                              + ": more than 16380 fonts; only the first 16380 are listed\n");
}

// A collection lists the faces it holds, at most 256, and says how many it
// left out; one that only claims faces, and one whose header claims billions,
// is one line, as a file that is no font is; DejaVu Sans beside them keeps
// its line.
TEST_F(TypeglassList, ACollectionCannotCrowdOutTheFolder)
{
    const test::Bytes face = test::FontWithNames(test::MacRomanNames("Face"));
    test::Bytes header(744); // 4,294,967,295 faces declared, all of the file their entries
    test::PutU32(header, 0, 0x74746366);
    test::PutU32(header, 8, 0xFFFFFFFF);
    test::WriteFile(folder.file("hostile.ttc"), test::FacesSharingOneFont(face));
    test::WriteFile(folder.file("header.ttc"), header);
    test::WriteFile(folder.file("big.ttc"), test::DirectoriesSharingOneFont(face, 300));
    test::WriteFile(folder.file("DejaVuSans.ttf"), test::ReadFile(dejavu));

    const auto result = list({folder.path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string dir = folder.path() + "/";
    std::vector<std::string> expected;
    for (int index = 0; index < 256; ++index)
        expected.push_back(dir + "big.ttc#" + std::to_string(index) + "\tFace\tnot installed");
    expected.push_back(dir + "DejaVuSans.ttf\tDejaVu Sans\tinstalled");
    expected.push_back(dir + "header.ttc\t\tnot installed");
    expected.push_back(dir + "hostile.ttc\tFace\tnot installed"); // face 0's name, as the name reader finds it
    EXPECT_EQ(Lines(result.out), expected);
    EXPECT_EQ(result.err, "typeglass-list: " + dir + "big.ttc: the collection holds 300 faces; only the first 256 are listed, 44 left out\n");
}

// A tree of folders: fonts at the top and below, a hidden folder, a link
// back to the top and one to a folder listed already, and a folder that
// holds only folders.
class TypeglassListTree : public TypeglassList {
protected:
    void SetUp() override
    {
        TypeglassList::SetUp();
        for (const char *sub : {"a", "Sub/deeper", ".hidden", "empty", "nest/inner"})
            std::filesystem::create_directories(folder.file(sub));
        for (const auto &[file, name] : std::vector<std::pair<std::string, std::string>>{
                 {"b.ttf", "B"}, {"a/x.ttf", "X"}, {"Sub/c.ttf", "C"}, {"Sub/deeper/d.otf", "D"},
                 {".hidden/h.ttf", "H"}, {"nest/inner/i.ttf", "I"}})
            test::WriteFile(folder.file(file), test::FontWithNames(test::MacRomanNames(name)));
        std::filesystem::create_directory_symlink(".", folder.file("loop"));
        std::filesystem::create_directory_symlink("Sub", folder.file("z-link"));
    }
};

// With -r each folder's fonts come before its subfolders', subfolders in
// name order, each FILE the path below DIR joined to DIR; a folder is
// listed once however links lead to it. Without -r a DIR of folders alone
// lists nothing and says -r would list their fonts.
TEST_F(TypeglassListTree, RecursiveListing)
{
    const std::string top = folder.path();
    const auto line = [](const std::string &file, const char *name) { return file + "\t" + name + "\tnot installed"; };
    const struct {
        const char *what;
        std::vector<std::string> arguments;
        std::string cwd;
        std::vector<std::string> lines;
        std::string err;
        int exitCode = 0;
    } cases[] = {
        {"the tree of DIR",
         {"-r", top},
         {},
         {line(top + "/b.ttf", "B"), line(top + "/a/x.ttf", "X"), line(top + "/nest/inner/i.ttf", "I"),
          line(top + "/Sub/c.ttf", "C"), line(top + "/Sub/deeper/d.otf", "D")},
         ""},
        {"the tree of the current directory",
         {"--recursive"},
         top,
         {line("b.ttf", "B"), line("a/x.ttf", "X"), line("nest/inner/i.ttf", "I"), line("Sub/c.ttf", "C"),
          line("Sub/deeper/d.otf", "D")},
         ""},
        {"a subfolder's tree, DIR ending in '/'",
         {"-r", top + "/Sub/"},
         {},
         {line(top + "/Sub/c.ttf", "C"), line(top + "/Sub/deeper/d.otf", "D")},
         ""},
        {"a folder of folders without -r", {top + "/nest"}, {}, {},
         "typeglass-list: " + top + "/nest: no font files here, but its subfolders hold some: -r lists them\n"},
        {"an empty folder without -r", {top + "/empty"}, {}, {}, ""},
        {"a missing DIR with -r", {"-r", top + "/missing"}, {}, {},
         "typeglass-list: " + top + "/missing: No such file or directory\n", 1},
    };
    for (const auto &c : cases) {
        const auto result = list(c.arguments, c.cwd);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.what;
        EXPECT_EQ(Lines(result.out), c.lines) << c.what;
        EXPECT_EQ(result.err, c.err) << c.what;
    }
}

// A folder of the tree that cannot be read is said, the rest listed, and
// the run fails. Root reads every folder, so as root the program runs as
// nobody.
TEST_F(TypeglassListTree, AFolderThatCannotBeReadIsSaidAndTheRestListed)
{
    ASSERT_EQ(::chmod(folder.file("Sub").c_str(), 0), 0);
    std::vector<std::string> argv;
    if (::geteuid() == 0) {
        if (::access("/usr/bin/setpriv", X_OK) != 0)
            GTEST_SKIP() << "setpriv is not installed";
        argv = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
        const std::filesystem::path sandboxRoot = std::filesystem::path(sandbox.configFile()).parent_path();
        for (const std::string &path : {sandboxRoot.string(), sandbox.fontDir(), folder.path()})
            ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
        // fontconfig says so on standard error when it has no cache it may write.
        std::filesystem::create_directories(sandboxRoot / "cache");
        ASSERT_EQ(::chmod((sandboxRoot / "cache").c_str(), 0777), 0);
    }
    argv.insert(argv.end(), {TYPEGLASS_LIST, "-r", folder.path()});
    const auto result = RunProcess(argv);
    ::chmod(folder.file("Sub").c_str(), 0755);
    EXPECT_EQ(result.exitCode, 1);
    const std::string top = folder.path();
    // The link to the folder leads to the folder that could not be read.
    EXPECT_EQ(Lines(result.out), (std::vector<std::string>{top + "/b.ttf\tB\tnot installed", top + "/a/x.ttf\tX\tnot installed",
                                                           top + "/nest/inner/i.ttf\tI\tnot installed"}));
    EXPECT_EQ(result.err, "typeglass-list: " + top + "/Sub: Permission denied\n");
}

} // namespace
} // namespace typeglass
