// The mounted volumes as Qt's QStorageInfo sees them: real file systems that
// are ready, pseudo file systems left out.
#pragma once

#include "volumes.h"

namespace typeglass {

class StorageVolumes final : public Volumes {
public:
    std::vector<std::string> MountedRoots() override;
};

} // namespace typeglass
