// Every installed face fontconfig lists, as FontInstaller::EveryInstalledFace
// gives them.
#pragma once

#include "installedface.h"

#include <vector>

namespace typeglass {

// From fontconfig's current configuration; see EveryInstalledFace.
std::vector<ListedFace> ListInstalledFaces();

} // namespace typeglass
