// The font groups kept in one JSON file (docs/groups-format.md). A save
// writes the file whole (WriteFileWhole), so a crash or a full disk half-way
// leaves the file that was there whole; a temporary left by a crash is
// removed at the next save, as every save holds the lock. Loads, saves and
// changes take a lock on a file beside it, so that copies of the program
// never change it at once. A file that cannot be read or parsed is renamed
// aside to a name of its own, never replacing another file; while it cannot
// be moved, nothing is saved over it.
#pragma once

#include "groupstore.h"

#include <QDateTime>

#include <chrono>
#include <functional>

namespace typeglass {

// $XDG_CONFIG_HOME/typeglass/groups.json; ~/.config/typeglass/groups.json
// when XDG_CONFIG_HOME is unset, empty or not an absolute path.
std::string DefaultGroupsFile();

class FileGroupStore final : public GroupStore {
public:
    using Clock = std::function<QDateTime()>;
    // How long a save or a change waits for another copy of the program to
    // finish its own before it gives up.
    static constexpr std::chrono::milliseconds DefaultLockWait{5000};

    // `now` stamps the name a file is set aside under.
    explicit FileGroupStore(std::string path, Clock now = &QDateTime::currentDateTime,
                            std::chrono::milliseconds lockWait = DefaultLockWait);

    std::string Location() const override { return m_path; }
    LoadedGroups Load() override;
    Status Save(const std::vector<FontGroup> &groups) override;
    ChangedGroups Change(const GroupsChange &change) override;

private:
    // These expect the lock to be held.
    LoadedGroups LoadLocked();
    Status SaveLocked(const std::vector<FontGroup> &groups);
    GroupsFileProblem SetAside(std::string reason);

    std::string m_path;
    Clock m_now;
    std::chrono::milliseconds m_lockWait;
    // An unusable file is still in place: saving would replace it.
    bool m_unusableInPlace = false;
};

} // namespace typeglass
