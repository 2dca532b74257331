/*
 * Opens a path in the window and words what went wrong. The command line and dropped paths share
 * OpenStartPath, which tells a folder from a file, has the window list the folder and passes the
 * outcome to a callback. That callback may run before OpenStartPath returns, as it does when the
 * path cannot be examined, or later, once the folder is read.
 */
#include "startpath.h"
#include "commandline.h"

#include "cli/fieldescape.h"
#include "ui/main/fontwindow.h"
#include "ui/sheet/fontsheet.h"
#include "texts/shownpath.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace typeglass {

namespace {

// The context of this file's words in the translations, named as the context:
// lupdate takes the one in some places and the other in others.
struct StartPath {
    Q_DECLARE_TR_FUNCTIONS(StartPath)
};

} // namespace

void OpenStartPath(TFontWindow &window, const std::string &path, PathOpened opened)
{
    struct stat status {};
    // stat follows symbolic links, so a link to a folder opens as a folder.
    if (::stat(path.c_str(), &status) != 0) {
        opened(Status::Failed(std::strerror(errno)));
        return;
    }
    if (S_ISDIR(status.st_mode)) {
        window.OpenFolder(path, {}, std::move(opened));
        return;
    }
    // Splits "/a/b.ttf" into "/a" and "b.ttf". The path needs a folder part: a bare file name
    // would leave the parent empty.
    const std::filesystem::path file(path);
    const std::string fileName = file.filename().string();
    window.OpenFolder(file.parent_path().string(), fileName,
                      [&window, fileName, opened = std::move(opened)](const Status &listed) {
                          // A folder can be listed without the file being among its fonts, so
                          // success also requires the selection to have landed on that name.
                          if (listed.Ok() && window.Selection().FileName != fileName)
                              opened(Status::Failed(StartPath::tr("its folder does not list it as a font file").toLocal8Bit().toStdString()));
                          else
                              opened(listed);
                      });
}

void OpenStartSheet(TFontWindow &window, CommandLine::Sheet sheet)
{
    switch (sheet) {
    case CommandLine::Sheet::None:
        return;
    case CommandLine::Sheet::Folder:
        window.OpenSheet().ShowSource(SheetSource::Folder);
        return;
    case CommandLine::Sheet::FolderAndBelow:
        window.OpenSheet().ShowSource(SheetSource::FolderAndBelow);
        return;
    case CommandLine::Sheet::Installed:
        window.OpenSheet().ShowSource(SheetSource::Installed);
        return;
    }
}

void OpenDroppedPaths(TFontWindow &window)
{
    // Passing the window as context ends the connection with it. The inner callback copies `path`,
    // as it may run after the signal's argument is gone.
    QObject::connect(&window, &TFontWindow::PathDropped, &window, [&window](const std::string &path) {
        OpenStartPath(window, path, [&window, path](const Status &opened) {
            if (!opened.Ok())
                QMessageBox::warning(&window, window.windowTitle(), PathProblem(path, opened.Error()));
        });
    });
}

QString PathProblem(const std::string &path, const std::string &problem)
{
    // Both values go into one arg() call, so a "%2" inside a path is not taken for the second
    // placeholder.
    return StartPath::tr("%1 cannot be opened: %2.")
        .arg(ShownPath(path), QString::fromLocal8Bit(problem));
}

void ReportStartProblem(QWidget &window, const QString &problem, std::FILE *errors)
{
    // A name from outside must not act on the terminal or split the line.
    std::fprintf(errors, "%s: %s\n", ProgramName, EscapedField(problem.toStdString()).c_str());
    // Flushed first because the message box blocks until the user closes it.
    std::fflush(errors);
    QMessageBox::warning(&window, window.windowTitle(), problem);
}

} // namespace typeglass
