// Installs fonts into the user's font folder and makes fontconfig see them:
// a copy written to a temporary file and renamed into place, never over
// another file; then this process's configuration is reloaded and the
// folder's cache refreshed for other programs.
#pragma once

#include "fontinstaller.h"

namespace typeglass {

class FontconfigProfile;

class UserFontInstaller final : public FontInstaller {
public:
    explicit UserFontInstaller(FontconfigProfile &profile) : m_profile(profile) {}

    std::string UserFontFolder() const override;
    bool IsInUserFolder(const std::string &file) const override;
    InstallResult Install(const std::string &source, const std::string &fullName) override;
    std::vector<std::string> InstalledFiles(const std::string &fullName) override;
    UninstallResult Uninstall(const std::string &file, const std::string &fullName) override;

private:
    void refresh(const std::string &folder);
    bool listedUnder(const std::string &file, const std::string &fullName);

    FontconfigProfile &m_profile;
};

} // namespace typeglass
