// Mounted volumes held in memory, for tests.
#pragma once

#include "volumes.h"

namespace typeglass {

class MemoryVolumes final : public Volumes {
public:
    explicit MemoryVolumes(std::vector<std::string> roots) : m_roots(std::move(roots)) {}
    std::vector<std::string> MountedRoots() override { return m_roots; }

private:
    std::vector<std::string> m_roots;
};

} // namespace typeglass
