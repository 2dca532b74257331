#include "fontconfigrenderingsettings.h"

#include <fontconfig/fontconfig.h>

namespace typeglass {

namespace {

// What fontconfig's configuration asks of every face. Sub-pixel order is not
// read: samples are drawn in grey levels.
RenderingChoice ReadChoice(FcConfig *config)
{
    RenderingChoice choice;
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return choice;
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcBool antialias = FcTrue;
    FcBool hinting = FcTrue;
    FcBool autohint = FcFalse;
    int hintStyle = FC_HINT_SLIGHT;
    FcPatternGetBool(pattern, FC_ANTIALIAS, 0, &antialias);
    FcPatternGetBool(pattern, FC_HINTING, 0, &hinting);
    FcPatternGetBool(pattern, FC_AUTOHINT, 0, &autohint);
    FcPatternGetInteger(pattern, FC_HINT_STYLE, 0, &hintStyle);
    FcPatternDestroy(pattern);
    choice.antialias = antialias;
    choice.autohint = autohint;
    if (!hinting || hintStyle == FC_HINT_NONE)
        choice.hinting = RenderingChoice::Hinting::None;
    else if (hintStyle == FC_HINT_SLIGHT)
        choice.hinting = RenderingChoice::Hinting::Slight;
    else if (hintStyle == FC_HINT_MEDIUM)
        choice.hinting = RenderingChoice::Hinting::Medium;
    else
        choice.hinting = RenderingChoice::Hinting::Full;
    return choice;
}

} // namespace

FontconfigRenderingSettings::~FontconfigRenderingSettings()
{
    if (m_readFrom)
        FcConfigDestroy(m_readFrom);
}

// Read again only when fontconfig's configuration is replaced (an install or
// a change of its files). The reference held on the configuration read from
// keeps its address from being reused by a new one; workers ask too, so one
// asks at a time.
RenderingChoice FontconfigRenderingSettings::Current()
{
    const std::lock_guard guard(m_lock);
    // Taken with a reference in one step: between a look at the current
    // configuration and a reference to it, a reload could free it.
    FcConfig *current = FcConfigReference(nullptr);
    if (!current)
        return m_choice;
    if (current == m_readFrom) {
        FcConfigDestroy(current);
        return m_choice;
    }
    if (m_readFrom)
        FcConfigDestroy(m_readFrom);
    m_readFrom = current;
    m_choice = ReadChoice(current);
    return m_choice;
}

} // namespace typeglass
