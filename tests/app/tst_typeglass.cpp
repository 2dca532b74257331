// typeglass's command line end to end: what it answers on the terminal
// without a window. Each run is bounded, so that one that opened a window
// fails at once instead of waiting for it to be closed.
#include "tests/support/process.h"
#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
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

// What a window program wrote on standard error until it said `awaited`,
// and whether it was still running then.
struct SaidWhileRunning {
    std::string err;
    bool stillRunning = false;
    int status = 0; // as waitpid gave it, for the message of a failure
};

// Starts typeglass, bounded as Typeglass() bounds it, and ends it with
// SIGTERM as soon as its standard error holds `awaited`; reads to the end of
// its output when that never comes.
SaidWhileRunning TypeglassUntilItSays(const std::vector<std::string> &arguments,
                                      const std::vector<std::pair<std::string, std::string>> &environment,
                                      const std::string &awaited)
{
    int errors[2];
    if (pipe2(errors, O_CLOEXEC) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_RDWR);
        if (nothing < 0 || dup2(nothing, 0) < 0 || dup2(nothing, 1) < 0 || dup2(errors[1], 2) < 0)
            _exit(126);
        for (const auto &[name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        std::vector<std::string> argv = {"timeout", Bound, TYPEGLASS};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char *> args;
        for (std::string &arg : argv)
            args.push_back(arg.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    ::close(errors[1]);
    SaidWhileRunning said;
    char buffer[4096];
    while (child > 0 && said.err.find(awaited) == std::string::npos) {
        const ssize_t got = ::read(errors[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        said.err.append(buffer, std::size_t(got));
    }
    if (child < 0) {
        ::close(errors[0]);
        return said;
    }
    // timeout(1) hands the signal on to the window program. The pipe stays
    // open until it has ended, so that a line it writes meanwhile cannot
    // end it by SIGPIPE first.
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    ::close(errors[0]);
    said.status = status;
    said.stillRunning = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
    return said;
}

// The program finds its translations beside itself and speaks the user's
// language: its start problem, said on standard error before the window's
// message waits for a user, is said in German; the window is ended once it
// has said it. The console answers stay in English.
TEST(Typeglass, SpeaksTheLanguageOfTheEnvironment)
{
    const std::vector<std::pair<std::string, std::string>> german = {
        {"QT_QPA_PLATFORM", "offscreen"}, {"LANGUAGE", "de"}, {"LC_ALL", "de_DE.UTF-8"}};
    const std::string problem = "typeglass: /no/such/folder kann nicht geöffnet werden: ";
    const SaidWhileRunning started = TypeglassUntilItSays({"/no/such/folder"}, german, problem);
    EXPECT_NE(started.err.find(problem), std::string::npos) << started.err;
    EXPECT_TRUE(started.stillRunning) << "the window should wait for its message to be answered (status "
                                      << started.status << ")";
    EXPECT_EQ(Typeglass({"--help"}, german).out.rfind(Usage, 0), 0u);
}

// A face whose glyph FreeType never finishes loading, in the real program:
// the worker drawing it is given up, the frame says so, and once the window
// is closed the process ends at once with status 0, the stuck thread
// notwithstanding. A process that hung would be ended by timeout(1), 124.
TEST(Typeglass, EndsWithAFaceThatNeverFinishesDrawing)
{
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf";
    if (!std::filesystem::exists(font))
        GTEST_SKIP() << font << " is not installed";
    test::TempDir folder;
    std::filesystem::copy_file(font, folder.file("stuck.ttf"));
    const std::string awaited = "this face never finished";
    const auto result = test::RunProcess({"timeout", "60", TYPEGLASS, folder.path()}, {},
                                         {{"QT_QPA_PLATFORM", "offscreen"},
                                          {"XDG_CONFIG_HOME", folder.file("config")},
                                          {"LD_PRELOAD", STUCK_GLYPH_PROBE},
                                          {"ASAN_OPTIONS", "verify_asan_link_order=0"},
                                          {"TYPEGLASS_PROBE_AWAITS", awaited}});
    EXPECT_NE(result.err.find("probe: the frame says: Drawing " + awaited), std::string::npos) << result.err;
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

} // namespace
} // namespace typeglass
