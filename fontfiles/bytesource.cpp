#include "bytesource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace typeglass {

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
    // O_NONBLOCK keeps a FIFO without a writer from holding the open, and
    // O_NOCTTY keeps a terminal from becoming ours. No fstat: whatever is not
    // a regular file fails the positioned read below (ESPIPE, EISDIR) or
    // reads as bytes that are no font, so the type check would cost one more
    // system call per font for nothing.
    do {
        m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (m_fd < 0 && errno == EINTR);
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

} // namespace typeglass
