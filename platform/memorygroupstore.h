// Font groups held in memory, for tests: a save can be made to fail, and a
// load to find the saved groups unusable.
#pragma once

#include "groupstore.h"

namespace typeglass {

class MemoryGroupStore final : public GroupStore {
public:
    explicit MemoryGroupStore(std::string location = "/memory/groups.json") : m_location(std::move(location)) {}

    // Every save from now on fails with `error`, keeping what was saved; an
    // empty error lets saves succeed again.
    void FailSaves(std::string error) { m_saveError = std::move(error); }
    // The next load finds the saved groups unusable: it yields no groups
    // and `problem`, and what was saved is gone.
    void SpoilSaved(GroupsFileProblem problem) { m_problem = std::move(problem); }

    const std::vector<FontGroup> &Saved() const { return m_saved; }
    int SaveCount() const { return m_saveCount; }

    std::string Location() const override { return m_location; }
    LoadedGroups Load() override;
    Status Save(const std::vector<FontGroup> &groups) override;
    ChangedGroups Change(const GroupsChange &change) override;

private:
    std::string m_location;
    std::vector<FontGroup> m_saved;
    std::string m_saveError;
    std::optional<GroupsFileProblem> m_problem;
    int m_saveCount = 0;
};

} // namespace typeglass
