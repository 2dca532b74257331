// Fontconfig's description of a face: of one held in memory, made by
// fontconfig's own query of a FreeType face opened from those bytes, so
// that no file is mapped; and the languages such a description gives.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct _FcPattern;

namespace typeglass {

struct FacePatternDeleter {
    void operator()(_FcPattern *pattern) const;
};
using FacePattern = std::unique_ptr<_FcPattern, FacePatternDeleter>;

// Fontconfig's pattern of face `face` of the font file held in `bytes`, as
// FcFreeTypeQueryFace gives it; null when FreeType cannot open the face or
// fontconfig does not take it for a font. A named instance of a variable
// font (an index above 0xFFFF) is never asked for: null.
FacePattern QueryFaceInMemory(std::span<const std::uint8_t> bytes, std::uint32_t face);

// The language tags of a pattern's FC_LANG, sorted, each once; empty when it
// has none.
std::vector<std::string> PatternLanguages(const _FcPattern *pattern);

} // namespace typeglass
