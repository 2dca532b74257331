#include "directoryscan.h"

#include "namereader.h"
#include "wildcard.h"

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
    const std::string folder = WithTrailingSlash(directory);
    std::vector<FoundFontFile> files;
    NameReader reader;
    int room = TFontCollection::MaxCount;
    SearchRec rec;
    int status = search.FindFirst(folder + std::string(FontFileWildcards), FileAttribute::AnyFile, rec);
    while (status == SearchStatus::Found) {
        if (room == 0) {
            result.truncated = true;
            break;
        }
        // One face more than there is room for tells a cut collection.
        std::uint32_t faces = 1;
        if (MatchesWildcard(rec.Name, CollectionFileWildcards))
            faces = std::max(reader.ReadFaceCount(folder + rec.Name, std::uint32_t(room) + 1), std::uint32_t(1));
        if (faces > std::uint32_t(room))
            result.truncated = true;
        room -= int(std::min(faces, std::uint32_t(room)));
        files.push_back({std::move(rec.Name), faces});
        status = search.FindNext(rec);
    }
    search.FindClose();
    if (status > 0)
        result.error = status;
    result.fonts->InsertAll(std::move(files));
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
        lines.push_back(FontItemText(fonts.At(position)));
    return lines;
}

} // namespace typeglass
