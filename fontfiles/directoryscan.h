// Rebuilding the catalogue from a directory and turning it into the lines of
// the font list. The window's side of both is the TCatalogueWindow interface.
#pragma once

#include "fontcollection.h"

#include <memory>
#include <string>

namespace typeglass {

class DirectorySearch;

// The steps a directory scan asks of the window that shows the catalogue.
class TCatalogueWindow {
public:
    virtual ~TCatalogueWindow() = default;
    // Refills the directory list from `directory` and makes it the current
    // directory.
    virtual void RefillDirectoryList(const std::string &directory) = 0;
    virtual void ClearFontList() = 0;
    // Appends a line; the font list keeps the order of the lines added.
    virtual void AddFontLine(const std::string &text) = 0;
};

constexpr const char *FontFilePattern = "*.ttf";

struct ScanResult {
    int error = 0;          // the errno that ended the search early, or 0
    bool truncated = false; // more entries matched than the catalogue holds
};

// Replaces `fonts` with a catalogue of the entries of every kind in
// `directory` that match "*.ttf". The first TFontCollection::MaxCount found
// are kept.
ScanResult ScanDirectory(const std::string &directory, DirectorySearch &search,
                         TCatalogueWindow &window, std::unique_ptr<TFontCollection> &fonts);

// Makes line i of the window's font list the file name of item i.
void FillFontList(const TFontCollection &fonts, TCatalogueWindow &window);

// `directory` with a '/' at its end.
std::string WithTrailingSlash(std::string directory);

} // namespace typeglass
