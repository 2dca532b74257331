// SHA-256 of bytes in memory or of a file's bytes: the one way the program
// tells whether two files hold the same bytes, and the digest the groups
// file keeps of each member. Plain C++; nothing is read outside the bytes
// given, and a file is read through FileSource, in chunks.
#pragma once

#include "bytesource.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace typeglass {

using Sha256Digest = std::array<std::uint8_t, 32>;

// A digest built from bytes handed over in parts.
class Sha256 {
public:
    Sha256();
    void Add(std::span<const std::uint8_t> bytes);
    // The digest of everything added; the object is spent afterwards.
    Sha256Digest Finish();

private:
    void compressBlock(const std::uint8_t *block);

    std::array<std::uint32_t, 8> m_state;
    std::array<std::uint8_t, 64> m_block{};
    std::size_t m_blockUsed = 0;
    std::uint64_t m_length = 0; // bytes added
};

Sha256Digest Sha256Of(std::span<const std::uint8_t> bytes);

// The digest in lower-case hexadecimal, 64 characters.
std::string HexOf(const Sha256Digest &digest);

// The digest of the file at `path` when the file opened is the regular file
// `expected` names (its device and inode) and holds exactly its size in
// bytes, start to end, as it is read; nothing when it cannot be opened, is
// another file, holds more or fewer bytes, or `cancelled` says so between
// chunks.
std::optional<Sha256Digest> Sha256OfFile(const std::string &path, const FileIdentity &expected,
                                         const std::function<bool()> &cancelled = {});

} // namespace typeglass
