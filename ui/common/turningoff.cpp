#include "ui/common/turningoff.h"

#include <algorithm>

namespace typeglass {

SwitchOffer SwitchOfferOf(const std::string &path, int faceIndex, const InstalledState &state)
{
    if (state.turnedOff)
        return SwitchOffer::TurnOn;
    // Only the file fontconfig lists is turned off: a copy elsewhere, or
    // another face of it, is not what the user sees installed.
    const bool listed = faceIndex >= 0 && std::ranges::any_of(state.files, [&path](const InstalledFile &file) {
        return file.path == path && file.relation == FileRelation::SameFile && !file.otherFace;
    });
    return listed ? SwitchOffer::TurnOff : SwitchOffer::None;
}

Status TurnFace(FontSwitch &fontSwitch, SwitchOffer offer, const std::string &path, int faceIndex, bool collection)
{
    const auto face = std::uint32_t(faceIndex);
    switch (offer) {
    case SwitchOffer::None:
        break;
    case SwitchOffer::TurnOff:
        return fontSwitch.TurnOff({path, collection ? std::optional(face) : std::nullopt});
    case SwitchOffer::TurnOn: {
        const TurnedOffFonts off = fontSwitch.TurnedOff();
        const TurnedOffFont whole{path, std::nullopt};
        const bool wholeFile = std::ranges::find(off.fonts, whole) != off.fonts.end();
        return fontSwitch.TurnOn(wholeFile ? whole : TurnedOffFont{path, face});
    }
    }
    return Status::Done();
}

} // namespace typeglass
