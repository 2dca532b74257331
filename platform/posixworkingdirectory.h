// The current directory over chdir/getcwd; browsing starts in /usr/share/fonts.
#pragma once

#include "workingdirectory.h"

namespace typeglass {

class PosixWorkingDirectory final : public WorkingDirectory {
public:
    static constexpr const char *SystemFontDirectory = "/usr/share/fonts";

    std::string StartDirectory() override;
    Status ChangeTo(const std::string &directory) override;
    std::string Current() override;
};

} // namespace typeglass
