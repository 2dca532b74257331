/*
 * Reads and changes the process-wide current directory, shared by all threads, and keeps no copy
 * of it.
 */
#include "posixworkingdirectory.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace typeglass {

std::string PosixWorkingDirectory::StartDirectory()
{
    struct stat status {};
    if (::stat(SystemFontDirectory, &status) == 0 && S_ISDIR(status.st_mode))
        return SystemFontDirectory;
    return "/";
}

Status PosixWorkingDirectory::ChangeTo(const std::string &directory)
{
    if (::chdir(directory.c_str()) == 0)
        return Status::Done();
    return Status::Failed(std::strerror(errno));
}

std::string PosixWorkingDirectory::Current()
{
    // Paths have no length limit: grow the buffer until getcwd fits.
    std::vector<char> buffer(256);
    // Only ERANGE means too small a buffer: 256 bytes become 512, then 1024. Another error, such
    // as a removed directory, gives an empty string.
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

} // namespace typeglass
