// The desktop's rendering settings as fontconfig's configuration gives them
// for every face.
#pragma once

#include "renderingsettings.h"

#include <mutex>

struct _FcConfig;

namespace typeglass {

class FontconfigRenderingSettings final : public RenderingSettings {
public:
    FontconfigRenderingSettings() = default;
    ~FontconfigRenderingSettings() override;
    FontconfigRenderingSettings(const FontconfigRenderingSettings &) = delete;
    FontconfigRenderingSettings &operator=(const FontconfigRenderingSettings &) = delete;

    RenderingChoice Current() override;

private:
    std::mutex m_lock;
    _FcConfig *m_readFrom = nullptr;
    RenderingChoice m_choice;
};

} // namespace typeglass
