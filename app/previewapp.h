// The application object: Qt's application with the program's one main window.
#pragma once

#include <QApplication>

#include <memory>

namespace typeglass {

class DirectorySearch;
class FontInstaller;
class FontSwitch;
class FontLanguages;
class FontconfigProfile;
class GroupStore;
class RenderingSettings;
class TFontWindow;
class Volumes;
class WorkingDirectory;

class TPreviewApp final : public QApplication {
public:
    TPreviewApp(int &argc, char **argv);
    ~TPreviewApp() override;

    // Makes the main window over the Linux platform objects and shows it.
    void InitMainWindow();
    // Requires InitMainWindow first.
    TFontWindow &MainWindow() { return *m_mainWindow; }

private:
    std::unique_ptr<DirectorySearch> m_search;
    std::unique_ptr<FontconfigProfile> m_profile;
    std::unique_ptr<WorkingDirectory> m_workingDirectory;
    std::unique_ptr<Volumes> m_volumes;
    std::unique_ptr<FontInstaller> m_installer;
    std::unique_ptr<FontSwitch> m_fontSwitch;
    std::unique_ptr<GroupStore> m_groupStore;
    std::unique_ptr<RenderingSettings> m_rendering;
    std::unique_ptr<FontLanguages> m_languages;
    std::unique_ptr<TFontWindow> m_mainWindow;
};

} // namespace typeglass
