#include "wholefilewrite.h"

#include "hiddentemporaryfile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace typeglass {

namespace {

// The most of the destination's name a temporary's name repeats, so that
// the temporary's stays within the longest name a folder takes.
constexpr std::size_t LongestRepeatedName = 200;

Status Failed(int error)
{
    return Status::Failed(std::strerror(error));
}

// The file a save replaces: where a link at `path` leads, when links are
// followed and it leads somewhere; `path` itself otherwise.
std::string Destination(const std::string &path, bool followLink)
{
    struct stat status {};
    if (!followLink || ::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    return error ? path : target.string();
}

// ".NAME.saving-": hidden, and telling which file the temporary was to become.
std::string TemporaryPrefix(const std::filesystem::path &destination)
{
    std::string prefix = ".";
    prefix.append(destination.filename().string(), 0, LongestRepeatedName);
    return prefix.append(".saving-");
}

} // namespace

Status WriteFileWhole(const std::string &path, std::string_view bytes, const WholeFileWrite &how)
{
    const std::filesystem::path destination = Destination(path, how.followLink);
    const std::string folder = destination.has_parent_path() ? destination.parent_path().string() : std::string(".");
    const std::string prefix = TemporaryPrefix(destination);
    ClearStaleTemporaries(folder, prefix, how.writersLocked ? TemporaryAge::Any : TemporaryAge::UnchangedForAnHour);

    struct stat replaced {};
    const int found = how.followLink ? ::stat(destination.c_str(), &replaced) : ::lstat(destination.c_str(), &replaced);
    const bool replacesFile = found == 0 && S_ISREG(replaced.st_mode);
    if (replacesFile && ::access(destination.c_str(), W_OK) != 0)
        return Failed(errno);

    HiddenTemporaryFile temporary(folder, prefix, HiddenTemporaryFile::Kind::UnnamedWherePossible,
                                  how.ownerOnly ? 0600 : 0666);
    if (temporary.Error())
        return Failed(temporary.Error());
    if (replacesFile && !how.ownerOnly && ::fchmod(temporary.Fd(), replaced.st_mode & 07777) != 0)
        return Failed(errno);
    if (const int error = temporary.Write(bytes.data(), bytes.size()))
        return Failed(error);
    // On the disk before it takes the name, so that a crash of the whole
    // system leaves the old content or the new, never an empty file. A file
    // system that cannot sync (EINVAL) has nothing to lose.
    if (::fsync(temporary.Fd()) != 0 && errno != EINVAL)
        return Failed(errno);
    if (const int error = temporary.PublishReplacing(destination.string()))
        return Failed(error);
    return Status::Done();
}

} // namespace typeglass
