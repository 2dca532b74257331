// How the desktop wants glyphs rasterised: antialiasing, hinting and its
// style, and whether the autohinter is forced. The drawing layer turns the
// choice into its engine's flags; the system that holds it lies behind this
// interface.
#pragma once

namespace typeglass {

struct RenderingChoice {
    enum class Hinting { None, Slight, Medium, Full };
    bool antialias = true;
    Hinting hinting = Hinting::Slight;
    bool autohint = false;

    bool operator==(const RenderingChoice &) const = default;
};

class RenderingSettings {
public:
    virtual ~RenderingSettings() = default;
    // The desktop's choice now; it may change while the program runs.
    virtual RenderingChoice Current() = 0;
};

} // namespace typeglass
