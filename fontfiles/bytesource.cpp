#include "bytesource.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace typeglass {

namespace {

constexpr std::size_t WholeFileChunk = std::size_t(1) << 20;

std::atomic<void (*)()> ReadProgress = nullptr;

// O_NONBLOCK keeps a FIFO without a writer from holding the open, and
// O_NOCTTY keeps a terminal from becoming ours.
int OpenForReading(const std::string &path)
{
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

WholeFile Failed(WholeFile::Problem problem, int error = 0)
{
    WholeFile file;
    file.problem = problem;
    file.error = error;
    return file;
}

} // namespace

WholeFile ReadWholeOpenedFile(int fd, std::uint64_t maxSize)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return Failed(WholeFile::Problem::CannotRead, errno);
    if (!S_ISREG(status.st_mode))
        return Failed(WholeFile::Problem::NotRegular);
    if (std::uint64_t(status.st_size) > maxSize)
        return Failed(WholeFile::Problem::TooLarge);
    const std::size_t expected = std::size_t(status.st_size);
    WholeFile file;
    file.bytes.reserve(expected + 1);
    for (;;) {
        const std::size_t at = file.bytes.size();
        // Up to the size the file had, then one byte to learn that it ends
        // there, in room already reserved; chunks again only for a file that
        // grew. One byte past the limit tells a file that grew past it.
        const std::size_t want = at < expected ? std::min(WholeFileChunk, expected - at) : at == expected ? 1 : WholeFileChunk;
        const std::size_t room = std::size_t(std::min<std::uint64_t>(want, maxSize + 1 - at));
        file.bytes.resize(at + room);
        ssize_t got;
        do {
            got = ::pread(fd, file.bytes.data() + at, room, off_t(at));
        } while (got < 0 && errno == EINTR);
        if (got < 0)
            return Failed(WholeFile::Problem::CannotRead, errno);
        file.bytes.resize(at + std::size_t(got));
        if (file.bytes.size() > maxSize)
            return Failed(WholeFile::Problem::TooLarge);
        if (got == 0)
            return file;
        if (const auto signal = ReadProgress.load(std::memory_order_relaxed))
            signal();
    }
}

void SetReadProgressSignal(void (*signal)())
{
    ReadProgress.store(signal, std::memory_order_relaxed);
}

std::size_t MemorySource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into)
{
    if (offset >= m_bytes.size() || into.empty())
        return 0;
    const std::size_t count = std::min<std::size_t>(into.size(), m_bytes.size() - offset);
    std::memcpy(into.data(), m_bytes.data() + offset, count);
    return count;
}

FileSource::FileSource(const std::string &path)
{
    // No fstat: whatever is not a regular file fails the positioned read
    // below (ESPIPE, EISDIR) or reads as bytes that are no font, so the type
    // check would cost one more system call per font for nothing.
    m_fd = OpenForReading(path);
    if (m_fd < 0)
        m_openError = errno;
}

FileSource::~FileSource()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::size_t FileSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into)
{
    if (m_fd < 0 || into.empty() || offset > std::uint64_t(std::numeric_limits<off_t>::max()))
        return 0;
    // One pread: on a regular file it delivers everything up to the end.
    ssize_t got;
    do {
        got = ::pread(m_fd, into.data(), into.size(), off_t(offset));
    } while (got < 0 && errno == EINTR);
    return got > 0 ? std::size_t(got) : 0;
}

std::optional<FileIdentity> FileSource::Identity() const
{
    struct stat status {};
    if (m_fd < 0 || ::fstat(m_fd, &status) != 0)
        return std::nullopt;
    return FileIdentity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::uint64_t(status.st_size),
                        S_ISREG(status.st_mode)};
}

WholeFile ReadWholeFile(const std::string &path, std::uint64_t maxSize)
{
    const int fd = OpenForReading(path);
    if (fd < 0)
        return Failed(WholeFile::Problem::CannotOpen, errno);
    WholeFile file = ReadWholeOpenedFile(fd, maxSize);
    ::close(fd);
    return file;
}

} // namespace typeglass
