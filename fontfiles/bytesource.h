// Reading a font by byte position: from a file, or from memory for tests and
// fuzzing. A read past the end delivers fewer bytes; nothing outside the
// destination is ever written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

// Which file a path led to when it was opened, and its size then.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    bool regular = false; // a regular file, not a folder, FIFO, device or socket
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
    // The opened file's identity, asked of the file itself (one fstat, only
    // when called); nothing when it is not open or cannot be asked.
    std::optional<FileIdentity> Identity() const;

private:
    int m_fd = -1;
    int m_openError = 0;
};

// The largest font file any part of the program reads whole.
constexpr std::uint64_t LargestFontFileSize = std::uint64_t(256) << 20;

// A whole file in memory, or why it could not be had.
struct WholeFile {
    enum class Problem {
        None,
        CannotOpen, // `error` holds the errno
        NotRegular, // a folder, FIFO, device or socket, which is never read
        TooLarge,   // larger than the limit asked for, now or while it was read
        CannotRead, // `error` holds the errno
    };
    std::vector<std::uint8_t> bytes; // empty unless `problem` is None
    Problem problem = Problem::None;
    int error = 0;

    bool Ok() const { return problem == Problem::None; }
};

// Called on the reading thread after each chunk of a whole-file read, so
// that whoever gives up threads silent too long hears that a large file on
// a slow disk is still coming in. None until set; set once, at start.
void SetReadProgressSignal(void (*signal)());

// Reads the regular file at `path` to its end, whatever its size said at the
// start (it may be changing), and never more than `maxSize` bytes. Opening
// never blocks, and the type is that of the file opened, not of a name looked
// at before.
WholeFile ReadWholeFile(const std::string &path, std::uint64_t maxSize);

// The same for a file already open at `fd`, read from its start whatever the
// descriptor's position; the descriptor stays open. For a caller that looks
// at the opened file before and after the read.
WholeFile ReadWholeOpenedFile(int fd, std::uint64_t maxSize);

} // namespace typeglass
