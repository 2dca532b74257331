// The names a folder holds, for tests that check what a save or a failure
// left beside a file.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace typeglass::test {

// Every entry of `folder`, dot-files too, sorted.
inline std::vector<std::string> Listing(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace typeglass::test
