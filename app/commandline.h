// What the command line asks of the program: `typeglass [OPTION]... [--]
// [FOLDER | FONT FILE]`. It is read before any window or display exists, so
// that --help, --version and bad usage are answered on the terminal alone,
// as the console programs answer them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace typeglass {

constexpr const char *ProgramName = "typeglass";

struct CommandLine {
    enum class Request { Window, Help, Version };
    Request request = Request::Window;
    // Which sheet opens over the window: none, of the window's folder, of
    // that folder and every folder below it, of every installed font.
    enum class Sheet { None, Folder, FolderAndBelow, Installed };
    std::string path;  // the folder or file to open, as a full path; empty for none
    Sheet sheet = Sheet::None;
    std::string error; // what is wrong with the arguments, in words; empty when nothing is
};

// Reads the arguments after the program's name; a relative path is taken
// from `currentDirectory`, the directory the program was started in. The
// first --help or --version answers alone, whatever follows it.
CommandLine ReadCommandLine(const std::vector<std::string> &arguments, const std::string &currentDirectory);

// Answers what needs no window: the help or the version on standard output
// (status 0, or 1 when it could not be written), or bad usage, said with the
// usage on standard error (status 2). Nothing when the window is to open.
std::optional<int> AnswerWithoutWindow(const CommandLine &line);

} // namespace typeglass
