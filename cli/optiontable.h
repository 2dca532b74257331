// A program's command line read against its table of options. An option is
// one entry of the table, and the parsing, the help's lines and the usage
// line all come from it, so that the four programs read their arguments
// alike: options among the operands; "--" ends them; "-" alone is an
// operand; an option's values are the arguments after it, the first of
// them also written after '=' of a long name (--face=2); the first -h,
// --help or --version answers alone, whatever follows it; the first problem
// ends the reading.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace typeglass {

struct Option {
    enum class Answer { None, Help, Version };

    std::vector<std::string_view> names;  // "-r", "--recursive"; the first stands in the usage line
    std::vector<std::string_view> values; // the names of the values it takes, as the help shows them ("TEXT")
    std::string help;                     // its lines in the help, a '\n' between two
    // What it sets, given its values, one for each name in `values`: what
    // is wrong with them in words, or nothing.
    std::function<std::string(const std::vector<std::string> &values)> set;
    Answer answer = Answer::None; // help and version answer without a run
};

// The options every program has, with the same words.
Option HelpOption();
Option VersionOption();

struct OptionTable {
    std::string_view program;
    std::string_view operands;       // in the usage line, after "[--]": "[DIR]...", "FILE..."
    std::string_view optionsInUsage; // in the usage line in place of each option's own ("[OPTION]..."); empty for those
    std::string about;               // the help's paragraphs before the options
    std::vector<Option> options;     // in the order the help lists them
    std::string endOfOptions;        // the help's line for "--"; empty for none
    std::string exitStatus;          // the help's paragraph after the options
    // Bad usage said in one line, the usage in brackets after the problem:
    // for a program whose messages are logged a line each.
    bool usageOnTheSameLine = false;
};

struct ReadArguments {
    enum class Outcome { Run, Help, Version, BadUsage };
    Outcome outcome = Outcome::Run;
    std::vector<std::string> operands; // in their order
    std::string problem;               // with BadUsage, what is wrong in words
};

// Reads the arguments after the program's name, setting what the options
// set as it goes.
ReadArguments ReadOptions(const OptionTable &table, const std::vector<std::string> &arguments);

std::string UsageLine(const OptionTable &table);
std::string HelpText(const OptionTable &table);
std::string VersionText(const OptionTable &table);

// Answers on the terminal what ends the run before it starts: the help or
// the version on standard output (status 0; FinishOutput then tells whether
// it was written), or bad usage on standard error (status 2). Nothing when
// the program is to run.
std::optional<int> AnswerWithoutRunning(const OptionTable &table, const ReadArguments &read);
// Says bad usage found after the options were read, such as a missing
// operand; status 2.
int AnswerBadUsage(const OptionTable &table, const std::string &problem);

} // namespace typeglass
