// The reader on Debian's real fonts: each full name is one of the names
// fontconfig reports, and no truncation of a font reads out of bounds.
#include "fontfiles/namereader.h"
#include "fontfiles/sfnt.h"

#include "tests/support/process.h"
#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace typeglass {
namespace {

std::vector<std::string> RealFonts()
{
    std::vector<std::string> fonts;
    for (const char *folder : {"dejavu", "liberation2", "noto"}) {
        const std::filesystem::path path = std::filesystem::path("/usr/share/fonts/truetype") / folder;
        std::error_code error;
        for (const auto &entry : std::filesystem::directory_iterator(path, error)) {
            if (entry.path().extension() == ".ttf")
                fonts.push_back(entry.path().string());
        }
    }
    std::sort(fonts.begin(), fonts.end());
    return fonts;
}

// The full names fc-query gives the file: one line per face, values split at commas.
std::set<std::string> FontconfigFullNames(const std::string &file)
{
    const auto result = test::RunProcess({"fc-query", "--format", "%{fullname}\n", file});
    std::set<std::string> names;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream values(line);
        for (std::string value; std::getline(values, value, ',');)
            names.insert(value);
    }
    return names;
}

TEST(RealFonts, FullNamesAgreeWithFontconfig)
{
    const auto fonts = RealFonts();
    if (fonts.empty())
        GTEST_SKIP() << "fonts-dejavu-core, fonts-liberation2 and fonts-noto-core are not installed";
    NameReader reader;
    for (const std::string &font : fonts) {
        reader.ReadFontName(font);
        EXPECT_FALSE(reader.FontName().empty()) << font;
        const auto names = FontconfigFullNames(font);
        EXPECT_TRUE(names.count(reader.FontName())) << font << ": reader " << reader.FontName();
    }
}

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
                         testing::Values("liberation2/LiberationSans-Regular.ttf", "noto/NotoSans-Regular.ttf"));

} // namespace
} // namespace typeglass
