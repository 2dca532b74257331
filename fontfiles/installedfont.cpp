#include "installedfont.h"

#include "platform/profile.h"

namespace typeglass {

namespace {
constexpr std::string_view FontsSection = "fonts";
constexpr std::string_view TrueTypeSuffix = " (truetype)";
constexpr std::string_view NotInstalled = "not installed";
} // namespace

bool IsFontInstalled(const std::string &fontName, Profile &profile)
{
    // Key and section match without regard to case, so the lower-case suffix
    // finds entries written "(TrueType)". Only the exact default means absent.
    std::string key = fontName;
    key += TrueTypeSuffix;
    return profile.GetProfileString(FontsSection, key, NotInstalled) != NotInstalled;
}

std::string InstalledFontFile(const std::string &fontName, Profile &profile)
{
    std::string key = fontName;
    key += TrueTypeSuffix;
    return profile.GetProfileString(FontsSection, key, "");
}

} // namespace typeglass
