// A profile held in memory, for tests and for callers that build one.
#pragma once

#include "profile.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace typeglass {

class MemoryProfile final : public Profile {
public:
    void Set(std::string_view section, std::string_view key, std::string value);
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) override;
    // Held in memory: nothing else changes it.
    void BringUpToDate() override {}

private:
    std::mutex m_lock; // the windows look names up on workers too
    std::map<std::pair<std::string, std::string>, std::string> m_entries;
};

} // namespace typeglass
