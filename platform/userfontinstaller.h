// Installs fonts into the user's font folder and makes fontconfig see them:
// the source read whole into memory, refused when it changed meanwhile,
// those bytes checked as a font and written into a hidden temporary file in
// that folder, which is then given its name, never over another file; then
// this process's configuration is reloaded and the folder's cache refreshed
// for other programs.
#pragma once

#include "fontinstaller.h"

#include <functional>
#include <utility>

namespace typeglass {

class FontconfigProfile;

// The moments of an install at which another process could change the
// source or kill this one; tests act there through InstallerTestHooks.
enum class InstallStep {
    SourceOpened,  // opened and its state taken, not yet read
    SourceChecked, // read whole, unchanged, loads as a font; not yet written
    CopyWritten,   // written into the hidden temporary file, not yet named
};

struct InstallerTestHooks {
    std::function<void(InstallStep)> atStep;
    bool namedTemporaries = false; // as on a file system without unnamed files
};

class UserFontInstaller final : public FontInstaller {
public:
    explicit UserFontInstaller(FontconfigProfile &profile, InstallerTestHooks hooks = {})
        : m_profile(profile), m_hooks(std::move(hooks))
    {
    }

    std::string UserFontFolder() const override;
    bool IsInUserFolder(const std::string &file) const override;
    std::string FontFolderOf(const std::string &file) const override;
    InstallResult Install(const std::string &source, const std::string &fullName) override;
    std::vector<std::string> InstalledFiles(const std::string &fullName) override;
    std::vector<InstalledFace> InstalledFaces(const std::string &fullName) override;
    std::vector<ListedFace> EveryInstalledFace() const override;
    UninstallResult Uninstall(const std::string &file, const std::string &fullName) override;

private:
    void Refresh(const std::string &folder);
    bool Lists(const std::string &relative, const std::string &fullName);
    void Reached(InstallStep step) const;

    FontconfigProfile &m_profile;
    InstallerTestHooks m_hooks;
};

} // namespace typeglass
