/*
 * Paths are compared as lists of components, not as text, so "/fonts2/a.ttf" is no entry of
 * "/fonts". The constructor stores the folder's spellings as such lists, and Within matches a path
 * against them without touching the disk. OpenParent takes the relative path Within yields and
 * walks down to the entry's folder, one descriptor at a time.
 */
#include "folderentries.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace typeglass {

namespace {

using Components = std::vector<std::string>;

// The components of an absolute path without "." and empty ones; nullopt
// for a relative path or one with "..".
std::optional<Components> Split(const std::string &path)
{
    if (!path.starts_with('/'))
        return std::nullopt;
    Components parts;
    std::size_t start = 1;
    while (start <= path.size()) {
        // After the last slash find gives npos, cut here to the size, so start becomes size + 1
        // and the loop ends.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

std::string Join(Components::const_iterator first, Components::const_iterator last)
{
    std::string joined;
    for (auto part = first; part != last; ++part)
        joined += (joined.empty() ? "" : "/") + *part;
    return joined;
}

} // namespace

FolderEntries::FolderEntries(const std::string &folder) : m_folder(folder)
{
    if (auto given = Split(folder))
        m_spellings.push_back(std::move(*given));
    char resolved[PATH_MAX];
    // A relative folder counts only by its resolved path; one that cannot be resolved keeps only
    // the spelling given.
    if (::realpath(folder.c_str(), resolved)) {
        if (auto real = Split(resolved); real && std::find(m_spellings.begin(), m_spellings.end(), *real) == m_spellings.end())
            m_spellings.push_back(std::move(*real));
    }
}

std::optional<std::string> FolderEntries::Within(const std::string &path) const
{
    const auto parts = Split(path);
    if (!parts)
        return std::nullopt;
    for (const Components &folder : m_spellings) {
        // The size test rules out the folder itself and keeps std::equal within parts: for "/a/b",
        // "/a/b/c/d.ttf" yields "c/d.ttf".
        if (parts->size() > folder.size() && std::equal(folder.begin(), folder.end(), parts->begin()))
            return Join(parts->begin() + std::ptrdiff_t(folder.size()), parts->end());
    }
    return std::nullopt;
}

std::optional<FolderEntries::Parent> FolderEntries::OpenParent(const std::string &relative) const
{
    const auto parts = Split("/" + relative);
    Parent parent;
    if (!parts || parts->empty()) {
        parent.error = ENOENT;
        return parent;
    }
    parent.name = parts->back();
    parent.folder = Descriptor(::open(m_folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!parent.folder.Valid())
        parent.error = errno;
    for (auto part = parts->begin(); parent.folder.Valid() && part + 1 != parts->end(); ++part) {
        Descriptor next(::openat(parent.folder.Get(), part->c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.Valid()) {
            parent.error = errno;
            struct stat info {};
            // The failed open's errno does not tell a link from a plain file, so the entry itself
            // is looked at, after errno is saved.
            if (::fstatat(parent.folder.Get(), part->c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
                return std::nullopt;
        }
        parent.folder = std::move(next);
    }
    return parent;
}

} // namespace typeglass
