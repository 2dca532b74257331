// The process's current directory and the directory the program starts in.
#pragma once

#include "status.h"

#include <string>

namespace typeglass {

class WorkingDirectory {
public:
    virtual ~WorkingDirectory() = default;
    // Where browsing starts: the system's font folder, or "/" where it is
    // missing. No '/' at the end unless it is the root.
    virtual std::string StartDirectory() = 0;
    // Makes `directory` current, or says why it could not.
    virtual Status ChangeTo(const std::string &directory) = 0;
    virtual std::string Current() = 0;
};

} // namespace typeglass
