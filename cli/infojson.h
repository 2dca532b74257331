// The facts of a font file's information as one JSON object, in the shape
// docs/info-json.md describes.
#pragma once

#include "fontfiles/fontinfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace typeglass {

// With `sample`, the object also says which of its characters the font lacks.
void AppendFontInfoJson(std::string &out, const FontInfo &info, std::string_view path,
                        const std::optional<std::u32string> &sample);

} // namespace typeglass
