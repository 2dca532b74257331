/*
 * Refuses a directory listed in m_failures with its errno's text, leaving m_current unchanged;
 * otherwise stores the string unchecked.
 */
#include "memoryworkingdirectory.h"

#include <cstring>

namespace typeglass {

Status MemoryWorkingDirectory::ChangeTo(const std::string &directory)
{
    const auto failure = m_failures.find(directory);
    if (failure != m_failures.end())
        return Status::Failed(std::strerror(failure->second));
    m_current = directory;
    return Status::Done();
}

} // namespace typeglass
