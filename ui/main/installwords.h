// The words of installing and uninstalling a font: the question asked before
// an uninstall, and what the main window says of the outcome, composed from
// what the installer answered. Full names are UTF-8, paths their bytes; both
// show as they are, whatever they hold.
#pragma once

#include "platform/fontinstaller.h"

#include <QString>

#include <string>
#include <vector>

namespace typeglass {

// The installed state of `fullName` changed since the window showed it:
// another program installed it (`installedNow`) or removed it.
QString ChangedMeanwhileText(const std::string &fullName, bool installedNow);

// `file` was not installed, for the reason `why`.
QString NotInstalledText(const std::string &file, const QString &why);

// An install of `source` that ended NotAFont or Failed.
QString InstallFailedText(const InstallResult &result, const std::string &source);

// An install of `source` that copied it or found it already there, and the
// files fontconfig lists for `fullName` now (the installed copy among them or
// not), each other one of which is named.
QString InstalledText(const InstallResult &result, const std::string &source, const std::string &fullName,
                      const std::vector<std::string> &installedFiles);

// Nothing is uninstalled: every file of `fullName` is the system's.
QString SystemFontText(const std::string &fullName, const std::vector<std::string> &systemFiles);

// Asked before `userFiles` are deleted; `collection` when one of them is a
// font collection, whose every face goes with it.
QString UninstallQuestion(const std::string &fullName, const std::vector<std::string> &userFiles, bool collection);

struct FileUninstalled {
    std::string file;
    UninstallResult result;
};

// What the uninstall of each file came to, and the files that still provide
// `fullName`.
QString UninstalledText(const std::string &fullName, const std::vector<FileUninstalled> &uninstalled,
                        const std::vector<std::string> &stillInstalled);

} // namespace typeglass
