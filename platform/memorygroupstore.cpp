#include "memorygroupstore.h"

namespace typeglass {

LoadedGroups MemoryGroupStore::Load()
{
    if (m_problem) {
        LoadedGroups spoiled{{}, std::move(m_problem)};
        m_problem.reset();
        m_saved.clear();
        return spoiled;
    }
    return {m_saved, std::nullopt};
}

std::string MemoryGroupStore::Save(const std::vector<FontGroup> &groups)
{
    if (!m_saveError.empty())
        return m_saveError;
    m_saved = groups;
    ++m_saveCount;
    return {};
}

} // namespace typeglass
