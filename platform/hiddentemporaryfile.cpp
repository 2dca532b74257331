/*
 * Makes a file under a hidden or absent name, takes its content and then gives it its final name.
 * The constructor opens the file, Write fills it, and Publish or PublishReplacing ends the
 * sequence. The unnamed and published flags, with the path, decide how publishing works and what
 * the destructor removes: an unnamed file vanishes when its descriptor closes, while a named one
 * has to be unlinked.
 */
#include "hiddentemporaryfile.h"

#include "renamewithoutreplacing.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <random>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace typeglass {

namespace {

// Six random letters and digits follow the prefix, as in mkstemp's names.
constexpr std::size_t RandomLength = 6;
constexpr int NameAttempts = 100;
constexpr std::time_t StaleAfterSeconds = 60 * 60;

// These errors lead the constructor to try a named file instead; another error, such as EACCES, is
// kept as the result.
bool UnnamedFilesUnsupported(int error)
{
    // EISDIR: a kernel that does not know O_TMPFILE opens the folder itself.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

bool IsTemporaryName(std::string_view name, std::string_view prefix)
{
    // The exact length spares longer names: with prefix ".x-", ".x-a1B2c3" passes and
    // ".x-a1B2c3.ttf" does not.
    if (!name.starts_with(prefix) || name.size() != prefix.size() + RandomLength)
        return false;
    name.remove_prefix(prefix.size());
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c); });
}

std::string RandomName(const std::string &folder, const std::string &prefix)
{
    constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // One device per thread, since concurrent calls on a shared one would be a data race.
    thread_local std::random_device random;
    std::string name = folder + "/" + prefix;
    // 62 characters in six places give about 57 billion names, so a clash is rare.
    for (std::size_t i = 0; i < RandomLength; ++i)
        name += Alphabet[random() % Alphabet.size()];
    return name;
}

} // namespace

HiddenTemporaryFile::HiddenTemporaryFile(const std::string &folder, const std::string &namePrefix, Kind kind, mode_t mode)
    : m_folder(folder), m_namePrefix(namePrefix)
{
    if (kind == Kind::UnnamedWherePossible) {
        m_fd = Descriptor(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (m_fd.Valid()) {
            // Naming it later and reading it by path both go through /proc.
            m_path = "/proc/self/fd/" + std::to_string(m_fd.Get());
            if (::access(m_path.c_str(), F_OK) == 0) {
                m_unnamed = true;
                return;
            }
            // Closing the descriptor discards the unnamed file, and MakeNamed below starts afresh.
            m_fd = Descriptor();
        } else if (!UnnamedFilesUnsupported(errno)) {
            m_error = errno;
            return;
        }
    }
    MakeNamed(mode);
}

void HiddenTemporaryFile::MakeNamed(mode_t mode)
{
    // EEXIST lets the loop start and keeps it going while names are taken; success or another
    // error ends it.
    m_error = EEXIST;
    for (int attempt = 0; attempt < NameAttempts && m_error == EEXIST; ++attempt) {
        std::string name = RandomName(m_folder, m_namePrefix);
        // O_EXCL makes a taken name fail instead of opening the file that holds it.
        m_fd = Descriptor(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        m_error = m_fd.Valid() ? 0 : errno;
        if (m_fd.Valid())
            m_path = std::move(name);
    }
}

HiddenTemporaryFile::~HiddenTemporaryFile()
{
    if (!m_unnamed && !m_published && !m_path.empty())
        ::unlink(m_path.c_str());
}

int HiddenTemporaryFile::Write(const void *data, std::size_t size)
{
    const auto *from = static_cast<const unsigned char *>(data);
    while (size > 0) {
        const ssize_t written = ::write(m_fd.Get(), from, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of nothing counts as EIO, or the loop could spin forever.
        if (written <= 0)
            return written < 0 ? errno : EIO;
        // After a short write of 4 bytes out of 10, the next call gets the remaining 6.
        from += written;
        size -= std::size_t(written);
    }
    return 0;
}

int HiddenTemporaryFile::Publish(const std::string &destination)
{
    int error = 0;
    // The path in /proc is a symbolic link, so AT_SYMLINK_FOLLOW is needed to link the file it
    // leads to and not the link itself.
    if (m_unnamed)
        error = ::linkat(AT_FDCWD, m_path.c_str(), AT_FDCWD, destination.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    else
        error = RenameWithoutReplacing(m_path, destination);
    m_published = error == 0;
    return error;
}

int HiddenTemporaryFile::PublishReplacing(const std::string &destination)
{
    if (m_unnamed) {
        // While the name is free, one link is enough; only EEXIST calls for the detour through a
        // hidden name.
        const int error = Publish(destination);
        if (error != EEXIST)
            return error;
        // A link never replaces a name: the file takes a hidden name of its
        // own first, which the rename then moves onto the destination.
        if (const int linked = LinkUnderHiddenName(); linked != 0)
            return linked;
    }
    const int error = ::rename(m_path.c_str(), destination.c_str()) == 0 ? 0 : errno;
    m_published = error == 0;
    return error;
}

int HiddenTemporaryFile::LinkUnderHiddenName()
{
    // Named as MakeNamed names its files, so that ClearStaleTemporaries
    // finds one that a run killed at this point left.
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        std::string name = RandomName(m_folder, m_namePrefix);
        if (::linkat(AT_FDCWD, m_path.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_path = std::move(name);
            // From here the file counts as a named one, so the destructor unlinks it if the rename
            // fails.
            m_unnamed = false;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

void ClearStaleTemporaries(const std::string &folder, const std::string &namePrefix, TemporaryAge age)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    // With the clock at 10000 the limit is 6400: a file changed at 6399 is removed, one changed at
    // 6400 stays.
    const std::time_t staleBefore = std::time(nullptr) - StaleAfterSeconds;
    while (const dirent *entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name, namePrefix))
            continue;
        struct stat info {};
        // Without following links, a symbolic link shows as itself and fails the regular file
        // test.
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && info.st_uid == ::geteuid() && (age == TemporaryAge::Any || info.st_mtime < staleBefore))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace typeglass
