#include "commandline.h"

#include "cli/fieldescape.h"
#include "cli/output.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>

#ifndef TYPEGLASS_VERSION
#define TYPEGLASS_VERSION "0"
#endif

namespace typeglass {

namespace {

using Request = CommandLine::Request;

// An option is this one entry: its names, its line of the help, and what
// it sets.
struct Option {
    std::vector<std::string_view> names;
    std::string_view help;
    void (*set)(CommandLine &line);
};

const Option Options[] = {
    {{"-h", "--help"}, "show this help and exit", [](CommandLine &line) { line.request = Request::Help; }},
    {{"--version"}, "show the version and exit", [](CommandLine &line) { line.request = Request::Version; }},
    {{"--sheet"}, "open the sheet of every font of the folder over the window", [](CommandLine &line) { line.sheet = true; }},
};

const Option *OptionNamed(std::string_view name)
{
    for (const Option &option : Options)
        if (std::ranges::find(option.names, name) != option.names.end())
            return &option;
    return nullptr;
}

std::string UsageLine()
{
    return std::string("Usage: ") + ProgramName + " [OPTION]... [--] [FOLDER | FONT FILE]\n";
}

std::string NamesOf(const Option &option)
{
    std::string names;
    for (const std::string_view name : option.names)
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

std::string HelpText()
{
    std::string text = UsageLine();
    text += "Browse the font files of FOLDER, or of FONT FILE's folder with that file\n"
            "selected; with neither, of the system's font folder. A path that cannot be\n"
            "opened is said on standard error and in the window, which starts as with\n"
            "none.\n"
            "\n";
    std::size_t width = 0;
    for (const Option &option : Options)
        width = std::max(width, NamesOf(option).size());
    for (const Option &option : Options) {
        const std::string names = NamesOf(option);
        text += "  " + names + std::string(width - names.size() + 2, ' ') + std::string(option.help) + "\n";
    }
    text += "  --" + std::string(width, ' ') + "end the options: what follows is a FOLDER or FONT FILE\n"
            "\n"
            "Exit status: 0 after --help or --version and whenever the window is closed,\n"
            "1 when the help or version could not be written, 2 on bad usage, which\n"
            "opens no window.\n";
    return text;
}

bool LooksLikeOption(const std::string &argument)
{
    return argument.size() > 1 && argument[0] == '-';
}

std::string FullPath(const std::string &path, const std::string &currentDirectory)
{
    std::filesystem::path full(path);
    if (full.is_relative())
        full = std::filesystem::path(currentDirectory) / full;
    return full.lexically_normal().string();
}

// The run's answer to --help or --version: written whole, or status 1.
int Answer(const std::string &text)
{
    WriteOut(text);
    return FinishOutput(ProgramName) ? 0 : 1;
}

} // namespace

CommandLine ReadCommandLine(const std::vector<std::string> &arguments, const std::string &currentDirectory)
{
    CommandLine line;
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (const std::string &argument : arguments) {
        if (optionsEnded || !LooksLikeOption(argument)) {
            paths.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (const Option *option = OptionNamed(argument)) {
            option->set(line);
            if (line.request != Request::Window)
                return line;
        } else {
            line.error = "unknown option '" + argument + "'";
            return line;
        }
    }
    if (paths.size() > 1)
        line.error = "one FOLDER or FONT FILE at most, not " + std::to_string(paths.size());
    else if (paths.size() == 1 && paths.front().empty())
        line.error = "an empty path names no folder or file";
    else if (paths.size() == 1)
        line.path = FullPath(paths.front(), currentDirectory);
    return line;
}

std::optional<int> AnswerWithoutWindow(const CommandLine &line)
{
    switch (line.request) {
    case Request::Help:
        return Answer(HelpText());
    case Request::Version:
        return Answer(std::string(ProgramName) + " " + TYPEGLASS_VERSION + "\n");
    case Request::Window:
        break;
    }
    if (line.error.empty())
        return std::nullopt;
    std::fprintf(stderr, "%s: %s\n%s", ProgramName, EscapedField(line.error).c_str(), UsageLine().c_str());
    return 2;
}

} // namespace typeglass
