// The folders of a tree, each scanned once by the directory scan: the top
// folder first, then each subfolder with everything below it before the
// next, subfolders in name order (only a to z folded, then byte by byte).
// Hidden folders are passed over, as the window's directory list passes
// them over. Links to folders are followed, but a folder reached again,
// through a link or a loop of links, is passed over: folders are told apart
// by device and inode, so the walk ends however the links point.
#pragma once

#include "directoryscan.h"

#include <functional>
#include <string>

namespace typeglass {

class DirectorySearch;

struct WalkedFolder {
    std::string relative; // the path below the top folder, ending in '/'; empty for the top folder
    ScanResult scan;      // its catalogue; `error` says why it could not be read
};

// Walks the tree at `top` (a path ending in '/'), handing each folder to
// `visit` until it yields false.
void WalkFolders(const std::string &top, DirectorySearch &search, const std::function<bool(WalkedFolder &)> &visit);

} // namespace typeglass
