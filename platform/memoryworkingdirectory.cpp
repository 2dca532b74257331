#include "memoryworkingdirectory.h"

namespace typeglass {

int MemoryWorkingDirectory::ChangeTo(const std::string &directory)
{
    const auto failure = m_failures.find(directory);
    if (failure != m_failures.end())
        return failure->second;
    m_current = directory;
    return 0;
}

} // namespace typeglass
