/*
 * These tests fill an in-memory profile with entries and ask IsFontInstalled whether a full name
 * counts as installed. That takes a key in the fonts section made of the name and the suffix "
 * (TrueType)", with any value but the exact lower-case text "not installed".
 */
#include "fontfiles/installedfont.h"
#include "platform/memoryprofile.h"

#include <gtest/gtest.h>

namespace typeglass {
namespace {

TEST(InstalledFont, LooksUpTheFullNameWithTheTrueTypeSuffix)
{
    MemoryProfile profile;
    profile.Set("fonts", "Arial (TrueType)", "arial.ttf");
    // Section and suffix use other capitals here than in the entries around it, and the lookup of
    // Courier New must still find the key.
    profile.Set("Fonts", "Courier New (TRUETYPE)", "cour.ttf");
    profile.Set("fonts", "Empty Value (TrueType)", "");
    profile.Set("fonts", "Says Not Installed (TrueType)", "not installed");
    profile.Set("fonts", "Says Not Installed In Capitals (TrueType)", "Not Installed");
    profile.Set("fonts", "No Suffix", "nosuffix.ttf");
    profile.Set("fonts", "Bitmap (Raster)", "bitmap.fon");
    profile.Set("other", "Elsewhere (TrueType)", "elsewhere.ttf");
    // This name is found at 300 letters but not at 299, so long names are compared whole and not
    // cut to a shorter length.
    profile.Set("fonts", std::string(300, 'L') + " (TrueType)", "long.ttf");
    profile.Set("fonts", "Noto Sans 中文 (TrueType)", "noto.ttf");

    struct {
        std::string name;
        bool installed;
    } const cases[] = {
        {"Arial", true},
        {"arial", true},              // keys match without regard to case
        {"Courier New", true},
        {"Empty Value", true},        // present with an empty value
        {"Says Not Installed", false},
        {"Says Not Installed In Capitals", true},
        {"No Suffix", false},
        {"Bitmap", false},
        {"Elsewhere", false},         // only the fonts section counts
        {"", false},
        {" Arial", false},            // the name is used as it is
        {std::string(300, 'L'), true},
        {std::string(299, 'L'), false},
        {"Noto Sans 中文", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsFontInstalled(c.name, profile), c.installed) << '"' << c.name << '"';
}

TEST(InstalledFont, AnEntryForTheEmptyNameIsFound)
{
    MemoryProfile profile;
    EXPECT_FALSE(IsFontInstalled("", profile));
    profile.Set("fonts", " (TrueType)", "nameless.ttf");
    EXPECT_TRUE(IsFontInstalled("", profile));
}

} // namespace
} // namespace typeglass
