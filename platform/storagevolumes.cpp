/*
 * Lists mount points as paths in the file system's encoding, starting with "/" even if Qt reports
 * none.
 */
#include "storagevolumes.h"

#include <QFile>
#include <QStorageInfo>

#include <algorithm>

namespace typeglass {

std::vector<std::string> StorageVolumes::MountedRoots()
{
    std::vector<std::string> roots{"/"};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        std::string root = QFile::encodeName(volume.rootPath()).toStdString();
        // Qt may report "/" too, or one path for several mounts.
        if (std::find(roots.begin(), roots.end(), root) == roots.end())
            roots.push_back(std::move(root));
    }
    return roots;
}

} // namespace typeglass
