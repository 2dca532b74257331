#include "fontfiles/installedfont.h"
#include "fontfiles/namereader.h"
#include "platform/fontconfigprofile.h"

#include "tests/support/fontconfigsandbox.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace typeglass {
namespace {

using test::Bytes;

TEST(FontconfigProfile, FontsInItsFoldersAreInstalled)
{
    const std::string dejavu = test::SystemFont("dejavu/DejaVuSans.ttf");
    if (dejavu.empty())
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    test::FontconfigSandbox sandbox;
    const std::string installed = sandbox.install(dejavu, "DejaVuSans.ttf");
    // A face whose first full-name record is on a platform fontconfig does
    // not read: only the reader's own name finds it.
    const Bytes names = test::BuildNameTable({{4, 0, 0, 4, test::BytesOf("Reader Only Name")},
                                              {3, 1, 0x409, 1, test::Utf16BE(u"Fontconfig Family")},
                                              {3, 1, 0x409, 2, test::Utf16BE(u"Regular")},
                                              {3, 1, 0x409, 4, test::Utf16BE(u"Fontconfig Full Name")}});
    sandbox.install(test::WithTable(test::ReadFile(dejavu), "name", names), "Renamed.ttf");

    FontconfigProfile profile;
    EXPECT_TRUE(IsFontInstalled("DejaVu Sans", profile));
    EXPECT_TRUE(IsFontInstalled("dejavu sans", profile));
    EXPECT_TRUE(IsFontInstalled("Fontconfig Full Name", profile));
    EXPECT_TRUE(IsFontInstalled("Reader Only Name", profile));
    EXPECT_FALSE(IsFontInstalled("DejaVu Serif", profile));
    EXPECT_FALSE(IsFontInstalled("", profile));
    EXPECT_EQ(profile.GetProfileString("FONTS", "DejaVu Sans (TrueType)", "not installed"), installed);
    EXPECT_EQ(profile.GetProfileString("other", "DejaVu Sans (TrueType)", "absent"), "absent");
}

TEST(FontconfigProfile, ReloadSeesANewlyAddedFont)
{
    const std::string liberation = test::SystemFont("liberation2/LiberationSans-Regular.ttf");
    if (liberation.empty())
        GTEST_SKIP() << "fonts-liberation2 is not installed";
    test::FontconfigSandbox sandbox;
    FontconfigProfile profile;
    EXPECT_FALSE(IsFontInstalled("Liberation Sans", profile));
    sandbox.install(liberation, "LiberationSans-Regular.ttf");
    profile.Reload();
    EXPECT_TRUE(IsFontInstalled("Liberation Sans", profile));
}

// On the machine's own configuration: every TrueType file fontconfig lists
// shows as installed under the name the reader gives it.
TEST(FontconfigProfile, EveryInstalledFontShowsAsInstalled)
{
    FontconfigProfile profile;
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8 *>("TrueType"));
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    ASSERT_NE(set, nullptr);
    NameReader reader;
    int checked = 0;
    for (int i = 0; i < set->nfont; ++i) {
        FcChar8 *file = nullptr;
        ASSERT_EQ(FcPatternGetString(set->fonts[i], FC_FILE, 0, &file), FcResultMatch);
        reader.ReadFontName(reinterpret_cast<const char *>(file));
        if (reader.FontName().empty())
            continue; // a collection: the reader reads single fonts only
        ++checked;
        EXPECT_TRUE(IsFontInstalled(reader.FontName(), profile)) << file << ": " << reader.FontName();
    }
    FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (checked == 0)
        GTEST_SKIP() << "no TrueType font is installed";
}

} // namespace
} // namespace typeglass
