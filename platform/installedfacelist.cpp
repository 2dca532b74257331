#include "installedfacelist.h"

#include "fontconfigface.h"

#include "fontfiles/wildcard.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace typeglass {

namespace {

// The high bits of fontconfig's index number a variable font's named
// instances; the face itself has none.
constexpr int FaceIndexBits = 16;

std::string_view FileNameOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The tags of each set of languages met, by the set's hash: the faces of a
// family mostly share one set, and taking a set's tags apart is most of
// the list's cost.
class LanguageTags {
public:
    const std::vector<std::string> &Of(FcPattern *font)
    {
        FcLangSet *set = nullptr;
        if (FcPatternGetLangSet(font, FC_LANG, 0, &set) != FcResultMatch)
            return m_none;
        const auto [first, last] = m_known.equal_range(FcLangSetHash(set));
        for (auto known = first; known != last; ++known) {
            if (FcLangSetEqual(known->second.set, set))
                return known->second.tags;
        }
        return m_known.emplace(FcLangSetHash(set), Known{set, PatternLanguages(font)})->second.tags;
    }

private:
    struct Known {
        const FcLangSet *set; // fontconfig's, alive as long as the list
        std::vector<std::string> tags;
    };
    std::unordered_multimap<FcChar32, Known> m_known;
    const std::vector<std::string> m_none;
};

// One entry of fontconfig's list, or nothing when it is not a face this
// list takes.
bool TakeFace(FcPattern *font, LanguageTags &tags, ListedFace &face)
{
    FcChar8 *file = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch
        || FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch || index < 0 || index >> FaceIndexBits != 0)
        return false;
    face.file = reinterpret_cast<const char *>(file);
    if (!MatchesWildcard(FileNameOf(face.file), FontFileWildcards))
        return false;
    face.face = std::uint32_t(index);
    face.languages = tags.Of(font);
    return true;
}

// Fontconfig lists a variable font's face twice, as its default instance
// and as the variable font: one face, supporting what either supports, as
// fc-list :lang= finds it by either.
void MergeRepeatedFaces(std::vector<ListedFace> &faces)
{
    std::vector<ListedFace> merged;
    merged.reserve(faces.size());
    for (ListedFace &face : faces) {
        if (!merged.empty() && merged.back().file == face.file && merged.back().face == face.face) {
            std::vector<std::string> &languages = merged.back().languages;
            std::vector<std::string> both;
            std::set_union(languages.begin(), languages.end(), face.languages.begin(), face.languages.end(),
                           std::back_inserter(both));
            languages = std::move(both);
        } else {
            merged.push_back(std::move(face));
        }
    }
    faces = std::move(merged);
}

} // namespace

std::vector<ListedFace> ListInstalledFaces()
{
    std::vector<ListedFace> faces;
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_LANG, nullptr);
    // A reference of its own, so that a reload on another thread cannot free
    // the configuration while it is listed.
    FcConfig *config = FcConfigReference(nullptr);
    FcFontSet *set = config ? FcFontList(config, pattern, objects) : nullptr;
    if (set) {
        LanguageTags tags;
        for (int i = 0; i < set->nfont; ++i) {
            ListedFace face;
            if (TakeFace(set->fonts[i], tags, face))
                faces.push_back(std::move(face));
        }
        FcFontSetDestroy(set);
    }
    if (config)
        FcConfigDestroy(config);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::sort(faces.begin(), faces.end(),
              [](const ListedFace &a, const ListedFace &b) { return std::tie(a.file, a.face) < std::tie(b.file, b.face); });
    MergeRepeatedFaces(faces);
    return faces;
}

} // namespace typeglass
