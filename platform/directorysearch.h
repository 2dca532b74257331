// The directory search: the entries of one directory that a wildcard matches,
// one at a time, of the kinds asked for.
#pragma once

#include <memory>
#include <string>

namespace typeglass {

namespace FileAttribute {
constexpr unsigned ReadOnly = 0x01;
constexpr unsigned Hidden = 0x02;
constexpr unsigned System = 0x04;
constexpr unsigned VolumeLabel = 0x08;
constexpr unsigned Directory = 0x10;
constexpr unsigned Archive = 0x20;
constexpr unsigned AnyFile = 0x3F;
} // namespace FileAttribute

// What FindFirst and FindNext yield: Found, NoMoreFiles, or the errno of the
// failure that ended the search (a directory that cannot be read).
namespace SearchStatus {
constexpr int Found = 0;
constexpr int NoMoreFiles = -1;
} // namespace SearchStatus

struct SearchRec {
    std::string Name; // the entry's name, no directory part
    // Hidden and Directory; a link to a directory counts as one, except in a
    // search for every kind (FileAttribute::AnyFile), which does not look.
    unsigned Attr = 0;
};

class DirectorySearch {
public:
    virtual ~DirectorySearch() = default;
    // Starts a search for `pattern`, a directory path ending in '/' followed
    // by a wildcard such as "*.ttf", or several separated by ';'
    // ("*.ttf;*.otf"), and places the first entry of a kind in
    // `attributes` in `rec`. Any search still open is closed first.
    virtual int FindFirst(const std::string &pattern, unsigned attributes, SearchRec &rec) = 0;
    // Places the next entry of the search in `rec`.
    virtual int FindNext(SearchRec &rec) = 0;
    // Ends the search; FindNext then yields NoMoreFiles.
    virtual void FindClose() = 0;
    // A search of its own over the same directories, for another thread:
    // a search is used by one thread at a time.
    virtual std::unique_ptr<DirectorySearch> Another() const = 0;
};

} // namespace typeglass
