/*
 * Asks fontconfig for its best match for "emoji" and accepts it only if it holds a sample
 * character. The answer, even an empty one, is kept until the program ends.
 */
#include "fontconfigemoji.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace typeglass {

namespace {

constexpr FcChar32 GrinningFace = 0x1F600;

struct PatternDeleter {
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

std::string FindEmojiFamily()
{
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8 *>("emoji")));
    if (!wanted)
        return {};
    // FcFontMatch needs both substitutions made first: the configuration's rules apply the
    // aliases, then defaults fill in what is still unset.
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, wanted.get(), &result));
    if (!match)
        return {};
    // Without an alias for emoji, fontconfig gives its default font, which
    // may have none.
    FcCharSet *characters = nullptr;
    FcChar8 *family = nullptr;
    if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &characters) != FcResultMatch || !FcCharSetHasChar(characters, GrinningFace)
        || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        return {};
    // The family belongs to the matched pattern, which is destroyed on return, so it is copied
    // into the string.
    return reinterpret_cast<const char *>(family);
}

} // namespace

const std::string &EmojiFamily()
{
    static const std::string family = FindEmojiFamily();
    return family;
}

} // namespace typeglass
