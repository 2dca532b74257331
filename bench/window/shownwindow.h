// The main window as the program shows it, over the Linux directory search,
// current directory and mounted volumes, on Qt's offscreen platform so that
// no display is needed; it starts in a folder the benchmark chooses. The
// window reads and draws a selection on a worker: what a selection costs is
// timed until the window has shown it.
#pragma once

#include "platform/fixedrenderingsettings.h"
#include "platform/fontconfiglanguages.h"
#include "platform/memoryfontinstaller.h"
#include "platform/memoryfontswitch.h"
#include "platform/memorygroupstore.h"
#include "platform/posixdirectorysearch.h"
#include "platform/posixworkingdirectory.h"
#include "platform/storagevolumes.h"
#include "ui/main/fontwindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QPoint>

#include <chrono>
#include <memory>
#include <string>

namespace typeglass::bench {

// The application of a benchmark program, on Qt's offscreen platform. Qt is
// given the program's name alone: the benchmark's flags are not its own.
class OffscreenApplication {
public:
    explicit OffscreenApplication(char *programName);

private:
    static int UseOffscreenPlatform();

    int m_argc;
    char *m_argv[2];
    QApplication m_application;
};

// The process's current directory, as the program has it, with browsing
// started in `start` rather than the system's font folder.
class StartingIn final : public WorkingDirectory {
public:
    explicit StartingIn(std::string start) : m_start(std::move(start)) {}

    std::string StartDirectory() override { return m_start; }
    Status ChangeTo(const std::string &directory) override { return m_posix.ChangeTo(directory); }
    std::string Current() override { return m_posix.Current(); }

private:
    std::string m_start;
    PosixWorkingDirectory m_posix;
};

// A shown main window listing `folder`, with `profile` for the installed
// fonts, its first selection shown. Nothing timed here installs a font or
// keeps a group, so the installer and the groups are stand-ins; the
// rendering settings are fixed, so that every machine draws the same.
class ShownWindow {
public:
    ShownWindow(const std::string &folder, Profile &profile);

    TFontWindow &Window() { return *m_window; }
    // The stand-in installer, whose list of installed faces a benchmark sets.
    MemoryFontInstaller &Installer() { return m_installer; }
    // Runs the event loop until the window shows the selection asked for
    // last, at once when it already does; throws when it never comes.
    void WaitForSelection();
    template <typename Control>
    Control *Find(const char *name) const
    {
        return m_window->findChild<Control *>(QLatin1String(name));
    }

private:
    PosixDirectorySearch m_search;
    StartingIn m_workingDirectory;
    StorageVolumes m_volumes;
    MemoryFontInstaller m_installer;
    MemoryFontSwitch m_fontSwitch;
    MemoryGroupStore m_groups;
    FixedRenderingSettings m_rendering;
    FontconfigLanguages m_languages;
    std::unique_ptr<TFontWindow> m_window;
};

// The middle of `line`'s row in `list`, in the list's viewport.
QPoint CentreOf(const QListWidget &list, const QString &line);

// Runs `action` and takes the wall-clock time it took as the iteration's
// (the benchmarks use manual time).
template <typename Action>
void TimeIteration(benchmark::State &state, Action &&action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
}

} // namespace typeglass::bench
