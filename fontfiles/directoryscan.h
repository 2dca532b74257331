// Rebuilding the catalogue from a directory, with the lines of the directory
// list beside it, and turning the catalogue into the lines of the font list.
// Nothing here knows a window: the caller shows what the scan returns.
#pragma once

#include "fontcollection.h"

#include <cstdint>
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

// Faces of one file the catalogue lists at most, so that no file can crowd
// the folder's other fonts out of it.
constexpr std::uint32_t MaxFacesPerFile = 256;

// A collection that holds more faces than the catalogue lists of it.
struct CutCollection {
    std::string fileName;
    std::uint32_t facesHeld = 0;   // ReadHeldFaces's count
    std::uint32_t facesListed = 0; // the first faces held, at most MaxFacesPerFile
};

struct ScanResult {
    // The new catalogue of the entries of every kind that match the font
    // file wildcards (FontFileWildcards), one item per face; never null.
    std::unique_ptr<TFontCollection> fonts = std::make_unique<TFontCollection>();
    // The subdirectories (the parent among them) and the mounted roots,
    // sorted as the directory list shows them: only a to z folded.
    std::vector<DirectoryLine> directoryLines;
    // The collections of more than MaxFacesPerFile faces, sorted by name
    // with only a to z folded, then byte by byte.
    std::vector<CutCollection> cutCollections;
    int error = 0;          // the errno that ended the font search early, or 0
    bool truncated = false; // more faces matched than the catalogue holds
};

// A catalogue of `directory`: the faces of the entries found that match the
// font file wildcards. Only a collection's file (.ttc, .otc) is opened, to
// learn the faces it holds (ReadHeldFaces), of which the first
// MaxFacesPerFile are listed; every other entry, and a collection that
// cannot be read or holds no face, is one item. When the catalogue
// (TFontCollection::MaxCount) cannot take every face, the first MaxCount
// entries found each keep their first face, and the room left goes to the
// further faces of the files found first. No directory lines.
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
