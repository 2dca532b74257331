#include "previewapp.h"

#include "platform/filegroupstore.h"
#include "platform/fontconfiglanguages.h"
#include "platform/fontconfigprofile.h"
#include "platform/fontconfigrenderingsettings.h"
#include "platform/fontconfigswitch.h"
#include "platform/posixdirectorysearch.h"
#include "platform/posixworkingdirectory.h"
#include "platform/storagevolumes.h"
#include "platform/userfontinstaller.h"
#include "ui/common/remembered.h"
#include "ui/common/workerpool.h"
#include "ui/main/fontwindow.h"

#include <unistd.h>

#include <cstdio>

namespace typeglass {

TPreviewApp::TPreviewApp(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(MainWindowClassName);
    setDesktopFileName(QStringLiteral(TYPEGLASS_APP_ID));
}

// The main window goes before the platform objects it uses, and the work
// it left, cancelled, is done before this object, to which the workers
// hand their results, goes. A worker given up is not waited for.
TPreviewApp::~TPreviewApp()
{
    m_mainWindow.reset();
    // A worker given up inside a call may still come back and use the
    // platform objects below, so with one left the program ends before they
    // go, once what the windows remembered is written.
    if (!WorkerPool::Program().Finish()) {
        SaveRemembered();
        std::fflush(nullptr);
        _exit(0);
    }
}

void TPreviewApp::InitMainWindow()
{
    m_search = std::make_unique<PosixDirectorySearch>();
    m_profile = std::make_unique<FontconfigProfile>();
    m_workingDirectory = std::make_unique<PosixWorkingDirectory>();
    m_volumes = std::make_unique<StorageVolumes>();
    m_installer = std::make_unique<UserFontInstaller>(*m_profile);
    m_fontSwitch = std::make_unique<FontconfigSwitch>(*m_profile);
    m_groupStore = std::make_unique<FileGroupStore>(DefaultGroupsFile());
    m_rendering = std::make_unique<FontconfigRenderingSettings>();
    m_languages = std::make_unique<FontconfigLanguages>();
    m_mainWindow = std::make_unique<TFontWindow>(*m_search, *m_profile, *m_workingDirectory, *m_volumes, *m_installer,
                                                 *m_fontSwitch, *m_groupStore, *m_rendering, *m_languages);
    m_mainWindow->show();
}

} // namespace typeglass
