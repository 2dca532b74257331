// Turning one face off or on for the user, as every window offers it: a face
// fontconfig lists from this very file can be turned off, one turned off can
// be turned back on; anything else offers neither.
#pragma once

#include "ui/common/installedstate.h"

#include "platform/fontswitch.h"
#include "platform/status.h"

#include <cstdint>
#include <string>

namespace typeglass {

enum class SwitchOffer { None, TurnOff, TurnOn };

// What face `faceIndex` of the file at `path`, in `state`, offers.
SwitchOffer SwitchOfferOf(const std::string &path, int faceIndex, const InstalledState &state);

// Does `offer` to face `faceIndex` of `path` through `fontSwitch`: a face of
// a collection is turned off alone, any other file whole; turning on undoes
// exactly what turned it off, the whole file or that face.
Status TurnFace(FontSwitch &fontSwitch, SwitchOffer offer, const std::string &path, int faceIndex, bool collection);

} // namespace typeglass
