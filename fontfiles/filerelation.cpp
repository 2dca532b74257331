#include "filerelation.h"

#include "bytesource.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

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

// What two stats already tell, or nothing when only the bytes can.
std::optional<FileRelation> RelationByStatus(const struct stat &first, const struct stat &second)
{
    if (first.st_dev == second.st_dev && first.st_ino == second.st_ino)
        return FileRelation::SameFile;
    if (!S_ISREG(first.st_mode) || !S_ISREG(second.st_mode) || first.st_size != second.st_size)
        return FileRelation::OtherFile;
    return std::nullopt;
}

FileRelation RelationByBytes(const std::string &a, const std::string &b, std::uint64_t size)
{
    FileSource left(a);
    FileSource right(b);
    if (left.OpenError() != 0 || right.OpenError() != 0)
        return FileRelation::OtherFile;
    return SameBytes(left, right, size) ? FileRelation::IdenticalCopy : FileRelation::OtherFile;
}

std::int64_t Nanoseconds(const struct timespec &time)
{
    return std::int64_t(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

FileRelation RelationBetween(const std::string &a, const std::string &b)
{
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0)
        return FileRelation::OtherFile;
    if (const auto known = RelationByStatus(first, second))
        return *known;
    return RelationByBytes(a, b, std::uint64_t(first.st_size));
}

FileRelation FileRelations::Between(const std::string &a, const std::string &b, std::span<const std::uint8_t> heldA)
{
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0)
        return FileRelation::OtherFile;
    if (const auto known = RelationByStatus(first, second))
        return *known;
    const auto version = [](const struct stat &status) {
        return Version{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::uint64_t(status.st_size),
                       Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
    };
    const auto key = std::make_pair(version(first), version(second));
    if (const auto kept = m_kept.find(key); kept != m_kept.end())
        return kept->second;
    FileRelation relation = FileRelation::OtherFile;
    if (heldA.size() == std::uint64_t(first.st_size)) {
        MemorySource left(heldA);
        FileSource right(b);
        relation = right.OpenError() == 0 && SameBytes(left, right, heldA.size()) ? FileRelation::IdenticalCopy : FileRelation::OtherFile;
    } else {
        relation = RelationByBytes(a, b, std::uint64_t(first.st_size));
    }
    if (m_kept.size() >= MaxKept)
        m_kept.clear();
    m_kept.emplace(key, relation);
    return relation;
}

} // namespace typeglass
