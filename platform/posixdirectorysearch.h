// The directory search over opendir/readdir.
#pragma once

#include "directorysearch.h"

#include <dirent.h>

namespace typeglass {

class PosixDirectorySearch final : public DirectorySearch {
public:
    PosixDirectorySearch() = default;
    ~PosixDirectorySearch() override;
    // A copy would share m_dir, and both destructors would close the same stream.
    PosixDirectorySearch(const PosixDirectorySearch &) = delete;
    PosixDirectorySearch &operator=(const PosixDirectorySearch &) = delete;

    int FindFirst(const std::string &pattern, unsigned attributes, SearchRec &rec) override;
    int FindNext(SearchRec &rec) override;
    void FindClose() override;
    std::unique_ptr<DirectorySearch> Another() const override;

private:
    // Null unless a search is open: FindNext closes it at the end or on a read error, and later
    // calls report NoMoreFiles.
    DIR *m_dir = nullptr;
    std::string m_wildcard;
    unsigned m_attributes = 0;
};

} // namespace typeglass
