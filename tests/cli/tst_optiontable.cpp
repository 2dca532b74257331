// The option table the programs read their command lines with: what an
// entry makes of the arguments, and the help and usage it gives.
#include "cli/optiontable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace typeglass {
namespace {

using Outcome = ReadArguments::Outcome;

// What the options of the table below set.
struct Settings {
    bool quiet = false;
    std::vector<std::string> taken; // the values of every option that takes some, in order
};

// The option callbacks keep a reference to `settings`, so the object must outlive the returned
// table. Values add up in `taken`, so each run that checks them needs a Settings of its own.
OptionTable Table(Settings &settings)
{
    // Shared by --name and --diff. An empty answer accepts the values; other text refuses them and
    // comes back as `ReadArguments::problem`. Values ahead of a "bad" one in the same call stay in
    // `taken`.
    const auto take = [&settings](const std::vector<std::string> &values) {
        for (const std::string &value : values) {
            if (value == "bad")
                return std::string("'bad' is no value");
            settings.taken.push_back(value);
        }
        return std::string();
    };
    OptionTable table;
    table.program = "prog";
    table.operands = "FILE...";
    table.about = "Do a thing.";
    // The second list of an entry holds a word for each value the option takes: {"OLD", "NEW"}
    // makes --diff use up two arguments, and an empty list makes a plain switch. The same words
    // appear in the usage line and in the "needs OLD NEW" message.
    table.options = {
        {{"-q", "--quiet"}, {}, "say less", [&settings](const std::vector<std::string> &) {
             settings.quiet = true;
             return std::string();
         }},
        {{"--name"}, {"TEXT"}, "a name,\nsaid on two lines", take},
        {{"--diff"}, {"OLD", "NEW"}, "two at once", take},
        HelpOption(),
        VersionOption(),
    };
    table.exitStatus = "Exit status: 0.";
    return table;
}

TEST(OptionTable, ReadsTheArgumentsAsItsEntriesSay)
{
    struct Case {
        std::vector<std::string> arguments;
        Outcome outcome;
        std::vector<std::string> operands;
        std::vector<std::string> taken;
        // Left out means that no problem may be reported, which is checked for Help and Version as
        // well as for Run.
        std::string problem = {};
    };
    // Reading stops at the first argument that settles the outcome: "--help --bogus" is Help, and
    // "--bogus --help" is BadUsage. "--name bad --bogus" reports the refused value, not the
    // unknown option behind it.
    const std::vector<Case> cases = {
        {{"a", "-q", "-", "b"}, Outcome::Run, {"a", "-", "b"}, {}},
        {{"--name", "x", "--name=-y", "--name="}, Outcome::Run, {}, {"x", "-y", ""}},
        {{"--name", "--quiet"}, Outcome::Run, {}, {"--quiet"}}, // a value may start with a dash
        {{"--diff", "o", "n", "f"}, Outcome::Run, {"f"}, {"o", "n"}},
        {{"--diff=o", "n"}, Outcome::Run, {}, {"o", "n"}},
        {{"--", "-q", "--"}, Outcome::Run, {"-q", "--"}, {}},
        {{"", "f"}, Outcome::Run, {"", "f"}, {}},
        {{"--help", "--bogus"}, Outcome::Help, {}, {}},
        {{"--version", "-h"}, Outcome::Version, {}, {}},
        {{"--bogus", "--help"}, Outcome::BadUsage, {}, {}, "unknown option '--bogus'"},
        {{"--quiet=1"}, Outcome::BadUsage, {}, {}, "unknown option '--quiet=1'"},
        {{"-q=1"}, Outcome::BadUsage, {}, {}, "unknown option '-q=1'"},
        {{"--name"}, Outcome::BadUsage, {}, {}, "option '--name' needs TEXT"},
        {{"--diff", "o"}, Outcome::BadUsage, {}, {}, "option '--diff' needs OLD NEW"},
        {{"--name", "bad", "--bogus"}, Outcome::BadUsage, {}, {}, "'bad' is no value"},
    };
    for (const Case &c : cases) {
        Settings settings;
        const ReadArguments read = ReadOptions(Table(settings), c.arguments);
        const std::string shown = c.arguments.front();
        EXPECT_EQ(read.outcome, c.outcome) << shown;
        EXPECT_EQ(read.problem, c.problem) << shown;
        // Operands are compared only when the program would run; for the other outcomes this test
        // leaves their content open.
        if (c.outcome == Outcome::Run) {
            EXPECT_EQ(read.operands, c.operands) << shown;
        }
        EXPECT_EQ(settings.taken, c.taken) << shown;
    }
}

TEST(OptionTable, HelpAndUsageComeFromTheEntries)
{
    Settings settings;
    OptionTable table = Table(settings);
    EXPECT_EQ(UsageLine(table), "Usage: prog [-q] [--name TEXT] [--diff OLD NEW] [--] FILE...\n");
    // Descriptions line up behind the widest entry: "--diff OLD NEW" has 14 characters, and with 2
    // spaces before and 2 after it they begin at column 18, counted from 0. The second line of a
    // description is indented to that column too. The help and version entries are listed here but
    // left out of the usage line.
    EXPECT_EQ(HelpText(table), "Usage: prog [-q] [--name TEXT] [--diff OLD NEW] [--] FILE...\n"
                               "Do a thing.\n"
                               "\n"
                               "  -q, --quiet     say less\n"
                               "  --name TEXT     a name,\n"
                               "                  said on two lines\n"
                               "  --diff OLD NEW  two at once\n"
                               "  -h, --help      show this help and exit\n"
                               "  --version       show the version and exit\n"
                               "\n"
                               "Exit status: 0.\n");

    // A text set here takes the place of the list of options that the usage line otherwise builds
    // from the entries.
    table.optionsInUsage = "[OPTION]...";
    table.endOfOptions = "end the options";
    const std::string help = HelpText(table);
    EXPECT_EQ(help.rfind("Usage: prog [OPTION]... [--] FILE...\n", 0), 0u);
    // Searched for as one string with the --version line, so that "--" must come directly after
    // the last option.
    EXPECT_NE(help.find("  --version       show the version and exit\n"
                        "  --              end the options\n"),
              std::string::npos)
        << help;
}

} // namespace
} // namespace typeglass
