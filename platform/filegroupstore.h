// The font groups kept in one JSON file (docs/groups-format.md). A save
// writes a temporary file beside it and renames it into place, so a crash or
// a full disk half-way leaves the file that was there whole. A file that
// cannot be read or parsed is renamed aside to a name of its own, never
// replacing another file; while it cannot be moved, nothing is saved over it.
#pragma once

#include "groupstore.h"

#include <QDateTime>

#include <functional>

namespace typeglass {

// $XDG_CONFIG_HOME/typeglass/groups.json; ~/.config/typeglass/groups.json
// when XDG_CONFIG_HOME is unset, empty or not an absolute path.
std::string DefaultGroupsFile();

class FileGroupStore final : public GroupStore {
public:
    using Clock = std::function<QDateTime()>;

    // `now` stamps the name a file is set aside under.
    explicit FileGroupStore(std::string path, Clock now = &QDateTime::currentDateTime);

    std::string Location() const override { return m_path; }
    LoadedGroups Load() override;
    std::string Save(const std::vector<FontGroup> &groups) override;

private:
    GroupsFileProblem SetAside(std::string reason);

    std::string m_path;
    Clock m_now;
    // An unusable file is still in place: saving would replace it.
    bool m_unusableInPlace = false;
};

} // namespace typeglass
