// The command line's FOLDER or FONT FILE in the window: that folder, or that
// file's folder with the file selected; and the sheet it asks for.
#pragma once

#include "commandline.h"

#include "platform/status.h"

#include <cstdio>
#include <functional>
#include <string>

class QString;
class QWidget;

namespace typeglass {

class TFontWindow;

// What opening a path came to, told once the window shows it.
using PathOpened = std::function<void(const Status &)>;

// Shows `path` in `window`: a folder listed, or a font file's folder with
// that file selected, once the window's worker has read the folder. When it
// cannot, `opened` is told why and the window is left as it was, except
// that a file its folder does not list as a font leaves that folder listed.
// A path opened later overtakes it, and `opened` is then not called.
void OpenStartPath(TFontWindow &window, const std::string &path, PathOpened opened);

// Opens over `window` the sheet `sheet` asks for, if any: of the folder
// `window` lists (below it too), or of every installed font. What the
// command line asks for wins over what the sheet showed last.
void OpenStartSheet(TFontWindow &window, CommandLine::Sheet sheet);

// Has a file or folder dropped on `window` opened as OpenStartPath opens
// the command line's, and a problem said in a message box.
void OpenDroppedPaths(TFontWindow &window);

// "PATH cannot be opened: PROBLEM."
QString PathProblem(const std::string &path, const std::string &problem);

// Says `problem` on `errors`, after the program's name, and in a message box
// over `window`.
void ReportStartProblem(QWidget &window, const QString &problem, std::FILE *errors);

} // namespace typeglass
