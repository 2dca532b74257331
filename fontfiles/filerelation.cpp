/*
 * Settles how two paths relate by the cheapest means first: two stats, then SHA-256 digests only
 * for distinct regular files of equal size. The free function hashes anew on each call, while
 * FileRelations looks digests up by a version drawn from the stat. A stat or digest that fails
 * gives OtherFile.
 */
#include "filerelation.h"

#include <sys/stat.h>

#include <optional>

namespace typeglass {

namespace {

// What two stats already tell, or nothing when only the bytes can.
std::optional<FileRelation> RelationByStatus(const struct stat &first, const struct stat &second)
{
    // An inode number is unique only within its device. This comes before the test for regular
    // files, so two names of one folder are SameFile too.
    if (first.st_dev == second.st_dev && first.st_ino == second.st_ino)
        return FileRelation::SameFile;
    if (!S_ISREG(first.st_mode) || !S_ISREG(second.st_mode) || first.st_size != second.st_size)
        return FileRelation::OtherFile;
    return std::nullopt;
}

FileIdentity IdentityOf(const struct stat &status)
{
    return {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::uint64_t(status.st_size), S_ISREG(status.st_mode)};
}

FileRelation ByDigests(const std::optional<Sha256Digest> &a, const std::optional<Sha256Digest> &b)
{
    // Two empty optionals compare equal, so without the first two tests two unreadable files would
    // pass as copies.
    return a && b && *a == *b ? FileRelation::IdenticalCopy : FileRelation::OtherFile;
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
    const auto digestA = Sha256OfFile(a, IdentityOf(first));
    return digestA ? ByDigests(digestA, Sha256OfFile(b, IdentityOf(second))) : FileRelation::OtherFile;
}

std::optional<Sha256Digest> FileRelations::digestOf(const std::string &path, const Version &version,
                                                    std::span<const std::uint8_t> held)
{
    if (const auto kept = m_digests.find(version); kept != m_digests.end())
        return kept->second;
    // Held bytes of another size than the stat gave are passed over for a read of the file. An
    // empty span matches only an empty file, whose digest is that of no bytes anyway.
    const std::optional<Sha256Digest> digest =
        held.size() == version.size ? Sha256Of(held) : Sha256OfFile(path, {version.device, version.inode, version.size, true});
    // A failure is not kept, so the next call tries again.
    if (digest) {
        if (m_digests.size() >= MaxKept)
            m_digests.clear();
        m_digests.emplace(version, *digest);
    }
    return digest;
}

FileRelation FileRelations::Between(const std::string &a, const std::string &b, std::span<const std::uint8_t> heldA)
{
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0)
        return FileRelation::OtherFile;
    if (const auto known = RelationByStatus(first, second))
        return *known;
    // The change time tells apart a rewrite whose modification time was set back.
    const auto version = [](const struct stat &status) {
        return Version{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::uint64_t(status.st_size),
                       Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
    };
    const auto digestA = digestOf(a, version(first), heldA);
    // digestA is a copy, so it outlives the clearing of the map that b's digest may cause.
    return digestA ? ByDigests(digestA, digestOf(b, version(second), {})) : FileRelation::OtherFile;
}

} // namespace typeglass
