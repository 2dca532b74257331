// Rendering settings that never change, for tests and benchmarks: the same
// pixels on every machine, whatever its fontconfig says.
#pragma once

#include "renderingsettings.h"

namespace typeglass {

class FixedRenderingSettings final : public RenderingSettings {
public:
    explicit FixedRenderingSettings(RenderingChoice choice = {}) : m_choice(choice) {}
    RenderingChoice Current() override { return m_choice; }

private:
    RenderingChoice m_choice;
};

} // namespace typeglass
