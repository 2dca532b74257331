// typeglass [OPTION]... [FOLDER | FONT FILE]: the font browser, with the
// sheet of every installed font, or of the folder, over it after --sheet. Qt is given
// the program's name alone, so no argument is taken as one of Qt's options.
// It ends once its last window closes, even with a worker given up inside
// a call that never returns.
#include "commandline.h"
#include "memorysettings.h"
#include "previewapp.h"
#include "startpath.h"
#include "translations.h"

#include "platform/posixworkingdirectory.h"
#include "ui/common/remembered.h"
#include "ui/common/workerpool.h"
#include "ui/main/fontwindow.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The windows, from the application object's start to its end.
void RunWindows(const typeglass::CommandLine &line, char *programName)
{
    using namespace typeglass;
    int argumentCount = 1;
    char *arguments[] = {programName, nullptr};
    TPreviewApp app(argumentCount, arguments);
    InstallTranslations(QLocale::system(), TranslationsFolder());
    app.InitMainWindow();
    TFontWindow &window = app.MainWindow();
    OpenDroppedPaths(window);
    if (!line.path.empty()) {
        OpenStartPath(window, line.path, [&window, path = line.path](const Status &opened) {
            if (!opened.Ok())
                ReportStartProblem(window, PathProblem(path, opened.Error()), stderr);
        });
    }
    OpenStartSheet(window, line.sheet);
    app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    using namespace typeglass;
    // The folder the program was started in, before the window changes it.
    const CommandLine line = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                             PosixWorkingDirectory().Current());
    // Before the application object, which needs a display.
    if (const auto status = AnswerWithoutWindow(line))
        return *status;
    ReturnLargeBuffersToTheSystem();
    RunWindows(line, argv[0]);
    // What the windows remembered last may still be queued for its worker.
    SaveRemembered();
    // Every window has saved what it keeps (the groups file, windows.conf)
    // as it changed or closed, the application object is gone, and so is
    // every worker's work but a given-up one's. That one cannot be joined,
    // nor may the C library's exit run under it: the process ends at once.
    if (!WorkerPool::Program().Finish()) {
        std::fflush(nullptr);
        _exit(0);
    }
    // Every orderly end is a success, whatever the loop returned.
    return 0;
}
