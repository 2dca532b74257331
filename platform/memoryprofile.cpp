/*
 * Stores and looks up values under folded section and key names, so spellings that fold alike
 * share one entry, with a lock held around each access.
 */
#include "memoryprofile.h"

namespace typeglass {

void MemoryProfile::Set(std::string_view section, std::string_view key, std::string value)
{
    const std::lock_guard guard(m_lock);
    m_entries[{FoldProfileName(section), FoldProfileName(key)}] = std::move(value);
}

std::string MemoryProfile::GetProfileString(std::string_view section, std::string_view key,
                                            std::string_view defaultValue)
{
    const std::lock_guard guard(m_lock);
    const auto found = m_entries.find({FoldProfileName(section), FoldProfileName(key)});
    // An entry holding an empty value still wins over the default.
    return found == m_entries.end() ? std::string(defaultValue) : found->second;
}

} // namespace typeglass
