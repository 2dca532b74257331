// Reading a font by byte position: from a file, or from memory for tests and
// fuzzing. A read past the end delivers fewer bytes; nothing outside the
// destination is ever written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace typeglass {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Copies the bytes from `offset` on into `into`; yields how many there
    // were (0 at or past the end, or when the source cannot be read).
    virtual std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    std::span<const std::uint8_t> m_bytes;
};

// A file opened for reading. Opening never blocks: a FIFO, a socket, a device
// or a directory either fails to open or reads as empty, at once.
class FileSource final : public ByteSource {
public:
    explicit FileSource(const std::string &path);
    ~FileSource() override;
    FileSource(const FileSource &) = delete;
    FileSource &operator=(const FileSource &) = delete;

    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override;
    // The errno of a failed open, or 0.
    int OpenError() const { return m_openError; }

private:
    int m_fd = -1;
    int m_openError = 0;
};

} // namespace typeglass
