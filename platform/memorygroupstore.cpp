/*
 * Change runs Load, the caller's change and Save in turn on a copy of the groups, so a refused or
 * failed change leaves the saved ones as they were.
 */
#include "memorygroupstore.h"

namespace typeglass {

LoadedGroups MemoryGroupStore::Load()
{
    if (m_problem) {
        LoadedGroups spoiled{{}, std::move(m_problem)};
        // A moved-from optional still holds a value; without the reset, the next load would report
        // a problem again.
        m_problem.reset();
        m_saved.clear();
        return spoiled;
    }
    return {m_saved, std::nullopt};
}

Status MemoryGroupStore::Save(const std::vector<FontGroup> &groups)
{
    if (!m_saveError.empty())
        return Status::Failed(m_saveError);
    m_saved = groups;
    ++m_saveCount;
    return Status::Done();
}

ChangedGroups MemoryGroupStore::Change(const GroupsChange &change)
{
    using Outcome = ChangedGroups::Outcome;
    LoadedGroups loaded = Load();
    if (loaded.problem)
        return {Outcome::Unusable, std::vector<FontGroup>{}, std::move(loaded.problem), {}};
    if (!change(loaded.groups))
        return {Outcome::Refused, m_saved, std::nullopt, {}};
    if (const Status saved = Save(loaded.groups); !saved.Ok())
        return {Outcome::Failed, m_saved, std::nullopt, saved.Error()};
    return {Outcome::Saved, m_saved, std::nullopt, {}};
}

} // namespace typeglass
