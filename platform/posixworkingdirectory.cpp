#include "posixworkingdirectory.h"

#include <cerrno>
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

int PosixWorkingDirectory::ChangeTo(const std::string &directory)
{
    return ::chdir(directory.c_str()) == 0 ? 0 : errno;
}

std::string PosixWorkingDirectory::Current()
{
    // Paths have no length limit: grow the buffer until getcwd fits.
    std::vector<char> buffer(256);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

} // namespace typeglass
