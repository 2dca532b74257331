#include "startpath.h"

#include "cli/fieldescape.h"
#include "ui/fontwindow.h"
#include "ui/shownpath.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace typeglass {

namespace {

constexpr const char *Program = "typeglass";

QString Tr(const char *text)
{
    return QCoreApplication::translate("StartPath", text);
}

} // namespace

CommandLine ReadCommandLine(const std::vector<std::string> &arguments, const std::string &currentDirectory)
{
    CommandLine line;
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (const std::string &argument : arguments) {
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        else if (!optionsEnded && (argument == "--help" || argument == "-h"))
            line.help = true;
        else if (!optionsEnded && argument.size() > 1 && argument[0] == '-')
            line.error = Tr("unknown option '%1'").arg(QString::fromLocal8Bit(argument)).toStdString();
        else
            paths.push_back(argument);
    }
    if (line.error.empty() && paths.size() > 1)
        line.error = Tr("one folder or font file at most").toStdString();
    if (line.error.empty() && paths.size() == 1) {
        if (paths.front().empty()) {
            line.error = Tr("an empty path names no folder or file").toStdString();
        } else {
            std::filesystem::path path(paths.front());
            if (path.is_relative())
                path = std::filesystem::path(currentDirectory) / path;
            line.path = path.lexically_normal().string();
        }
    }
    return line;
}

void PrintUsage(std::FILE *to)
{
    std::fprintf(to, "Usage: %s [FOLDER | FONT FILE]\n"
                     "Browse the font files of FOLDER, or of FONT FILE's folder with that file selected.\n",
                 Program);
}

Status OpenStartPath(TFontWindow &window, const std::string &path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return Status::Failed(std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        return window.OpenFolder(path);
    const std::filesystem::path file(path);
    const std::string fileName = file.filename().string();
    if (Status opened = window.OpenFolder(file.parent_path().string(), fileName); !opened.Ok())
        return opened;
    if (window.Selection().FileName != fileName)
        return Status::Failed(Tr("its folder does not list it as a font file").toLocal8Bit().toStdString());
    return Status::Done();
}

QString PathProblem(const std::string &path, const std::string &problem)
{
    return Tr("%1 cannot be opened: %2.")
        .arg(ShownPath(path), QString::fromLocal8Bit(problem));
}

void ReportStartProblem(QWidget &window, const QString &problem, std::FILE *errors)
{
    // A name from outside must not act on the terminal or split the line.
    std::fprintf(errors, "%s: %s\n", Program, EscapedField(problem.toStdString()).c_str());
    std::fflush(errors);
    QMessageBox::warning(&window, window.windowTitle(), problem);
}

} // namespace typeglass
