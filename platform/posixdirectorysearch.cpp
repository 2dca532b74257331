#include "posixdirectorysearch.h"

#include "fontfiles/wildcard.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace typeglass {

namespace {

bool IsDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Whether the entry is a directory: a link to one counts, and where the file
// system does not say what an entry is, it is asked. With `resolve` false
// neither is looked up, which costs a system call an entry.
bool IsDirectory(DIR *dir, const dirent &entry, bool resolve)
{
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat info {};
    return resolve && ::fstatat(::dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

unsigned AttributesOf(DIR *dir, const dirent &entry, bool resolve)
{
    unsigned attributes = 0;
    if (entry.d_name[0] == '.')
        attributes |= FileAttribute::Hidden;
    if (IsDirectory(dir, entry, resolve))
        attributes |= FileAttribute::Directory;
    return attributes;
}

} // namespace

PosixDirectorySearch::~PosixDirectorySearch()
{
    FindClose();
}

int PosixDirectorySearch::FindFirst(const std::string &pattern, unsigned attributes, SearchRec &rec)
{
    FindClose();
    const auto slash = pattern.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : pattern.substr(0, slash + 1);
    m_wildcard = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    m_attributes = attributes;
    // opendir opens with O_DIRECTORY | O_NONBLOCK: a FIFO of that name fails at once.
    m_dir = ::opendir(directory.c_str());
    if (!m_dir)
        return errno ? errno : EIO;
    return FindNext(rec);
}

int PosixDirectorySearch::FindNext(SearchRec &rec)
{
    if (!m_dir)
        return SearchStatus::NoMoreFiles;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(m_dir);
        if (!entry) {
            const int error = errno;
            FindClose();
            return error ? error : SearchStatus::NoMoreFiles;
        }
        if (IsDotOrDotDot(entry->d_name) || !MatchesWildcard(entry->d_name, m_wildcard))
            continue;
        // Entries of a kind not asked for are passed over, as with DOS masks.
        // A search for every kind passes nothing over, and its callers (the
        // font file scan) do not ask what a link points to.
        const unsigned attributes = AttributesOf(m_dir, *entry, m_attributes != FileAttribute::AnyFile);
        const unsigned special = FileAttribute::Hidden | FileAttribute::Directory;
        if ((attributes & special & ~m_attributes) != 0)
            continue;
        rec.Name.assign(entry->d_name);
        rec.Attr = attributes;
        return SearchStatus::Found;
    }
}

void PosixDirectorySearch::FindClose()
{
    if (m_dir) {
        ::closedir(m_dir);
        m_dir = nullptr;
    }
}

std::unique_ptr<DirectorySearch> PosixDirectorySearch::Another() const
{
    return std::make_unique<PosixDirectorySearch>();
}

} // namespace typeglass
