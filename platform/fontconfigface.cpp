/*
 * Makes a fontconfig pattern from font bytes and reads languages out of one. QueryFaceInMemory
 * opens a FreeType library and face for a single query and gives the caller a pattern to own;
 * PatternLanguages only borrows its pattern.
 */
#include "fontconfigface.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fcfreetype.h>

#include <algorithm>
#include <limits>

namespace typeglass {

namespace {
// FreeType numbers a variable font's named instances in an index's high bits.
constexpr std::uint32_t LargestFaceIndex = 0xFFFF;
} // namespace

void FacePatternDeleter::operator()(_FcPattern *pattern) const
{
    FcPatternDestroy(pattern);
}

FacePattern QueryFaceInMemory(std::span<const std::uint8_t> bytes, std::uint32_t face)
{
    // The size is passed on as a signed FT_Long, which a larger value would not fit.
    if (face > LargestFaceIndex || bytes.size() > std::size_t(std::numeric_limits<FT_Long>::max()))
        return {};
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return {};
    FacePattern pattern;
    FT_Face ftFace = nullptr;
    // FreeType reads from the bytes without copying them, so they must stay until the face is
    // closed below.
    if (FT_New_Memory_Face(library, bytes.data(), FT_Long(bytes.size()), FT_Long(face), &ftFace) == 0) {
        // The file's name only labels the pattern; nothing reads it.
        pattern.reset(FcFreeTypeQueryFace(ftFace, reinterpret_cast<const FcChar8 *>(""), int(face), nullptr));
        FT_Done_Face(ftFace);
    }
    FT_Done_FreeType(library);
    return pattern;
}

std::vector<std::string> PatternLanguages(const _FcPattern *pattern)
{
    std::vector<std::string> languages;
    FcLangSet *set = nullptr;
    // FcPatternGetLangSet takes a non-const pattern but only reads it.
    if (FcPatternGetLangSet(const_cast<FcPattern *>(pattern), FC_LANG, 0, &set) != FcResultMatch)
        return languages;
    // The set of tags is a new one to be destroyed here, while the FcLangSet still belongs to the
    // pattern.
    if (FcStrSet *tags = FcLangSetGetLangs(set)) {
        if (FcStrList *list = FcStrListCreate(tags)) {
            while (const FcChar8 *tag = FcStrListNext(list))
                languages.emplace_back(reinterpret_cast<const char *>(tag));
            FcStrListDone(list);
        }
        FcStrSetDestroy(tags);
    }
    std::sort(languages.begin(), languages.end());
    // std::unique drops only equal neighbours, so the sort has to come first.
    languages.erase(std::unique(languages.begin(), languages.end()), languages.end());
    return languages;
}

} // namespace typeglass
