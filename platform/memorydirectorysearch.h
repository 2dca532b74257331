// A directory search over directories held in memory: each a list of entries
// in the order the search finds them, or an error it fails with.
#pragma once

#include "directorysearch.h"

#include <map>
#include <string>
#include <vector>

namespace typeglass {

class MemoryDirectorySearch final : public DirectorySearch {
public:
    struct Entry {
        std::string name;
        unsigned attributes = 0;
    };

    // `directory` ends in '/'.
    void AddDirectory(const std::string &directory, std::vector<Entry> entries);
    // The search of `directory` fails with `error` (an errno) after
    // `goodEntries` entries; 0 entries means it cannot be opened.
    void FailDirectory(const std::string &directory, int error, std::size_t goodEntries = 0);

    int FindFirst(const std::string &pattern, unsigned attributes, SearchRec &rec) override;
    int FindNext(SearchRec &rec) override;
    void FindClose() override;
    // The same directories as they are now, with no search open.
    std::unique_ptr<DirectorySearch> Another() const override;

    int SearchesStarted() const { return m_searchesStarted; }
    bool IsOpen() const { return m_current != nullptr; }

private:
    struct Directory {
        std::vector<Entry> entries;
        int error = 0;
        std::size_t goodEntries = 0;
    };

    std::map<std::string, Directory> m_directories;
    const Directory *m_current = nullptr;
    std::size_t m_next = 0;
    std::string m_wildcard;
    unsigned m_attributes = 0;
    int m_searchesStarted = 0;
};

} // namespace typeglass
