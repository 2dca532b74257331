/*
 * Turns the argument list into a CommandLine and, where no window is needed, writes the answer and
 * gives the exit status. Both steps build the same option table: reading lets its callbacks set
 * flags in a local Options, answering uses it only for the help, version and usage texts. Bad
 * arguments leave the request at Window with `error` filled, so a caller has to pass the result
 * through AnswerWithoutWindow before it opens a window.
 */
#include "commandline.h"

#include "cli/optiontable.h"
#include "cli/output.h"

#include <filesystem>

namespace typeglass {

namespace {

using Request = CommandLine::Request;
using Sheet = CommandLine::Sheet;

// What the options alone set, before the path is known.
struct Options {
    bool sheet = false;
    bool recursive = false;
};

// The program's options, each setting `options`.
OptionTable CommandOptions(Options &options)
{
    // The callbacks below keep a reference to `options`, which must therefore outlive each use of
    // the table.
    OptionTable table;
    table.program = ProgramName;
    table.optionsInUsage = "[OPTION]...";
    table.operands = "[FOLDER | FONT FILE]";
    table.about = "Browse the font files of FOLDER, or of FONT FILE's folder with that file\n"
                  "selected; with neither, of the system's font folder. A path that cannot be\n"
                  "opened is said on standard error and in the window, which starts as with\n"
                  "none.\n"
                  "\n"
                  "--sheet opens the sheet over the window: with neither FOLDER nor FONT FILE,\n"
                  "of every installed font; with one, of the window's folder; with --recursive\n"
                  "too, of the window's folder and every folder below it.";
    table.options = {
        HelpOption(),
        VersionOption(),
        {{"--sheet"}, {}, "open the sheet of every installed font, or of FOLDER,\nover the window",
         [&options](const std::vector<std::string> &) {
             options.sheet = true;
             return std::string();
         }},
        {{"-r", "--recursive"}, {}, "with --sheet, the sheet of the folder and every folder\nbelow it",
         [&options](const std::vector<std::string> &) {
             options.recursive = true;
             return std::string();
         }},
    };
    table.endOfOptions = "end the options: what follows is a FOLDER or FONT FILE";
    table.exitStatus = "Exit status: 0 after --help or --version and whenever the window is closed,\n"
                       "1 when the help or version could not be written, 2 on bad usage, which\n"
                       "opens no window.";
    return table;
}

// Works on the text alone, so the path need not exist: "../a.ttf" from "/home/fonts" becomes
// "/home/a.ttf". An absolute path ignores `currentDirectory`.
std::string FullPath(const std::string &path, const std::string &currentDirectory)
{
    std::filesystem::path full(path);
    if (full.is_relative())
        full = std::filesystem::path(currentDirectory) / full;
    return full.lexically_normal().string();
}

} // namespace

CommandLine ReadCommandLine(const std::vector<std::string> &arguments, const std::string &currentDirectory)
{
    CommandLine line;
    Options options;
    // The table is a temporary, gone after this statement; the flags its callbacks set stay in
    // `options`.
    const ReadArguments read = ReadOptions(CommandOptions(options), arguments);
    const std::vector<std::string> &paths = read.operands;
    switch (read.outcome) {
    case ReadArguments::Outcome::Help:
        line.request = Request::Help;
        return line;
    case ReadArguments::Outcome::Version:
        line.request = Request::Version;
        return line;
    case ReadArguments::Outcome::BadUsage:
        line.error = read.problem;
        return line;
    case ReadArguments::Outcome::Run:
        break;
    }
    // An empty operand is refused because an empty `path` stands for none given, and joining it to
    // the current directory would name that directory instead.
    if (paths.size() > 1)
        line.error = "one FOLDER or FONT FILE at most, not " + std::to_string(paths.size());
    else if (paths.size() == 1 && paths.front().empty())
        line.error = "an empty path names no folder or file";
    else if (paths.size() == 1)
        line.path = FullPath(paths.front(), currentDirectory);
    // An operand problem found above is kept rather than overwritten. Otherwise `--recursive`
    // alone is an error, `--sheet` alone gives Installed, `--sheet DIR` gives Folder, and `--sheet
    // -r` gives FolderAndBelow even without a path.
    if (line.error.empty() && options.recursive && !options.sheet)
        line.error = "'--recursive' is for the sheet: --sheet --recursive FOLDER";
    else if (options.sheet)
        line.sheet = options.recursive ? Sheet::FolderAndBelow : paths.empty() ? Sheet::Installed : Sheet::Folder;
    return line;
}

std::optional<int> AnswerWithoutWindow(const CommandLine &line)
{
    // Nothing is parsed here; the table's callbacks just need an object to refer to.
    Options unused;
    const OptionTable table = CommandOptions(unused);
    switch (line.request) {
    case Request::Help:
        WriteOut(HelpText(table));
        break;
    case Request::Version:
        WriteOut(VersionText(table));
        break;
    case Request::Window:
        if (line.error.empty())
            return std::nullopt;
        return AnswerBadUsage(table, line.error);
    }
    // Help and Version both end here, since whether their text was really written is known only
    // once output is finished.
    return FinishOutput(ProgramName) ? 0 : 1;
}

} // namespace typeglass
