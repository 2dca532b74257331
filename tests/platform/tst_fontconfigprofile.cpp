/*
 * Checks that a fontconfig-backed profile finds installed fonts both by the names fontconfig
 * reports and by the name the project's own reader gives a face. Four of the tests first set up a
 * sandbox that hides the machine's fonts, then copy fonts into it, some with a rebuilt naming
 * table, and ask the profile through IsFontInstalled or its own lookups. The profile is created
 * after the sandbox so that it reads the sandbox's folders. Two of these tests add fonts after the
 * profile has answered once, and need Reload or BringUpToDate before it sees them. The last test
 * runs over the fonts of the machine itself.
 */
#include "fontfiles/installedfont.h"
#include "fontfiles/namereader.h"
#include "platform/fontconfigprofile.h"

#include "tests/support/fontconfigsandbox.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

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
    // The same font under other names: with its naming table replaced it no longer answers to
    // "DejaVu Sans", so the lookup of that name below must give the first file's path.
    sandbox.install(test::WithTable(test::ReadFile(dejavu), "name", names), "Renamed.ttf");

    FontconfigProfile profile;
    EXPECT_TRUE(IsFontInstalled("DejaVu Sans", profile));
    // Names match without regard to case.
    EXPECT_TRUE(IsFontInstalled("dejavu sans", profile));
    EXPECT_TRUE(IsFontInstalled("Fontconfig Full Name", profile));
    EXPECT_TRUE(IsFontInstalled("Reader Only Name", profile));
    // Not copied into the sandbox, so finding it would mean that fonts from outside are seen.
    EXPECT_FALSE(IsFontInstalled("DejaVu Serif", profile));
    EXPECT_FALSE(IsFontInstalled("", profile));
    // The key is the full name followed by " (TrueType)" and the value is the font's path; the
    // third argument comes back when nothing matches.
    EXPECT_EQ(profile.GetProfileString("FONTS", "DejaVu Sans (TrueType)", "not installed"), installed);
    // The key that matched above gives the default under another section.
    EXPECT_EQ(profile.GetProfileString("other", "DejaVu Sans (TrueType)", "absent"), "absent");
}

// OpenType with PostScript outlines and each face of a collection: a face
// found only by the reader's own name is found with its face index.
TEST(FontconfigProfile, OpenTypeAndEveryFaceOfACollection)
{
    const std::string dejavu = test::SystemFont("dejavu/DejaVuSans.ttf");
    const std::string bold = test::SystemFont("dejavu/DejaVuSans-Bold.ttf");
    const std::string cantarell = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";
    if (dejavu.empty() || bold.empty() || !std::filesystem::exists(cantarell))
        GTEST_SKIP() << "fonts-dejavu-core and fonts-cantarell are needed";
    test::FontconfigSandbox sandbox;
    const std::string otf = sandbox.install(cantarell, "Cantarell-Regular.otf");
    const Bytes names = test::BuildNameTable({{4, 0, 0, 4, test::BytesOf("Reader Only Face")},
                                              {3, 1, 0x409, 1, test::Utf16BE(u"Fontconfig Family")},
                                              {3, 1, 0x409, 2, test::Utf16BE(u"Regular")},
                                              {3, 1, 0x409, 4, test::Utf16BE(u"Fontconfig Face")}});
    // Faces are numbered in the order given: the bold font is face 0 and the renamed one face 1,
    // the indexes expected from FacesProviding below.
    const std::string pair = sandbox.install(
        test::BuildCollection({test::ReadFile(bold), test::WithTable(test::ReadFile(dejavu), "name", names)}),
        "Pair.ttc");

    FontconfigProfile profile;
    EXPECT_TRUE(IsFontInstalled("Cantarell Regular", profile));
    EXPECT_EQ(profile.FilesProviding("Cantarell Regular"), std::vector<std::string>{otf});
    EXPECT_TRUE(IsFontInstalled("DejaVu Sans Bold", profile));
    EXPECT_TRUE(IsFontInstalled("Fontconfig Face", profile));
    EXPECT_TRUE(IsFontInstalled("Reader Only Face", profile));
    EXPECT_EQ(profile.FacesProviding("Reader Only Face"), (std::vector<InstalledFace>{{pair, 1}}));
    EXPECT_EQ(profile.FacesProviding("DejaVu Sans Bold"), (std::vector<InstalledFace>{{pair, 0}}));
    EXPECT_EQ(profile.FilesProviding("Fontconfig Face"), std::vector<std::string>{pair});
    // The bold face has "DejaVu Sans" as its family name, and the face that had it as its full
    // name was renamed. An empty answer shows that lookups go by full name, not by family.
    EXPECT_TRUE(profile.FacesProviding("DejaVu Sans").empty());
}

TEST(FontconfigProfile, ReloadSeesANewlyAddedFont)
{
    const std::string liberation = test::SystemFont("liberation2/LiberationSans-Regular.ttf");
    if (liberation.empty())
        GTEST_SKIP() << "fonts-liberation2 is not installed";
    test::FontconfigSandbox sandbox;
    FontconfigProfile profile;
    // Asking before the fonts arrive makes the profile answer from the empty folder first, so
    // names it wrongly kept across Reload would fail the checks at the end.
    EXPECT_FALSE(IsFontInstalled("Liberation Sans", profile));
    EXPECT_FALSE(IsFontInstalled("Reader Only Liberation", profile));
    sandbox.install(liberation, "LiberationSans-Regular.ttf");
    // The reader's names of the new configuration are read anew.
    const Bytes names = test::BuildNameTable({{4, 0, 0, 4, test::BytesOf("Reader Only Liberation")},
                                              {3, 1, 0x409, 4, test::Utf16BE(u"Renamed Liberation")}});
    sandbox.install(test::WithTable(test::ReadFile(liberation), "name", names), "Renamed.ttf");
    profile.Reload();
    EXPECT_TRUE(IsFontInstalled("Liberation Sans", profile));
    EXPECT_TRUE(IsFontInstalled("Reader Only Liberation", profile));
}

// A font another program put in a font folder is seen at once when asked,
// not only after fontconfig's rescan interval.
TEST(FontconfigProfile, BringingUpToDateSeesAnotherProgramsFont)
{
    const std::string liberation = test::SystemFont("liberation2/LiberationSans-Regular.ttf");
    if (liberation.empty())
        GTEST_SKIP() << "fonts-liberation2 is not installed";
    test::FontconfigSandbox sandbox;
    FontconfigProfile profile;
    EXPECT_FALSE(IsFontInstalled("Liberation Sans", profile));
    // Fontconfig dates its configuration and the folders in whole seconds and
    // ignores dates ahead of the clock: the font comes in the next second.
    const std::time_t built = std::time(nullptr);
    // Waits for the clock's second to change, at most about a second: a profile built at 100.9
    // counts as 100, and the font is then written at 101 or later.
    while (std::time(nullptr) == built)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    sandbox.install(liberation, "LiberationSans-Regular.ttf");
    // The miss proves that the hit below comes from BringUpToDate and not from fontconfig noticing
    // the new file by itself.
    EXPECT_FALSE(IsFontInstalled("Liberation Sans", profile)) << "seen before fontconfig's rescan interval";
    profile.BringUpToDate();
    EXPECT_TRUE(IsFontInstalled("Liberation Sans", profile));
}

// On the machine's own configuration: every face of a TrueType or OpenType
// file fontconfig lists shows as installed under the name the reader gives it.
TEST(FontconfigProfile, EveryInstalledFontShowsAsInstalled)
{
    FontconfigProfile profile;
    // An empty pattern matches every font, and the null configuration passed to FcFontList means
    // the current one.
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FONTFORMAT, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    ASSERT_NE(set, nullptr);
    NameReader reader;
    int checked = 0;
    for (int i = 0; i < set->nfont; ++i) {
        FcChar8 *file = nullptr;
        FcChar8 *format = nullptr;
        int index = 0;
        // The strings belong to the pattern in the set: they are not freed here and stay valid
        // until the set is destroyed after the loop.
        ASSERT_EQ(FcPatternGetString(set->fonts[i], FC_FILE, 0, &file), FcResultMatch);
        ASSERT_EQ(FcPatternGetString(set->fonts[i], FC_FONTFORMAT, 0, &format), FcResultMatch);
        ASSERT_EQ(FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index), FcResultMatch);
        // Fontconfig reports OpenType fonts with PostScript outlines as "CFF"; other formats, such
        // as Type 1, are passed over.
        const std::string_view kind = reinterpret_cast<const char *>(format);
        if (kind != "TrueType" && kind != "CFF")
            continue;
        // The low 16 bits are the face and the high bits a named instance of a variable font:
        // index 0x20001 is instance 2 of face 1, and the mask leaves 1. An instance is thus
        // checked under the name of its face.
        reader.ReadFontName(reinterpret_cast<const char *>(file), std::uint32_t(index) & 0xFFFF);
        ++checked;
        EXPECT_TRUE(IsFontInstalled(reader.FontName(), profile)) << file << " " << index << ": " << reader.FontName();
    }
    FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // Without this, a machine with no suitable font would pass the test with nothing checked.
    if (checked == 0)
        GTEST_SKIP() << "no TrueType font is installed";
}

} // namespace
} // namespace typeglass
