// A current directory held in memory, for tests: every change succeeds except
// into the directories told to fail.
#pragma once

#include "workingdirectory.h"

#include <map>
#include <string>

namespace typeglass {

class MemoryWorkingDirectory final : public WorkingDirectory {
public:
    explicit MemoryWorkingDirectory(std::string start) : m_start(std::move(start)), m_current(m_start) {}

    // Changing into `directory` fails with `error` (an errno).
    void FailDirectory(const std::string &directory, int error) { m_failures[directory] = error; }

    std::string StartDirectory() override { return m_start; }
    Status ChangeTo(const std::string &directory) override;
    std::string Current() override { return m_current; }

private:
    std::string m_start;
    std::string m_current;
    std::map<std::string, int> m_failures;
};

} // namespace typeglass
