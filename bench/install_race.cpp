// Installs of one path while another process keeps changing the file there
// (tests/support/changingsource.h: versions swapped in, the file cut in
// place and rewritten in place), each install in a process of its own, a
// number of them at a time. Counts the installs that died of a signal, the
// outcomes of the others, and the installed files that are no whole version
// of the source (cut copies). The file rests only in states that are a whole
// font or no font, so every cut copy is one an install cut itself.
//
//     install_race [INSTALLS [AT_ONCE]]      (500 and 8 unless given)
#include "platform/fontconfigprofile.h"
#include "platform/userfontinstaller.h"

#include "tests/support/changingsource.h"
#include "tests/support/fontconfigsandbox.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace typeglass;
namespace fs = std::filesystem;

std::string OutcomeText(const InstallResult &result)
{
    switch (result.outcome) {
    case InstallResult::Outcome::Copied: return "Copied";
    case InstallResult::Outcome::AlreadyInstalled: return "AlreadyInstalled";
    case InstallResult::Outcome::NotAFont: return "NotAFont";
    case InstallResult::Outcome::Failed: return "Failed: " + result.error;
    }
    return {};
}

// One install in a process of its own, which adds its outcome as one line
// to `log` (an appended line of this size is written whole).
pid_t StartInstall(const std::string &source, const std::string &log)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    FontconfigProfile profile;
    UserFontInstaller installer(profile);
    const std::string line = OutcomeText(installer.Install(source, "DejaVu Sans")) + "\n";
    const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    const bool logged = fd >= 0 && ::write(fd, line.data(), line.size()) == ssize_t(line.size());
    ::_exit(logged ? 0 : 1);
}

pid_t StartChanging(test::SourceChanger &changer)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    for (;;)
        changer.ChangeOnce();
}

struct Tally {
    std::map<std::string, int> outcomes;
    std::map<std::string, int> deaths; // by signal
    int whole = 0;                     // installed files that are a whole version
    std::map<std::string, std::uintmax_t> cut; // installed file, its size
    int temporaries = 0;               // this program's dot-files left in the folder
};

void CountInstalledFiles(const std::string &folder, const std::vector<test::Bytes> &versions, Tally &tally)
{
    for (const auto &entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".typeglass-install-")) {
            ++tally.temporaries;
            continue;
        }
        if (!entry.is_regular_file() || name.starts_with("."))
            continue;
        const test::Bytes bytes = test::ReadFile(entry.path().string());
        if (std::find(versions.begin(), versions.end(), bytes) != versions.end())
            ++tally.whole;
        else
            tally.cut[name] = bytes.size();
    }
}

void CountOutcomes(const std::string &log, Tally &tally)
{
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        ++tally.outcomes[line];
}

} // namespace

int main(int argc, char **argv)
{
    const int installs = argc > 1 ? std::atoi(argv[1]) : 500;
    const int atOnce = argc > 2 ? std::atoi(argv[2]) : 8;
    if (argc > 3 || installs < 1 || atOnce < 1) {
        std::fprintf(stderr, "Usage: install_race [INSTALLS [AT_ONCE]]\n");
        return 2;
    }
    const std::string regular = test::SystemFont("dejavu/DejaVuSans.ttf");
    const std::string bold = test::SystemFont("dejavu/DejaVuSans-Bold.ttf");
    if (regular.empty() || bold.empty()) {
        std::fprintf(stderr, "install_race: fonts-dejavu-core is needed\n");
        return 1;
    }
    test::FontconfigSandbox sandbox;
    ::setenv("XDG_DATA_HOME", fs::path(sandbox.fontDir()).parent_path().c_str(), 1);
    test::TempDir work;
    const std::string source = work.file("DejaVuSans.ttf");
    const std::string log = work.file("outcomes");
    const std::vector<test::Bytes> versions = {test::ReadFile(regular), test::ReadFile(bold)};
    test::SourceChanger changer(source, versions);

    const auto start = std::chrono::steady_clock::now();
    const pid_t changing = StartChanging(changer);
    Tally tally;
    int started = 0;
    int running = 0;
    while (started < installs || running > 0) {
        if (started < installs && running < atOnce) {
            if (StartInstall(source, log) < 0) {
                std::perror("install_race: fork");
                break;
            }
            ++started;
            ++running;
            continue;
        }
        int status = 0;
        const pid_t ended = ::wait(&status);
        if (ended < 0 || ended == changing) {
            std::fprintf(stderr, "install_race: the process changing the source stopped\n");
            break;
        }
        --running;
        if (WIFSIGNALED(status))
            ++tally.deaths[strsignal(WTERMSIG(status))];
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::kill(changing, SIGKILL);
    ::waitpid(changing, nullptr, 0);

    CountOutcomes(log, tally);
    CountInstalledFiles(sandbox.fontDir(), versions, tally);
    int deaths = 0;
    for (const auto &[signal, count] : tally.deaths)
        deaths += count;
    std::printf("%d installs, %d at a time, %.1f s\n", started, atOnce, seconds);
    std::printf("died of a signal: %d\n", deaths);
    for (const auto &[signal, count] : tally.deaths)
        std::printf("  %5d  %s\n", count, signal.c_str());
    std::printf("outcomes:\n");
    for (const auto &[outcome, count] : tally.outcomes)
        std::printf("  %5d  %s\n", count, outcome.c_str());
    std::printf("installed files: %d whole, %zu cut\n", tally.whole, tally.cut.size());
    for (const auto &[name, size] : tally.cut)
        std::printf("  cut: %s, %ju of %zu or %zu bytes\n", name.c_str(), size, versions[0].size(), versions[1].size());
    std::printf("temporaries left: %d\n", tally.temporaries);
    return deaths == 0 && tally.cut.empty() && tally.temporaries == 0 ? 0 : 1;
}
