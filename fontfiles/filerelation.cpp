#include "filerelation.h"

#include "bytesource.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace typeglass {

namespace {

constexpr std::size_t CompareChunk = std::size_t(1) << 16;

// Whether the first `size` bytes of both sources are the same; a source that
// delivers fewer (cut short meanwhile) differs.
bool SameBytes(ByteSource &a, ByteSource &b, std::uint64_t size)
{
    std::array<std::uint8_t, CompareChunk> left;
    std::array<std::uint8_t, CompareChunk> right;
    for (std::uint64_t at = 0; at < size;) {
        const std::size_t want = std::size_t(std::min<std::uint64_t>(CompareChunk, size - at));
        const std::size_t got = a.ReadAt(at, std::span(left.data(), want));
        if (got != want || b.ReadAt(at, std::span(right.data(), want)) != want
            || !std::equal(left.begin(), left.begin() + std::ptrdiff_t(want), right.begin()))
            return false;
        at += want;
    }
    return true;
}

} // namespace

FileRelation RelationBetween(const std::string &a, const std::string &b)
{
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0)
        return FileRelation::OtherFile;
    if (first.st_dev == second.st_dev && first.st_ino == second.st_ino)
        return FileRelation::SameFile;
    if (!S_ISREG(first.st_mode) || !S_ISREG(second.st_mode) || first.st_size != second.st_size)
        return FileRelation::OtherFile;
    FileSource left(a);
    FileSource right(b);
    if (left.OpenError() != 0 || right.OpenError() != 0)
        return FileRelation::OtherFile;
    return SameBytes(left, right, std::uint64_t(first.st_size)) ? FileRelation::IdenticalCopy
                                                                 : FileRelation::OtherFile;
}

} // namespace typeglass
