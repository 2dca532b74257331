#include "directoryscan.h"

#include "platform/directorysearch.h"

#include <algorithm>

namespace typeglass {

namespace {

std::vector<DirectoryLine> SubdirectoryLines(const std::string &directory, DirectorySearch &search)
{
    std::vector<DirectoryLine> lines;
    if (directory != "/")
        lines.push_back({"[..]", "../"});
    SearchRec rec;
    // Hidden directories are not asked for, so the search passes them over.
    int status = search.FindFirst(directory + "*", FileAttribute::Directory, rec);
    while (status == SearchStatus::Found) {
        if (rec.Attr & FileAttribute::Directory)
            lines.push_back({"[" + rec.Name + "]", rec.Name + "/"});
        status = search.FindNext(rec);
    }
    search.FindClose();
    return lines;
}

} // namespace

std::string WithTrailingSlash(std::string directory)
{
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return directory;
}

ScanResult ScanDirectory(const std::string &directory, DirectorySearch &search)
{
    ScanResult result;
    std::vector<std::string> names;
    SearchRec rec;
    int status = search.FindFirst(WithTrailingSlash(directory) + FontFilePattern, FileAttribute::AnyFile, rec);
    while (status == SearchStatus::Found) {
        if (names.size() == std::size_t(TFontCollection::MaxCount)) {
            result.truncated = true;
            break;
        }
        names.push_back(std::move(rec.Name));
        status = search.FindNext(rec);
    }
    search.FindClose();
    if (status > 0)
        result.error = status;
    result.fonts->InsertAll(std::move(names));
    return result;
}

ScanResult ScanDirectory(const std::string &directory, DirectorySearch &search,
                         const std::vector<std::string> &mountedRoots)
{
    std::vector<DirectoryLine> lines = SubdirectoryLines(WithTrailingSlash(directory), search);
    for (const std::string &root : mountedRoots)
        lines.push_back({"[-" + root + "-]", root});
    std::stable_sort(lines.begin(), lines.end(),
                     [](const DirectoryLine &a, const DirectoryLine &b) { return StrIComp(a.text, b.text) < 0; });
    ScanResult result = ScanDirectory(directory, search);
    result.directoryLines = std::move(lines);
    return result;
}

std::vector<std::string> FontListLines(const TFontCollection &fonts)
{
    std::vector<std::string> lines;
    lines.reserve(std::size_t(fonts.Count()));
    for (int position = 0; position < fonts.Count(); ++position)
        lines.push_back(fonts.At(position).FileName);
    return lines;
}

} // namespace typeglass
