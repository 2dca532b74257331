#include "hiddentemporaryfile.h"

#include "renamewithoutreplacing.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <random>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace typeglass {

namespace {

// mkstemp's six random characters.
constexpr std::string_view RandomPart = "XXXXXX";
constexpr std::time_t StaleAfterSeconds = 60 * 60;

bool UnnamedFilesUnsupported(int error)
{
    // EISDIR: a kernel that does not know O_TMPFILE opens the folder itself.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

bool IsTemporaryName(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix) || name.size() != prefix.size() + RandomPart.size())
        return false;
    name.remove_prefix(prefix.size());
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c); });
}

} // namespace

HiddenTemporaryFile::HiddenTemporaryFile(const std::string &folder, const std::string &namePrefix, Kind kind)
    : m_folder(folder), m_namePrefix(namePrefix)
{
    if (kind == Kind::UnnamedWherePossible) {
        m_fd = Descriptor(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
        if (m_fd.Valid()) {
            // Naming it later and reading it by path both go through /proc.
            m_path = "/proc/self/fd/" + std::to_string(m_fd.Get());
            if (::access(m_path.c_str(), F_OK) == 0) {
                m_unnamed = true;
                return;
            }
            m_fd = Descriptor();
        } else if (!UnnamedFilesUnsupported(errno)) {
            m_error = errno;
            return;
        }
    }
    MakeNamed(folder, namePrefix);
}

void HiddenTemporaryFile::MakeNamed(const std::string &folder, const std::string &namePrefix)
{
    m_path = folder + "/" + namePrefix + std::string(RandomPart);
    m_fd = Descriptor(::mkostemp(m_path.data(), O_CLOEXEC));
    if (!m_fd.Valid()) {
        m_error = errno;
        m_path.clear();
    }
}

HiddenTemporaryFile::~HiddenTemporaryFile()
{
    if (!m_unnamed && !m_published && !m_path.empty())
        ::unlink(m_path.c_str());
}

int HiddenTemporaryFile::Publish(const std::string &destination)
{
    int error = 0;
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
    constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int Attempts = 100;
    std::random_device random;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        std::string name = m_folder + "/" + m_namePrefix;
        for (std::size_t i = 0; i < RandomPart.size(); ++i)
            name += Alphabet[random() % Alphabet.size()];
        if (::linkat(AT_FDCWD, m_path.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_path = std::move(name);
            m_unnamed = false;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

void ClearStaleTemporaries(const std::string &folder, const std::string &namePrefix)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::time_t staleBefore = std::time(nullptr) - StaleAfterSeconds;
    while (const dirent *entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name, namePrefix))
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && info.st_uid == ::geteuid() && info.st_mtime < staleBefore)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace typeglass
