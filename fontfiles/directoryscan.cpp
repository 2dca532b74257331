#include "directoryscan.h"

#include "heldfaces.h"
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

// The first MaxFacesPerFile faces the collection `file` holds.
void ListHeldFaces(const std::string &folder, FoundFontFile &file)
{
    HeldFaces held = ReadHeldFaces(folder + file.fileName, MaxFacesPerFile);
    file.facesHeld = held.Count();
    file.faces = std::move(held.faces);
}

// Cuts the faces of `files` to what the catalogue holds: each file keeps its
// first face, and the room left goes to the further faces of the files in
// the order found. Yields whether any face was cut.
bool ShareRoom(std::vector<FoundFontFile> &files)
{
    std::size_t room = std::size_t(TFontCollection::MaxCount) - files.size();
    bool cut = false;
    for (FoundFontFile &file : files) {
        const std::size_t further = file.faces.empty() ? 0 : file.faces.size() - 1;
        const std::size_t kept = std::min(further, room);
        cut = cut || kept < further;
        file.faces.resize(file.faces.empty() ? 0 : 1 + kept);
        room -= kept;
    }
    return cut;
}

// The collections that hold more faces than one file may list, sorted by
// name with only a to z folded, then byte by byte.
std::vector<CutCollection> CutCollections(const std::vector<FoundFontFile> &files)
{
    std::vector<CutCollection> cut;
    for (const FoundFontFile &file : files) {
        if (file.facesHeld > MaxFacesPerFile)
            cut.push_back({file.fileName, file.facesHeld, std::uint32_t(file.faces.size())});
    }
    std::ranges::sort(cut, [](const CutCollection &a, const CutCollection &b) {
        const int folded = StrIComp(a.fileName, b.fileName);
        return folded != 0 ? folded < 0 : StrComp(a.fileName, b.fileName) < 0;
    });
    return cut;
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
    SearchRec rec;
    int status = search.FindFirst(folder + std::string(FontFileWildcards), FileAttribute::AnyFile, rec);
    while (status == SearchStatus::Found) {
        if (files.size() == std::size_t(TFontCollection::MaxCount)) {
            result.truncated = true;
            break;
        }
        FoundFontFile file{std::move(rec.Name)};
        if (MatchesWildcard(file.fileName, CollectionFileWildcards))
            ListHeldFaces(folder, file);
        files.push_back(std::move(file));
        status = search.FindNext(rec);
    }
    search.FindClose();
    if (status > 0)
        result.error = status;
    if (ShareRoom(files))
        result.truncated = true;
    result.cutCollections = CutCollections(files);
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
