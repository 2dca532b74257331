// How two paths relate as files: one file under two names, two files with
// the same bytes, or two different files. Reads no more than the two files'
// bytes, and nothing blocks on a FIFO or device.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <utility>

namespace typeglass {

enum class FileRelation {
    SameFile,      // both paths lead to one file (links followed)
    IdenticalCopy, // two regular files with the same bytes
    OtherFile,     // anything else, a path that cannot be read among it
};

// How the files at two paths relate, found now: by their status, and by
// their bytes when two regular files have the same size.
FileRelation RelationBetween(const std::string &a, const std::string &b);

// Finds how two paths relate, and keeps the answers of byte comparisons
// while neither file changes (same file, size, modification and change
// times), so that choosing a font again does not read both files again.
class FileRelations {
public:
    // `heldA`, when given, is the bytes of `a` already read, compared in
    // place of a second read of it.
    FileRelation Between(const std::string &a, const std::string &b, std::span<const std::uint8_t> heldA = {});

    // Answers kept at most; past that the oldest are forgotten all at once.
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
    std::map<std::pair<Version, Version>, FileRelation> m_kept;
};

} // namespace typeglass
