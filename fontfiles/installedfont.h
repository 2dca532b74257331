// Whether a font is installed, decided from its full name alone: the profile's
// [fonts] section has an entry for "<full name> (TrueType)".
#pragma once

#include <string>

namespace typeglass {

class Profile;

bool IsFontInstalled(const std::string &fontName, Profile &profile);

// The file the profile names for an installed font, or "" when it names none.
std::string InstalledFontFile(const std::string &fontName, Profile &profile);

} // namespace typeglass
