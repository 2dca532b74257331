// Every installed face and the languages of a face, held against fontconfig's
// own programs over a sandbox of real Debian fonts: fc-list for the installed
// faces and their languages, fc-query for a face read from its bytes.
#include "platform/fontconfiglanguages.h"
#include "platform/fontconfigprofile.h"
#include "platform/userfontinstaller.h"

#include "tests/support/fontconfigsandbox.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace typeglass {

namespace {

using FaceKey = std::pair<std::string, std::uint32_t>; // file, face

std::vector<std::string> Split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    return parts;
}

std::vector<std::string> SortedTags(const std::string &joined)
{
    std::vector<std::string> tags = Split(joined, '|');
    std::erase(tags, std::string());
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    return tags;
}

// Written here as a reader of fc-list would: the extension's letters in any case.
bool HasFontExtension(const std::string &file)
{
    std::string extension = std::filesystem::path(file).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == ".ttf" || extension == ".otf" || extension == ".ttc" || extension == ".otc";
}

// fc-list's faces for `pattern`, as "file#index#lang" lines: the faces of
// font files with outlines, no named instance, each with the languages of
// every line fontconfig gives it.
std::map<FaceKey, std::vector<std::string>> FcListFaces(const std::string &pattern)
{
    const test::ProcessResult listed = test::RunProcess({"fc-list", pattern, "--format", "%{file}#%{index}#%{lang}\n"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    std::map<FaceKey, std::vector<std::string>> faces;
    for (const std::string &line : Split(listed.out, '\n')) {
        const std::vector<std::string> fields = Split(line, '#');
        if (fields.size() < 2 || !HasFontExtension(fields[0]))
            continue;
        const unsigned long index = std::stoul(fields[1]);
        if (index >> 16 != 0)
            continue;
        std::vector<std::string> &languages = faces[{fields[0], std::uint32_t(index)}];
        const std::vector<std::string> more = SortedTags(fields.size() > 2 ? fields[2] : "");
        std::vector<std::string> both;
        std::set_union(languages.begin(), languages.end(), more.begin(), more.end(), std::back_inserter(both));
        languages = both;
    }
    return faces;
}

// fc-query's languages of face `face` of `file`.
std::vector<std::string> FcQueryLanguages(const std::string &file, std::uint32_t face)
{
    const test::ProcessResult queried = test::RunProcess(
        {"fc-query", "--index", std::to_string(face), "--format", "%{index}#%{lang}\n", file});
    EXPECT_EQ(queried.exitCode, 0) << queried.err;
    for (const std::string &line : Split(queried.out, '\n')) {
        const std::vector<std::string> fields = Split(line, '#');
        if (fields.size() == 2 && fields[0] == std::to_string(face))
            return SortedTags(fields[1]);
    }
    return {};
}

struct RealFont {
    std::string path;
    std::string name;   // its name in the sandbox
    bool system = false; // in the sandbox's second font folder
};

// Real Debian fonts of every kind the list meets: TrueType, OpenType with
// PostScript outlines, a collection, a variable font with named instances,
// colour bitmaps without outlines, Arabic; a file whose extension is in
// capitals, and one of a name the list does not take.
class InstalledFacesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<RealFont> fonts = {
            {test::SystemFont("dejavu/DejaVuSans.ttf"), "DejaVuSans.ttf"},
            {test::SystemFont("dejavu/DejaVuSans.ttf"), "Capitals.TTF", true},
            {test::SystemFont("dejavu/DejaVuSans-Bold.ttf"), "DejaVuSans-Bold.ttf.old"},
            {test::SystemFont("wqy/wqy-microhei.ttc"), "wqy-microhei.ttc", true},
            {test::SystemFont("inter-vf/Inter-roman.var.ttf"), "Inter-roman.var.ttf"},
            {test::SystemFont("noto/NotoSansArabic-Regular.ttf"), "NotoSansArabic-Regular.ttf"},
            {test::SystemFont("noto/NotoColorEmoji.ttf"), "NotoColorEmoji.ttf"},
            {"/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf", "Cantarell-Regular.otf", true},
        };
        for (const RealFont &font : fonts) {
            if (font.path.empty() || !std::filesystem::exists(font.path))
                GTEST_SKIP() << font.path << " is needed: fonts-dejavu-core, fonts-wqy-microhei, fonts-inter-variable, "
                                             "fonts-noto-core, fonts-noto-color-emoji, fonts-cantarell";
            const std::string path = font.system ? sandbox.systemDir() + "/" + font.name : sandbox.fontDir() + "/" + font.name;
            std::filesystem::copy_file(font.path, path);
            copies.push_back(path);
        }
    }

    std::string Copy(const std::string &name) const
    {
        for (const std::string &path : copies)
            if (std::filesystem::path(path).filename() == name)
                return path;
        return {};
    }

    test::FontconfigSandbox sandbox;
    std::vector<std::string> copies;
};

TEST_F(InstalledFacesTest, EveryInstalledFaceIsAFaceFcListListsWithOutlines)
{
    FontconfigProfile profile;
    const UserFontInstaller installer(profile);
    const std::vector<ListedFace> faces = installer.EveryInstalledFace();

    std::map<FaceKey, std::vector<std::string>> listed;
    for (const ListedFace &face : faces)
        EXPECT_TRUE(listed.emplace(FaceKey{face.file, face.face}, face.languages).second) << face.file << "#" << face.face;
    EXPECT_EQ(listed, FcListFaces(":outline=true"));
    EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end(), [](const ListedFace &a, const ListedFace &b) {
        return std::tie(a.file, a.face) < std::tie(b.file, b.face);
    }));

    // Each kind as it should be, in case fontconfig's own list went wrong.
    const auto has = [&listed](const std::string &file, std::uint32_t face) { return listed.contains({file, face}); };
    EXPECT_TRUE(has(Copy("wqy-microhei.ttc"), 0) && has(Copy("wqy-microhei.ttc"), 1));
    EXPECT_TRUE(has(Copy("Inter-roman.var.ttf"), 0));
    EXPECT_TRUE(has(Copy("Capitals.TTF"), 0));
    EXPECT_TRUE(has(Copy("Cantarell-Regular.otf"), 0));
    EXPECT_FALSE(has(Copy("NotoColorEmoji.ttf"), 0));
    EXPECT_FALSE(has(Copy("DejaVuSans-Bold.ttf.old"), 0));
    EXPECT_EQ(faces.size(), 7u);
}

TEST_F(InstalledFacesTest, LanguagesOfAFaceInMemoryAreFcQuerys)
{
    const FontconfigLanguages languages;
    const std::vector<FaceKey> faces = {{Copy("DejaVuSans.ttf"), 0}, {Copy("wqy-microhei.ttc"), 0},
                                        {Copy("wqy-microhei.ttc"), 1}, {Copy("Inter-roman.var.ttf"), 0},
                                        {Copy("NotoSansArabic-Regular.ttf"), 0}, {Copy("NotoColorEmoji.ttf"), 0},
                                        {Copy("Cantarell-Regular.otf"), 0}};
    for (const auto &[file, face] : faces) {
        const std::vector<std::string> expected = FcQueryLanguages(file, face);
        EXPECT_FALSE(expected.empty()) << file;
        EXPECT_EQ(languages.LanguagesOf(test::ReadFile(file), face), expected) << file << "#" << face;
    }

    // Nothing a face could be: no languages, and no read outside the bytes.
    const test::Bytes dejavu = test::ReadFile(Copy("DejaVuSans.ttf"));
    EXPECT_TRUE(languages.LanguagesOf(test::BytesOf("not a font at all"), 0).empty());
    EXPECT_TRUE(languages.LanguagesOf({}, 0).empty());
    EXPECT_TRUE(languages.LanguagesOf(std::span(dejavu).first(dejavu.size() / 2), 0).empty());
    EXPECT_TRUE(languages.LanguagesOf(dejavu, 1).empty());
    EXPECT_TRUE(languages.LanguagesOf(test::ReadFile(Copy("Inter-roman.var.ttf")), 0x10000).empty());
}

// Tags chosen where the rules could part: a language with and without a
// territory, territories fontconfig has for some faces and not others, the
// letters' case, another spelling, a script's subtag.
TEST_F(InstalledFacesTest, SupportsLanguageAsFcListsLangFindsIt)
{
    FontconfigProfile profile;
    const UserFontInstaller installer(profile);
    const std::vector<ListedFace> faces = installer.EveryInstalledFace();
    for (const std::string language : {"en", "ar", "zh-cn", "zh", "zh-hk", "ZH-TW", "zh_CN", "pt-br", "pt", "sr",
                                       "sr-latn", "ja", "ko", "und-zsye", "und", "ku", "ku-tr", "ku-iq", "az-ir", "ps",
                                       "xx", "vi"}) {
        std::set<FaceKey> expected;
        for (const auto &[face, tags] : FcListFaces(":outline=true:lang=" + language))
            expected.insert(face);
        std::set<FaceKey> supporting;
        for (const ListedFace &face : faces)
            if (SupportsLanguage(face.languages, language))
                supporting.insert({face.file, face.face});
        EXPECT_EQ(supporting, expected) << language;
    }
}

} // namespace
} // namespace typeglass
