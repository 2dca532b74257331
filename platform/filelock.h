// An exclusive advisory lock on a file beside a file of this program's own,
// held while every copy of the program re-reads and changes that file, so
// that two copies lose no change. flock rather than fcntl: two objects in one
// process exclude each other as well, and closing some other descriptor of
// the file does not drop the lock. A small wrapper of system calls: it
// yields what went wrong and the errno, which its callers put into words.
#pragma once

#include <chrono>
#include <string>

namespace typeglass {

struct LockTaking {
    enum class Problem {
        None,
        CannotOpen,  // see error
        NotRegular,  // the lock file is not a regular file
        CannotLock,  // see error
        HeldTooLong, // another holder kept it for the whole wait
    };
    Problem problem = Problem::None;
    int error = 0; // the errno, for CannotOpen and CannotLock

    bool Ok() const { return problem == Problem::None; }
};

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Opens `path`, making it when it is not there, and waits up to `wait`
    // for the lock. Never waits for ever: a copy of the program that hangs
    // while it holds the lock must not hang this one.
    LockTaking Take(const std::string &path, std::chrono::milliseconds wait);

private:
    int m_fd = -1;
};

// The hidden lock file beside `file`: ".NAME.lock".
std::string LockFileBeside(const std::string &file);

} // namespace typeglass
