// A font installer that only answers as it is told and notes what it was
// asked, for tests of its callers.
#pragma once

#include "fontinstaller.h"

#include <map>
#include <string>
#include <vector>

namespace typeglass {

class MemoryFontInstaller final : public FontInstaller {
public:
    std::string UserFontFolder() const override { return userFolder; }
    bool IsInUserFolder(const std::string &file) const override { return file.starts_with(userFolder + "/"); }
    // The first of `fontFolders`, then the user's folder, that holds `file`; else its own folder.
    std::string FontFolderOf(const std::string &file) const override
    {
        for (const std::string &folder : fontFolders)
            if (file.starts_with(folder + "/"))
                return folder;
        if (IsInUserFolder(file))
            return userFolder;
        return file.substr(0, file.rfind('/'));
    }
    InstallResult Install(const std::string &source, const std::string &) override
    {
        installed.push_back(source);
        return installResult;
    }
    std::vector<std::string> InstalledFiles(const std::string &fullName) override
    {
        const auto found = files.find(fullName);
        return found == files.end() ? std::vector<std::string>() : found->second;
    }
    // Each file of `files` provides its face 0, unless `faces` names the name.
    std::vector<InstalledFace> InstalledFaces(const std::string &fullName) override
    {
        if (const auto found = faces.find(fullName); found != faces.end())
            return found->second;
        std::vector<InstalledFace> first;
        for (const std::string &file : InstalledFiles(fullName))
            first.push_back({file, 0});
        return first;
    }
    std::vector<ListedFace> EveryInstalledFace() const override { return everyFace; }
    UninstallResult Uninstall(const std::string &file, const std::string &) override
    {
        uninstalled.push_back(file);
        return uninstallResult;
    }

    std::string userFolder = "/home/user/.local/share/fonts";
    std::vector<std::string> fontFolders; // the system's font folders, as fontconfig's configuration would name them
    InstallResult installResult;
    UninstallResult uninstallResult;
    std::map<std::string, std::vector<std::string>> files; // full name -> installed files
    std::map<std::string, std::vector<InstalledFace>> faces; // full name -> installed faces
    std::vector<ListedFace> everyFace;                       // as EveryInstalledFace sorts them
    std::vector<std::string> installed;                    // the sources Install was given
    std::vector<std::string> uninstalled;                  // the files Uninstall was given
};

} // namespace typeglass
