// What HarfBuzz and FreeType read of a face's layout features and variation
// axes: the judges that tests hold the program's own reading against.
#pragma once

#include "fontfiles/variationaxes.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

namespace typeglass::test {

// The feature tags of face `index`'s GSUB and GPOS as HarfBuzz lists them,
// sorted, each once.
std::vector<std::uint32_t> HarfBuzzFeatureTags(const std::string &path, unsigned index);

// The variation axes FreeType reads of `face`, in the order of its fvar;
// none for a face without.
std::vector<FvarAxis> FreeTypeAxes(FT_Library library, FT_Face face);

} // namespace typeglass::test
