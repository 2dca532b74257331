// Rebuilding the catalogue from a directory, with the lines of the directory
// list beside it, and turning the catalogue into the lines of the font list.
// Nothing here knows a window: the caller shows what the scan returns.
#pragma once

#include "fontcollection.h"

#include <memory>
#include <string>
#include <vector>

namespace typeglass {

class DirectorySearch;

// One line of the directory list: what it shows and where choosing it leads.
struct DirectoryLine {
    std::string text;   // "[..]", "[name]" or "[-/mount/root-]", as bytes
    std::string choice; // "../", "name/", or a mount's root path
};

struct ScanResult {
    // The new catalogue of the entries of every kind that match the font
    // file wildcards (FontFileWildcards), one item per face; never null.
    std::unique_ptr<TFontCollection> fonts = std::make_unique<TFontCollection>();
    // The subdirectories (the parent among them) and the mounted roots,
    // sorted as the directory list shows them: only a to z folded.
    std::vector<DirectoryLine> directoryLines;
    int error = 0;          // the errno that ended the font search early, or 0
    bool truncated = false; // more faces matched than the catalogue holds
};

// A catalogue of `directory`: the faces of the entries found that match the
// font file wildcards, the first TFontCollection::MaxCount of them. Only a
// collection's file (.ttc, .otc) is opened, to count its faces; every other
// entry, and a collection that cannot be read, is one item. No directory
// lines.
ScanResult ScanDirectory(const std::string &directory, DirectorySearch &search);

// The same catalogue, and the directory lines of `directory`'s
// subdirectories and of `mountedRoots`.
ScanResult ScanDirectory(const std::string &directory, DirectorySearch &search,
                         const std::vector<std::string> &mountedRoots);

// Line i of the font list: FontItemText of item i.
std::vector<std::string> FontListLines(const TFontCollection &fonts);

// `directory` with a '/' at its end.
std::string WithTrailingSlash(std::string directory);

} // namespace typeglass
