// The reader on Debian's real fonts, TrueType, OpenType with PostScript
// outlines and collections: each face's full name is one of the names
// fontconfig reports for that face, a collection has the faces fontconfig
// finds in it, and no truncation of a font reads out of bounds.
#include "fontfiles/heldfaces.h"
#include "fontfiles/namereader.h"
#include "fontfiles/sfnt.h"

#include "tests/support/process.h"
#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace typeglass {
namespace {

// The font files of one folder of Debian's fonts.
std::vector<std::string> FontsIn(const std::string &folder, const char *extension)
{
    std::vector<std::string> fonts;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == extension)
            fonts.push_back(entry.path().string());
    }
    std::sort(fonts.begin(), fonts.end());
    return fonts;
}

// The full names fc-query gives each face of the file, by face index; the
// values of a face are split at commas. Named instances of a variable font
// (an index with high bits) are not faces of their own.
std::map<std::uint32_t, std::set<std::string>> FontconfigFullNames(const std::string &file)
{
    const auto result = test::RunProcess({"fc-query", "--format", "%{index} %{fullname}\n", file});
    std::map<std::uint32_t, std::set<std::string>> faces;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t space = line.find(' ');
        const std::uint32_t index = std::uint32_t(std::stoul(line.substr(0, space)));
        if (index > 0xFFFF)
            continue;
        std::istringstream values(space == std::string::npos ? std::string() : line.substr(space + 1));
        auto &names = faces[index];
        for (std::string value; std::getline(values, value, ',');)
            names.insert(value);
    }
    return faces;
}

struct Folder {
    const char *path;
    const char *extension;
    const char *package;
};

void PrintTo(const Folder &folder, std::ostream *out)
{
    *out << folder.path;
}

class RealFonts : public testing::TestWithParam<Folder> {};

TEST_P(RealFonts, FullNamesAndFaceCountsAgreeWithFontconfig)
{
    const auto fonts = FontsIn(GetParam().path, GetParam().extension);
    if (fonts.empty())
        GTEST_SKIP() << GetParam().package << " is not installed";
    NameReader reader;
    for (const std::string &font : fonts) {
        const auto expected = FontconfigFullNames(font);
        const HeldFaces held = ReadHeldFaces(font);
        EXPECT_EQ(held.faces.size(), expected.size()) << font;
        for (const std::uint32_t face : held.faces) {
            reader.ReadFontName(font, face);
            EXPECT_FALSE(reader.FontName().empty()) << font << " face " << face;
            const auto names = expected.find(face);
            EXPECT_TRUE(names != expected.end() && names->second.count(reader.FontName()))
                << font << " face " << face << ": reader " << reader.FontName();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Debian, RealFonts,
    testing::Values(Folder{"/usr/share/fonts/truetype/dejavu", ".ttf", "fonts-dejavu-core"},
                    Folder{"/usr/share/fonts/truetype/liberation2", ".ttf", "fonts-liberation2"},
                    Folder{"/usr/share/fonts/truetype/noto", ".ttf", "fonts-noto-core"},
                    Folder{"/usr/share/fonts/opentype/cantarell", ".otf", "fonts-cantarell"},
                    Folder{"/usr/share/texmf/fonts/opentype/public/tex-gyre", ".otf", "fonts-texgyre"},
                    Folder{"/usr/share/fonts/truetype/wqy", ".ttc", "fonts-wqy-microhei"},
                    Folder{"/usr/share/fonts/opentype/noto", ".ttc", "fonts-noto-cjk"}),
    [](const testing::TestParamInfo<Folder> &info) {
        std::string name = info.param.package;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

class Truncated : public testing::TestWithParam<const char *> {};

// The font cut at every length from 0 to the end of its naming table, and
// the naming table cut at every length as a heap block of exactly that size,
// so that ASan sees a read one byte too far.
TEST_P(Truncated, EveryLengthUpToTheNameTableReadsInBounds)
{
    const std::string path = std::string("/usr/share/fonts/truetype/") + GetParam();
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << path << " is not installed";
    const test::Bytes font = test::ReadFile(path);
    const auto name = sfnt::FindTable(ByteReader(font), sfnt::Tag("name"));
    ASSERT_TRUE(name);
    const std::size_t end = std::size_t(name->offset) + name->length;
    NameReader whole;
    MemorySource all(font);
    whole.ReadFontName(all);
    const std::string fullName = whole.FontName();

    NameReader reader;
    for (std::size_t length = 0; length <= end; ++length) {
        MemorySource source(std::span<const std::uint8_t>(font).first(length));
        reader.ReadFontName(source);
        if (length < name->offset) {
            ASSERT_EQ(reader.FontName(), "") << length;
        }
    }
    EXPECT_EQ(reader.FontName(), fullName);
    for (std::size_t length = 0; length <= name->length; ++length) {
        const test::Bytes table(font.begin() + name->offset, font.begin() + name->offset + length);
        ParseNameTable(ByteReader(table));
    }
}

INSTANTIATE_TEST_SUITE_P(RealFonts, Truncated,
                         testing::Values("liberation2/LiberationSans-Regular.ttf", "noto/NotoSans-Regular.ttf",
                                         "../opentype/cantarell/Cantarell-Regular.otf"));

} // namespace
} // namespace typeglass
