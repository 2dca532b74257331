/*
 * Reads a command line against a table of options, and builds the usage, help and version texts
 * from the same table. ReadOptions calls each option's set function as it meets the option, so the
 * caller's settings are filled in while it reads; the first problem, or a help or version option,
 * ends the reading at once. AnswerWithoutRunning then turns the outcome into an exit status, or
 * into nothing when the program is to go on.
 */
#include "optiontable.h"

#include "fieldescape.h"
#include "output.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#ifndef TYPEGLASS_VERSION
// Stands in only when the build defines no version.
#define TYPEGLASS_VERSION "0"
#endif

namespace typeglass {

namespace {

using Outcome = ReadArguments::Outcome;

// Room between an option's names and its help.
constexpr std::size_t HelpGap = 2;
constexpr std::string_view HelpIndent = "  ";

bool LooksLikeOption(const std::string &argument)
{
    // A lone "-" is an operand. "--" passes this test, and ReadOptions handles it before looking
    // up names.
    return argument.size() > 1 && argument[0] == '-';
}

const Option *OptionNamed(const OptionTable &table, std::string_view name)
{
    // Names must match in full; a shortened one is not found. The pointer returned points into the
    // table.
    for (const Option &option : table.options)
        if (std::ranges::find(option.names, name) != option.names.end())
            return &option;
    return nullptr;
}

// "--name=value" as its name and value; anything else as itself alone.
std::pair<std::string_view, std::optional<std::string>> NameAndJoinedValue(const std::string &argument)
{
    const std::size_t equals = argument.find('=');
    // Only the first '=' splits: "--covers=a=b" gives "--covers" and "a=b", while "-r=x" stays
    // whole. The name is a view into the argument, which must outlive it.
    if (!argument.starts_with("--") || equals == std::string::npos)
        return {argument, std::nullopt};
    return {std::string_view(argument).substr(0, equals), argument.substr(equals + 1)};
}

ReadArguments BadUsage(std::string problem)
{
    return {Outcome::BadUsage, {}, std::move(problem)};
}

Outcome OutcomeOf(Option::Answer answer)
{
    // The caller rules out None first, which would come out as Version here.
    return answer == Option::Answer::Help ? Outcome::Help : Outcome::Version;
}

std::string Joined(const std::vector<std::string_view> &words, std::string_view between)
{
    std::string joined;
    for (const std::string_view word : words)
        joined += (joined.empty() ? "" : std::string(between)) + std::string(word);
    return joined;
}

// The names of an option's values, as the help shows them: "OLD NEW".
std::string ValuesText(const Option &option)
{
    return Joined(option.values, " ");
}

// An option's name, and its values after it: "--size SIZE".
std::string WithValues(std::string_view name, const Option &option)
{
    std::string text(name);
    if (!option.values.empty())
        text.append(" ").append(ValuesText(option));
    return text;
}

// What the help lists on the left of an option: "-s, --size SIZE".
std::string Label(const Option &option)
{
    return WithValues(Joined(option.names, ", "), option);
}

// One entry of the help: its label, then its lines in a column of their own.
void AppendHelpEntry(std::string &text, const std::string &label, std::string_view help, std::size_t width)
{
    // The width must be no less than the label's size, or the unsigned subtraction wraps round.
    // With width 10, the label "--" gets 8 + 2 spaces, so help starts at column 14, as it does on
    // continued lines: 2 + 10 + 2.
    std::string lead = std::string(HelpIndent) + label + std::string(width - label.size() + HelpGap, ' ');
    const std::string continued(HelpIndent.size() + width + HelpGap, ' ');
    while (true) {
        const std::size_t end = help.find('\n');
        text += lead + std::string(help.substr(0, end)) + "\n";
        // The last line has no newline after it, so even an empty help gives one line.
        if (end == std::string_view::npos)
            return;
        help.remove_prefix(end + 1);
        lead = continued;
    }
}

std::string EntriesText(const OptionTable &table)
{
    const std::string endLabel = "--";
    // The widest label has to be known before the first entry is written, hence two passes over
    // the options.
    std::size_t width = table.endOfOptions.empty() ? 0 : endLabel.size();
    for (const Option &option : table.options)
        width = std::max(width, Label(option).size());
    std::string text;
    for (const Option &option : table.options)
        AppendHelpEntry(text, Label(option), option.help, width);
    if (!table.endOfOptions.empty())
        AppendHelpEntry(text, endLabel, table.endOfOptions, width);
    return text;
}

// What follows the program's name in the usage line.
std::string Synopsis(const OptionTable &table)
{
    // The table's own text, when it has one, replaces the list built from the options.
    std::string options(table.optionsInUsage);
    if (options.empty()) {
        for (const Option &option : table.options) {
            // Help and version options are left out of the usage line.
            if (option.answer != Option::Answer::None)
                continue;
            options += (options.empty() ? "[" : " [") + WithValues(option.names.front(), option) + "]";
        }
    }
    return std::string(table.program) + (options.empty() ? "" : " " + options) + " [--] " + std::string(table.operands);
}

} // namespace

Option HelpOption()
{
    // The set function stays empty: ReadOptions returns on the answer before it would call it.
    return {{"-h", "--help"}, {}, "show this help and exit", {}, Option::Answer::Help};
}

Option VersionOption()
{
    return {{"--version"}, {}, "show the version and exit", {}, Option::Answer::Version};
}

ReadArguments ReadOptions(const OptionTable &table, const std::vector<std::string> &arguments)
{
    ReadArguments read;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // Operands and options may be mixed in any order. After the first "--" everything is an
        // operand, a second "--" included.
        if (optionsEnded || !LooksLikeOption(argument)) {
            read.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const auto [name, joined] = NameAndJoinedValue(argument);
        const Option *option = OptionNamed(table, name);
        // A value joined to an option that takes none, as in "--recursive=yes", is reported as
        // unknown too, with the whole argument quoted.
        if (!option || (joined && option->values.empty()))
            return BadUsage("unknown option '" + argument + "'");
        // Later arguments are not looked at, so a mistake after "--help" goes unreported, while
        // one before it wins.
        if (option->answer != Option::Answer::None)
            return {OutcomeOf(option->answer), {}, {}};
        std::vector<std::string> values;
        if (joined)
            values.push_back(*joined);
        // A joined value counts as the first. The rest are taken from the next arguments whatever
        // they look like, so "--covers -r" looks for the text "-r"; ++i keeps the outer loop from
        // reading them again.
        while (values.size() < option->values.size() && i + 1 < arguments.size())
            values.push_back(arguments[++i]);
        if (values.size() < option->values.size())
            return BadUsage("option '" + std::string(name) + "' needs " + ValuesText(*option));
        // The values now number exactly what the option declares, so set can index them unchecked.
        // An empty string from it means they were accepted.
        if (std::string problem = option->set(values); !problem.empty())
            return BadUsage(std::move(problem));
    }
    return read;
}

std::string UsageLine(const OptionTable &table)
{
    return "Usage: " + Synopsis(table) + "\n";
}

std::string HelpText(const OptionTable &table)
{
    return UsageLine(table) + table.about + "\n\n" + EntriesText(table) + "\n" + table.exitStatus + "\n";
}

std::string VersionText(const OptionTable &table)
{
    return std::string(table.program) + " " + TYPEGLASS_VERSION + "\n";
}

std::optional<int> AnswerWithoutRunning(const OptionTable &table, const ReadArguments &read)
{
    switch (read.outcome) {
    case Outcome::Run:
        return std::nullopt;
    case Outcome::Help:
        WriteOut(HelpText(table));
        return 0;
    case Outcome::Version:
        WriteOut(VersionText(table));
        return 0;
    case Outcome::BadUsage:
        break;
    }
    return AnswerBadUsage(table, read.problem);
}

int AnswerBadUsage(const OptionTable &table, const std::string &problem)
{
    // The problem may quote an argument as typed, so it is escaped before it reaches the terminal.
    const std::string program(table.program);
    if (table.usageOnTheSameLine)
        std::fprintf(stderr, "%s: %s (usage: %s)\n", program.c_str(), EscapedField(problem).c_str(),
                     Synopsis(table).c_str());
    else
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), EscapedField(problem).c_str(), UsageLine(table).c_str());
    return 2;
}

} // namespace typeglass
