#include "filelock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace typeglass {

namespace {
// The longest pause between two tries for the lock.
constexpr std::chrono::milliseconds MaxLockPause{2};
} // namespace

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

LockTaking FileLock::Take(const std::string &path, std::chrono::milliseconds wait)
{
    using Problem = LockTaking::Problem;
    // Reading is enough for flock, and lets a user who may not write the
    // file still read under the lock.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (m_fd < 0)
        return {Problem::CannotOpen, errno};
    struct stat status {};
    if (::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode))
        return {Problem::NotRegular, 0};
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::chrono::milliseconds pause{1};
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (const int error = errno; error != EWOULDBLOCK)
            return {Problem::CannotLock, error};
        if (std::chrono::steady_clock::now() >= deadline)
            return {Problem::HeldTooLong, 0};
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, MaxLockPause);
    }
    return {};
}

std::string LockFileBeside(const std::string &file)
{
    const std::size_t slash = file.rfind('/');
    return file.substr(0, slash + 1) + '.' + file.substr(slash + 1) + ".lock";
}

} // namespace typeglass
