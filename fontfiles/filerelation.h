// How two paths relate as files: one file under two names, two files with
// the same bytes, or two different files. Bytes are told apart by their
// SHA-256 digests (sha256.h); each file is read at most once for it, and
// nothing blocks on a FIFO or device.
#pragma once

#include "sha256.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <tuple>

namespace typeglass {

enum class FileRelation {
    SameFile,      // both paths lead to one file (links followed)
    IdenticalCopy, // two regular files with the same bytes
    OtherFile,     // anything else, a path that cannot be read among it
};

// How the files at two paths relate, found now: by their status, and by
// their digests when two regular files have the same size.
FileRelation RelationBetween(const std::string &a, const std::string &b);

// Finds how paths relate, and keeps the digest of each file read while the
// file does not change (same file, size, modification and change times), so
// that a file compared with several others, or again when a font is chosen
// again, is read once.
class FileRelations {
public:
    // `heldA`, when given, is the bytes of `a` already read, hashed in place
    // of a read of it; its digest is then kept as that of `a`.
    FileRelation Between(const std::string &a, const std::string &b, std::span<const std::uint8_t> heldA = {});

    // Digests kept at most; past that the oldest are forgotten all at once.
    static constexpr std::size_t MaxKept = 1024;

private:
    struct Version {
        std::uint64_t device, inode, size;
        std::int64_t modified, changed; // nanoseconds
        bool operator<(const Version &other) const
        {
            return std::tie(device, inode, size, modified, changed)
                   < std::tie(other.device, other.inode, other.size, other.modified, other.changed);
        }
    };
    std::optional<Sha256Digest> digestOf(const std::string &path, const Version &version,
                                         std::span<const std::uint8_t> held);

    std::map<Version, Sha256Digest> m_digests;
};

} // namespace typeglass
