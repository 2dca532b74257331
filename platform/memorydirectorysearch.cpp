/*
 * Plays back directories held in memory as a search. FindFirst picks the directory and keeps the
 * wildcard and attributes, FindNext moves a position through its entries, and reaching the end or
 * the set error closes the search.
 */
#include "memorydirectorysearch.h"

#include "fontfiles/wildcard.h"

#include <cerrno>

namespace typeglass {

void MemoryDirectorySearch::AddDirectory(const std::string &directory, std::vector<Entry> entries)
{
    m_directories[directory].entries = std::move(entries);
}

void MemoryDirectorySearch::FailDirectory(const std::string &directory, int error, std::size_t goodEntries)
{
    auto &entry = m_directories[directory];
    entry.error = error;
    entry.goodEntries = goodEntries;
}

int MemoryDirectorySearch::FindFirst(const std::string &pattern, unsigned attributes, SearchRec &rec)
{
    FindClose();
    ++m_searchesStarted;
    const auto slash = pattern.rfind('/');
    const auto found = m_directories.find(pattern.substr(0, slash + 1));
    if (found == m_directories.end())
        return ENOENT;
    if (found->second.error && found->second.goodEntries == 0)
        return found->second.error;
    m_current = &found->second;
    m_next = 0;
    m_wildcard = pattern.substr(slash + 1);
    m_attributes = attributes;
    return FindNext(rec);
}

int MemoryDirectorySearch::FindNext(SearchRec &rec)
{
    if (!m_current)
        return SearchStatus::NoMoreFiles;
    while (m_next < m_current->entries.size()) {
        // With goodEntries 2 and three entries, the first two are considered, matching or not, and
        // the error replaces the third.
        if (m_current->error && m_next == m_current->goodEntries) {
            const int error = m_current->error;
            FindClose();
            return error;
        }
        const Entry &entry = m_current->entries[m_next++];
        const unsigned special = FileAttribute::Hidden | FileAttribute::Directory;
        // A hidden entry or a directory is passed over unless the caller asked for that attribute.
        if (!MatchesWildcard(entry.name, m_wildcard) || (entry.attributes & special & ~m_attributes))
            continue;
        rec.Name = entry.name;
        rec.Attr = entry.attributes;
        return SearchStatus::Found;
    }
    FindClose();
    return SearchStatus::NoMoreFiles;
}

void MemoryDirectorySearch::FindClose()
{
    m_current = nullptr;
}

std::unique_ptr<DirectorySearch> MemoryDirectorySearch::Another() const
{
    auto another = std::make_unique<MemoryDirectorySearch>();
    // The open search is not copied, since m_current points into this object's own map.
    another->m_directories = m_directories;
    return another;
}

} // namespace typeglass
