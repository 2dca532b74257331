// What the command line asks of the program: `typeglass [FOLDER | FONT FILE]`
// opens that folder, or that file's folder with the file selected. With no
// argument the program starts in its usual folder.
#pragma once

#include "platform/status.h"

#include <cstdio>
#include <string>
#include <vector>

class QString;
class QWidget;

namespace typeglass {

class TFontWindow;

struct CommandLine {
    bool help = false;
    std::string path;  // the folder or file to open, as a full path; empty for none
    std::string error; // what is wrong with the arguments; empty when nothing is
};

// Reads the arguments after the program's name; a relative path is taken
// from `currentDirectory`, the directory the program was started in.
CommandLine ReadCommandLine(const std::vector<std::string> &arguments, const std::string &currentDirectory);

void PrintUsage(std::FILE *to);

// Shows `path` in `window`: a folder listed, or a font file's folder with
// that file selected. When it cannot, the result says why and the window is
// left as it was, except that a file its folder does not list as a font
// leaves that folder listed.
Status OpenStartPath(TFontWindow &window, const std::string &path);

// "PATH cannot be opened: PROBLEM."
QString PathProblem(const std::string &path, const std::string &problem);

// Says `problem` on `errors`, after the program's name, and in a message box
// over `window`.
void ReportStartProblem(QWidget &window, const QString &problem, std::FILE *errors);

} // namespace typeglass
