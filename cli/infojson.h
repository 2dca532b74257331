// The facts of a font file's information as one JSON object, and what
// differs between two faces as another, in the shapes docs/info-json.md
// describes.
#pragma once

#include "fontfiles/facedifferences.h"
#include "fontfiles/fontinfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace typeglass {

// With `sample`, the object also says which of its characters the font lacks.
void AppendFontInfoJson(std::string &out, const FontInfo &info, std::string_view path,
                        const std::optional<std::u32string> &sample);

struct ComparedFile {
    std::string_view path;
    std::uint32_t face = 0;
};

// What differs between a face of `before` and one of `after`, as one object.
void AppendFaceDifferencesJson(std::string &out, const FaceDifferences &differences, const ComparedFile &before,
                               const ComparedFile &after);

} // namespace typeglass
