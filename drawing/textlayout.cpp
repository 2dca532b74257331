/*
 * Sets code points in a face through raqm, and offers two helpers that spare work around it: one
 * picks cheaper flags for measuring advances, the other tells when shaping can be skipped. The
 * functions share no state. The caller owns the returned layout, and an early failure frees it.
 */
#include "textlayout.h"

#include <QChar>

#include <optional>
#include <string>

namespace typeglass {

namespace {

// A feature tag as OpenType writes it; nullopt unless it is four printable
// ASCII characters.
std::optional<std::string> TagText(const QString &tag)
{
    if (tag.size() != 4)
        return std::nullopt;
    std::string text;
    for (const QChar c : tag) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return std::nullopt;
        text += char(c.unicode());
    }
    return text;
}

} // namespace

TextLayout LayOut(FT_Face face, const QList<uint> &characters, FT_Int32 loadFlags, const QList<FeatureSetting> &features)
{
    TextLayout layout(raqm_create());
    if (!layout || !raqm_set_text(layout.get(), characters.constData(), std::size_t(characters.size()))
        || !raqm_set_freetype_face(layout.get(), face) || !raqm_set_freetype_load_flags(layout.get(), loadFlags))
        return nullptr;
    for (const FeatureSetting &feature : features) {
        // A malformed tag is skipped and raqm's answer ignored, so a bad feature does not fail the
        // layout; "liga" with 0 becomes "liga=0".
        if (const auto tag = TagText(feature.tag))
            raqm_add_font_feature(layout.get(), (*tag + "=" + std::to_string(feature.value)).c_str(), -1);
    }
    if (!raqm_layout(layout.get()))
        return nullptr;
    return layout;
}

FT_Int32 AdvanceFlags(FT_Int32 loadFlags)
{
    // The mask keeps the four bits that hold the hinting target, a number rather than separate
    // flags.
    const FT_Int32 target = loadFlags & FT_LOAD_TARGET_(15);
    if ((loadFlags & FT_LOAD_NO_HINTING) || (target == FT_LOAD_TARGET_LIGHT && !(loadFlags & FT_LOAD_FORCE_AUTOHINT)))
        return FT_LOAD_NO_HINTING;
    return loadFlags;
}

bool OnlyMissingGlyphs(FT_Face face, const QList<uint> &characters)
{
    constexpr uint FirstScriptShapedApart = 0x0590;
    for (const uint character : characters) {
        const QChar::Category category = QChar::category(char32_t(character));
        const bool plain = (category >= QChar::Letter_Uppercase && category <= QChar::Symbol_Other)
            || (category >= QChar::Number_DecimalDigit && category <= QChar::Number_Other);
        // U+00E9 fails here even when unmapped, since shaping could try "e" and a combining acute;
        // "(" fails for its mirror ")".
        if (character >= FirstScriptShapedApart || !plain || !QChar::decomposition(char32_t(character)).isEmpty()
            || QChar::mirroredChar(char32_t(character)) != character || FT_Get_Char_Index(face, character) != 0)
            return false;
    }
    return true;
}

} // namespace typeglass
