/*
 * Walks depth first with a stack of relative paths in place of recursion. A folder's subfolders
 * are stacked before it is handed to the visitor, so nothing the visitor does to it alters the
 * walk. A folder whose stat fails is still handed over, with the errno in its scan.
 */
#include "folderwalk.h"

#include "fontcollection.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <utility>
#include <vector>

namespace typeglass {

namespace {

// The subfolders among a scan's directory lines ("name/"), in walk order.
std::vector<std::string> Subfolders(const ScanResult &scan)
{
    std::vector<std::string> names;
    for (const DirectoryLine &line : scan.directoryLines) {
        if (line.choice != "../")
            names.push_back(line.choice);
    }
    // Names equal when folded, such as "Fonts/" and "fonts/", go by their bytes; the sort is not
    // stable and would otherwise leave their order open.
    std::ranges::sort(names, [](const std::string &a, const std::string &b) {
        const int folded = StrIComp(a, b);
        return folded != 0 ? folded < 0 : StrComp(a, b) < 0;
    });
    return names;
}

} // namespace

void WalkFolders(const std::string &top, DirectorySearch &search, const std::function<bool(WalkedFolder &)> &visit)
{
    std::set<std::pair<dev_t, ino_t>> seen;
    // Folders still to visit, the next one last.
    std::vector<std::string> pending = {std::string()};
    while (!pending.empty()) {
        WalkedFolder folder{std::move(pending.back()), {}};
        pending.pop_back();
        const std::string path = top + folder.relative;
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) {
            folder.scan.error = errno;
        } else if (!seen.insert({status.st_dev, status.st_ino}).second) {
            continue;
        } else {
            folder.scan = ScanDirectory(path, search, {});
            const std::vector<std::string> subfolders = Subfolders(folder.scan);
            // Pushed last name first: of a/ and b/, a/ ends on top, and its own subfolders then go
            // above b/.
            for (auto name = subfolders.rbegin(); name != subfolders.rend(); ++name)
                pending.push_back(folder.relative + *name);
        }
        if (!visit(folder))
            return;
    }
}

} // namespace typeglass
