#include "directoryscan.h"

#include "platform/directorysearch.h"

#include <vector>

namespace typeglass {

std::string WithTrailingSlash(std::string directory)
{
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return directory;
}

ScanResult ScanDirectory(const std::string &directory, DirectorySearch &search,
                         TCatalogueWindow &window, std::unique_ptr<TFontCollection> &fonts)
{
    fonts.reset();
    fonts = std::make_unique<TFontCollection>();
    // The pattern is taken before the window refills its directory list,
    // which may change what `directory` refers to.
    const std::string pattern = WithTrailingSlash(directory) + FontFilePattern;
    window.RefillDirectoryList(directory);

    ScanResult result;
    std::vector<std::string> names;
    SearchRec rec;
    int status = search.FindFirst(pattern, FileAttribute::AnyFile, rec);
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
    fonts->InsertAll(std::move(names));
    return result;
}

void FillFontList(const TFontCollection &fonts, TCatalogueWindow &window)
{
    window.ClearFontList();
    for (int position = 0; position < fonts.Count(); ++position)
        window.AddFontLine(fonts.At(position).FileName);
}

} // namespace typeglass
