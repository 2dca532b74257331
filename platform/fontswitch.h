// Turning installed fonts off and on for this user without removing them:
// fontconfig, and every program that asks it, stops listing a font turned
// off, whether it lies in the user's folder or is installed for every user,
// and lists it again once it is turned back on.
#pragma once

#include "status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace typeglass {

// A file turned off whole, or one face of a collection.
struct TurnedOffFont {
    std::string file;
    std::optional<std::uint32_t> face; // none: every face of the file

    bool operator==(const TurnedOffFont &) const = default;
};

// What is turned off, with what could not be read of the record kept, in
// words (a damaged file, an entry written by hand); empty when all was read.
struct TurnedOffFonts {
    std::vector<TurnedOffFont> fonts;
    std::vector<std::string> problems;
};

// Any thread may call it: the windows look what is turned off up on the
// window's thread and on workers, and turn fonts off and on on workers.
class FontSwitch {
public:
    virtual ~FontSwitch() = default;
    // Where what is turned off is kept.
    virtual std::string Location() const = 0;
    // Turns off `font.file` (an absolute path), or its face `*font.face`.
    // Turning off what is off already changes nothing and succeeds.
    virtual Status TurnOff(const TurnedOffFont &font) = 0;
    // Turns back on exactly what TurnOff turned off: the file whole, or that
    // one face. A face of a file turned off whole is refused; what is not
    // turned off changes nothing and succeeds.
    virtual Status TurnOn(const TurnedOffFont &font) = 0;
    // Whether face `face` of `file` is turned off, whole or by that face.
    virtual bool IsTurnedOff(const std::string &file, std::uint32_t face) = 0;
    virtual TurnedOffFonts TurnedOff() = 0;
};

// Whether `fonts` turn face `face` of `file` off.
inline bool TurnsOff(const std::vector<TurnedOffFont> &fonts, const std::string &file, std::uint32_t face)
{
    for (const TurnedOffFont &font : fonts) {
        if (font.file == file && (!font.face || *font.face == face))
            return true;
    }
    return false;
}

} // namespace typeglass
