// typeglass's command line end to end: what it answers on the terminal
// without a window. Each run is bounded, so that one that opened a window
// fails at once instead of waiting for it to be closed.
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace typeglass {
namespace {

constexpr const char *Usage = "Usage: typeglass [OPTION]... [--] [FOLDER | FONT FILE]\n";
// A window would wait for a user; timeout(1) ends it with status 124.
constexpr const char *Bound = "10";

test::ProcessResult Typeglass(const std::vector<std::string> &arguments,
                              const std::vector<std::pair<std::string, std::string>> &environment,
                              const std::string &output = {})
{
    std::vector<std::string> argv = {"timeout", Bound, TYPEGLASS};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return test::RunProcess(argv, {}, environment, output);
}

const std::vector<std::pair<std::string, std::string>> Offscreen = {{"QT_QPA_PLATFORM", "offscreen"}};

TEST(Typeglass, AnswersOnTheTerminalWithoutAWindow)
{
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string out; // the start of standard output
        std::string err;
        std::string output = {}; // where standard output goes, when not captured
    };
    const std::string version = std::string("typeglass ") + TYPEGLASS_VERSION + "\n";
    const std::string full = "typeglass: cannot write the output: No space left on device\n";
    const std::vector<Case> cases = {
        {{"--version"}, 0, version, ""},
        {{"--help"}, 0, Usage, ""},
        {{"-h"}, 0, Usage, ""},
        {{"--help", "--bogus", "a", "b"}, 0, Usage, ""}, // the first answers alone
        {{"--version", "--help"}, 0, version, ""},
        {{"--bogus"}, 2, "", "typeglass: unknown option '--bogus'\n" + std::string(Usage)},
        {{"-x", "--help"}, 2, "", "typeglass: unknown option '-x'\n" + std::string(Usage)},
        {{"--version=1"}, 2, "", "typeglass: unknown option '--version=1'\n" + std::string(Usage)},
        {{"-\x1B[31m\u202E"}, 2, "", "typeglass: unknown option '-\\x1B[31m\\xE2\\x80\\xAE'\n" + std::string(Usage)},
        {{"A", "B"}, 2, "", "typeglass: one FOLDER or FONT FILE at most, not 2\n" + std::string(Usage)},
        {{"--", "-x", "-y"}, 2, "", "typeglass: one FOLDER or FONT FILE at most, not 2\n" + std::string(Usage)},
        {{""}, 2, "", "typeglass: an empty path names no folder or file\n" + std::string(Usage)},
        {{"--help"}, 1, "", full, "/dev/full"},
        {{"--version"}, 1, "", full, "/dev/full"},
    };
    for (const Case &c : cases) {
        const std::string shown = c.arguments.front() + (c.output.empty() ? "" : " >" + c.output);
        const auto result = Typeglass(c.arguments, Offscreen, c.output);
        EXPECT_EQ(result.exitCode, c.exitCode) << shown << "\n" << result.err;
        EXPECT_EQ(result.out.rfind(c.out, 0), 0u) << shown << "\n" << result.out;
        EXPECT_EQ(result.err, c.err) << shown;
    }
    EXPECT_EQ(Typeglass({"-h"}, Offscreen).out, Typeglass({"--help"}, Offscreen).out);
}

// Where no display can be reached, an application object would end the
// program at once; these runs never make one.
TEST(Typeglass, NeedsNoDisplayToAnswer)
{
    const std::vector<std::pair<std::string, std::string>> noDisplay = {
        {"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    EXPECT_EQ(Typeglass({"--version"}, noDisplay).exitCode, 0);
    EXPECT_EQ(Typeglass({"--help"}, noDisplay).exitCode, 0);
    const auto bad = Typeglass({"--bogus"}, noDisplay);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err, "typeglass: unknown option '--bogus'\n" + std::string(Usage));
}

// The program finds its translations beside itself and speaks the user's
// language: its start problem, said on standard error before the window's
// message waits for a user, is said in German. The console answers stay in
// English.
TEST(Typeglass, SpeaksTheLanguageOfTheEnvironment)
{
    const std::vector<std::pair<std::string, std::string>> german = {
        {"QT_QPA_PLATFORM", "offscreen"}, {"LANGUAGE", "de"}, {"LC_ALL", "de_DE.UTF-8"}};
    const auto started = Typeglass({"/no/such/folder"}, german);
    EXPECT_EQ(started.exitCode, 124);
    EXPECT_NE(started.err.find("typeglass: /no/such/folder kann nicht geöffnet werden: "), std::string::npos) << started.err;
    EXPECT_EQ(Typeglass({"--help"}, german).out.rfind(Usage, 0), 0u);
}

} // namespace
} // namespace typeglass
