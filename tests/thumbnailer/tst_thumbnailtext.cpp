// Which characters a thumbnail shows of a face: Aa while it maps A or a,
// else the start of the line of its own every view draws it with: its own
// sample text, its emoji, the letters of its script, or the characters of
// the block it has most of.
#include "thumbnailer/thumbnailtext.h"

#include "tests/support/fontconfigsandbox.h"
#include "tests/support/hostilefonts.h"

#include <gtest/gtest.h>

#include <memory>

namespace typeglass {
namespace {

using test::Bytes;

struct TextCase {
    const char *name;
    std::string systemFont; // relative to /usr/share/fonts/truetype; empty for `built`
    std::u16string builtCharacters; // each a glyph of a font built in code
    QString expected;
};

// A font mapping each of `characters` to a box of its own.
Bytes FontOf(const std::u16string &characters)
{
    test::TrueTypeRecipe recipe{u"Built", 1000, {}};
    for (const char16_t character : characters)
        recipe.glyphs.push_back({std::u16string(1, character), 600, {test::Box(50, 0, 550, 700)}});
    return test::MinimalTrueType(recipe);
}

class ThumbnailTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ThumbnailTextTest, ShowsTheFacesOwnLetters)
{
    const TextCase &c = GetParam();
    std::shared_ptr<const FontBytes> bytes;
    if (!c.systemFont.empty()) {
        const std::string path = test::SystemFont(c.systemFont);
        if (path.empty())
            GTEST_SKIP() << c.systemFont << " is not installed";
        bytes = std::make_shared<const FontBytes>(test::ReadFile(path));
    } else {
        bytes = std::make_shared<const FontBytes>(FontOf(c.builtCharacters));
    }
    const FaceLoad load = LoadedFace::FromBytes(bytes, 0, RenderingChoice{});
    ASSERT_TRUE(load.face) << load.error.toStdString();
    EXPECT_EQ(ThumbnailText(*load.face, *load.file), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, ThumbnailTextTest,
    testing::Values(TextCase{"Latin", "dejavu/DejaVuSans.ttf", {}, QStringLiteral("Aa")},
                    // The line's letters are apart: a thumbnail shows them together.
                    TextCase{"Hebrew", "noto/NotoSansHebrew-Regular.ttf", {}, QStringLiteral("\u05D0\u05D1")},
                    TextCase{"Arabic", "noto/NotoKufiArabic-Regular.ttf", {}, QStringLiteral("\u0621\u0627")},
                    TextCase{"OwnSampleText", "noto/NotoLoopedThai-Regular.ttf", {}, QStringLiteral("\u0E01\u0E02")},
                    // Emoji from the smileys on.
                    TextCase{"Emoji", "noto/NotoColorEmoji.ttf", {}, QStringLiteral("\U0001F600\U0001F601")},
                    // The missing small letter shows as its box.
                    TextCase{"CapitalsOnly", {}, u"BAC", QStringLiteral("Aa")},
                    TextCase{"DigitsOnly", {}, u"321", QStringLiteral("12")},
                    TextCase{"NothingVisible", {}, u" \u00A0", QString()}),
    [](const testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace typeglass
