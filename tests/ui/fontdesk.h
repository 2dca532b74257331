// The main window over real folders of real fonts, read by the directory
// search of the disk, with the groups store a test gives it.
#pragma once

#include "tests/ui/fixturefonts.h"
#include "tests/ui/modalanswers.h"
#include "tests/ui/windowdriver.h"

#include "platform/fixedrenderingsettings.h"
#include "platform/memoryfontlanguages.h"
#include "platform/memoryfontinstaller.h"
#include "platform/memoryfontswitch.h"
#include "platform/memoryprofile.h"
#include "platform/memoryvolumes.h"
#include "platform/memoryworkingdirectory.h"
#include "platform/posixdirectorysearch.h"
#include "ui/main/fontwindow.h"
#include "ui/main/sampleview.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace typeglass::test {

// Folder A holds sans.ttf (DejaVu Sans) and serif.ttf (Liberation Serif),
// folder B bold.ttf (DejaVu Sans Bold), folder "empty" nothing; the window
// starts in A.
struct FontDesk : WindowDriver {
    QTemporaryDir temp;
    std::string a;
    std::string b;
    PosixDirectorySearch search;
    MemoryProfile profile;
    std::unique_ptr<MemoryWorkingDirectory> workingDirectory;
    MemoryVolumes volumes{{"/"}};
    MemoryFontInstaller installer;
    MemoryFontSwitch fontSwitch;
    FixedRenderingSettings rendering;
    MemoryFontLanguages languages;

    FontDesk()
    {
        const QString root = temp.path();
        a = root.toStdString() + "/A/";
        b = root.toStdString() + "/B/";
        QVERIFY(fixtures::CopyFont(fixtures::DejaVuSans, root + "/A", "sans.ttf"));
        QVERIFY(fixtures::CopyFont(fixtures::LiberationSerif, root + "/A", "serif.ttf"));
        QVERIFY(fixtures::CopyFont(fixtures::DejaVuSansBold, root + "/B", "bold.ttf"));
        QVERIFY(QDir(root).mkdir("empty"));
        workingDirectory = std::make_unique<MemoryWorkingDirectory>(root.toStdString() + "/A");
    }
    // The window goes before the platform objects it uses.
    ~FontDesk() { Close(); }

    TFontWindow &Open(GroupStore &groups)
    {
        return Show(std::make_unique<TFontWindow>(search, profile, *workingDirectory, volumes, installer, fontSwitch, groups, rendering, languages));
    }
};

} // namespace typeglass::test
