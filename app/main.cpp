// typeglass [OPTION]... [FOLDER | FONT FILE]: the font browser, with the
// sheet of every font of the folder over it after --sheet. Qt is given
// the program's name alone, so no argument is taken as one of Qt's options.
#include "commandline.h"
#include "memorysettings.h"
#include "previewapp.h"
#include "startpath.h"
#include "translations.h"

#include "platform/posixworkingdirectory.h"
#include "ui/main/fontwindow.h"

#include <cstdio>
#include <string>
#include <vector>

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
    int argumentCount = 1;
    char *arguments[] = {argv[0], nullptr};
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
    if (line.sheet)
        window.OpenSheet();
    app.exec();
    // Every orderly end is a success, whatever the loop returned.
    return 0;
}
