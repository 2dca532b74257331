// The mounted volumes the directory list offers beside the subdirectories.
#pragma once

#include <string>
#include <vector>

namespace typeglass {

class Volumes {
public:
    virtual ~Volumes() = default;
    // The root path of each mounted file system, "/" among them.
    virtual std::vector<std::string> MountedRoots() = 0;
};

} // namespace typeglass
