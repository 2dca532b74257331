// The font groups file under a temporary XDG_CONFIG_HOME: what is saved
// reads back; a damaged file is reported and set aside under a name of its
// own, never replaced; a save that fails or dies half-way leaves the file
// that was there whole.
#include "tests/support/folderlisting.h"
#include "platform/filegroupstore.h"

#include "tests/support/filesizelimit.h"
#include "tests/support/sfntbuilder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <sstream>
#include <set>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace typeglass {
namespace {

namespace fs = std::filesystem;
using test::Listing;

constexpr uid_t Nobody = 65534;

std::string Slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Spit(const std::string &path, const std::string &text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

const GroupMember Sans{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans", std::string(64, 'a')};
const GroupMember Greeting{"/home/zoë/Schriften/Grüße.ttf", "Grüße Ünïcode", std::string(64, '0')};

std::vector<FontGroup> SomeGroups()
{
    return {{"Headings", {Sans, Greeting}}, {"Leer – nichts", {}}};
}

// Enough members that the file is several kilobytes.
std::vector<FontGroup> ManyGroups()
{
    std::vector<FontGroup> groups = SomeGroups();
    for (int index = 0; index < 100; ++index)
        groups[1].members.push_back({"/fonts/f" + std::to_string(index) + ".ttf", "F", std::string(64, 'b')});
    return groups;
}

const QDateTime Stamp(QDate(2024, 1, 2), QTime(3, 4, 5));

class GroupStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        file = DefaultGroupsFile();
        ASSERT_EQ(file, config.path() + "/typeglass/groups.json");
        folder = config.path() + "/typeglass";
        store.emplace(file, [] { return Stamp; });
    }

    // A store as a new run of the program makes it.
    FileGroupStore Fresh() const { return FileGroupStore(file, [] { return Stamp; }); }

    test::TempDir config;
    std::string file;
    std::string folder;
    std::optional<FileGroupStore> store;
    const std::string setAside = "groups.json.corrupt-20240102-030405";
    const std::string lock = ".groups.json.lock";
};

TEST(DefaultGroupsFileTest, FollowsXdgConfigHomeWhenItIsAnAbsolutePath)
{
    ::setenv("HOME", "/home/tester", 1);
    const struct {
        const char *configHome; // nullptr: unset
        std::string expected;
    } cases[] = {
        {"/srv/config", "/srv/config/typeglass/groups.json"},
        {nullptr, "/home/tester/.config/typeglass/groups.json"},
        {"", "/home/tester/.config/typeglass/groups.json"},
        {"relative/config", "/home/tester/.config/typeglass/groups.json"},
    };
    for (const auto &each : cases) {
        if (each.configHome)
            ::setenv("XDG_CONFIG_HOME", each.configHome, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(DefaultGroupsFile(), each.expected) << (each.configHome ? each.configHome : "(unset)");
    }
}

TEST_F(GroupStoreTest, WhatIsSavedReadsBack)
{
    const LoadedGroups none = store->Load();
    EXPECT_TRUE(none.groups.empty());
    EXPECT_FALSE(none.problem);
    EXPECT_FALSE(fs::exists(folder)) << "loading makes nothing";

    ASSERT_TRUE(store->Save(SomeGroups()).Ok());
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{lock, "groups.json"}));
    const LoadedGroups loaded = Fresh().Load();
    EXPECT_FALSE(loaded.problem);
    EXPECT_EQ(loaded.groups, SomeGroups());

    const QJsonObject top = QJsonDocument::fromJson(QByteArray::fromStdString(Slurp(file))).object();
    EXPECT_EQ(top.value("version").toInt(), 1);
    EXPECT_EQ(top.value("groups").toArray().size(), 2);

    ASSERT_TRUE(store->Save({}).Ok());
    EXPECT_TRUE(Fresh().Load().groups.empty());
}

struct UnusableCase {
    const char *label;
    std::string content;
    std::string reason; // a part of the reason given
};

void PrintTo(const UnusableCase &each, std::ostream *out)
{
    *out << each.label;
}

class UnusableFileTest : public GroupStoreTest, public testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableFileTest, IsReportedSetAsideAndNeverReplaced)
{
    const UnusableCase &each = GetParam();
    Spit(file, each.content);
    const LoadedGroups loaded = store->Load();
    EXPECT_TRUE(loaded.groups.empty());
    ASSERT_TRUE(loaded.problem);
    EXPECT_NE(loaded.problem->reason.find(each.reason), std::string::npos) << loaded.problem->reason;
    EXPECT_EQ(loaded.problem->setAsideAs, folder + "/" + setAside);
    EXPECT_EQ(loaded.problem->moveError, "");
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{lock, setAside}));
    EXPECT_EQ(Slurp(folder + "/" + setAside), each.content);

    // The program goes on: a new file is saved, the old one stays aside.
    ASSERT_TRUE(store->Save(SomeGroups()).Ok());
    EXPECT_EQ(Fresh().Load().groups, SomeGroups());
    EXPECT_EQ(Slurp(folder + "/" + setAside), each.content);
}

const std::string Member = R"({"path": "/f/a.ttf", "fullName": "A", "sha256": ")" + std::string(64, 'c') + R"("})";

INSTANTIATE_TEST_SUITE_P(
    Damaged, UnusableFileTest,
    testing::Values(
        UnusableCase{"prose", "Headings: DejaVu Sans", "not valid JSON"},
        UnusableCase{"cut short", R"({"version": 1, "groups": [{"name": "Headings", "memb)", "not valid JSON"},
        UnusableCase{"empty", "", "not valid JSON"},
        UnusableCase{"binary", std::string("\x00\xff\xfe\x01{", 5), "not valid JSON"},
        UnusableCase{"a list", "[]", "not a font groups file"},
        UnusableCase{"no version", R"({"groups": []})", "not a font groups file"},
        UnusableCase{"newer version", R"({"version": 2, "groups": []})", "version 2"},
        UnusableCase{"group without a name", R"({"version": 1, "groups": [{"members": []}]})", "group 1 has no text \"name\""},
        UnusableCase{"blank name", R"({"version": 1, "groups": [{"name": "  ", "members": []}]})", "group 1 has an empty name"},
        UnusableCase{"names alike", R"({"version": 1, "groups": [{"name": "Body", "members": []}, {"name": "BODY", "members": []}]})",
                     "two groups are named \"BODY\""},
        UnusableCase{"member of the wrong kind", R"({"version": 1, "groups": [{"name": "A", "members": [3]}]})",
                     "member 1 of group 1 is not an object"},
        UnusableCase{"relative path", R"({"version": 1, "groups": [{"name": "A", "members": [{"path": "a.ttf", "fullName": "A", "sha256": ")"
                                          + std::string(64, 'c') + R"("}]}]})",
                     "path that is not absolute"},
        UnusableCase{"short hash", R"({"version": 1, "groups": [{"name": "A", "members": [{"path": "/a.ttf", "fullName": "A", "sha256": "abc"}]}]})",
                     "64 lower-case hex digits"},
        UnusableCase{"file twice", R"({"version": 1, "groups": [{"name": "A", "members": [)" + Member + ", " + Member + "]}]}",
                     "holds the same file twice"}),
    [](const testing::TestParamInfo<UnusableCase> &info) {
        std::string name = info.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(GroupStoreTest, WhatIsNotARegularFileIsSetAsideWithoutWaiting)
{
    // A folder in its place, with something in it.
    Spit(file + "/inside", "kept");
    LoadedGroups loaded = store->Load();
    ASSERT_TRUE(loaded.problem);
    EXPECT_EQ(loaded.problem->reason, "it is not a regular file");
    EXPECT_EQ(Slurp(folder + "/" + setAside + "/inside"), "kept");

    // A FIFO is not waited on.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    loaded = store->Load();
    ASSERT_TRUE(loaded.problem);
    EXPECT_EQ(loaded.problem->reason, "it is not a regular file");
    EXPECT_EQ(loaded.problem->setAsideAs, folder + "/" + setAside + "-2");

    // Nor is a file far larger than any groups file read.
    Spit(file, "");
    fs::resize_file(file, std::uintmax_t(17) << 20);
    loaded = store->Load();
    ASSERT_TRUE(loaded.problem);
    EXPECT_EQ(loaded.problem->reason, "it is larger than 16 MiB");
}

TEST_F(GroupStoreTest, SettingAsideNeverReplacesAnEarlierFile)
{
    Spit(folder + "/" + setAside, "first");
    Spit(folder + "/" + setAside + "-2", "second");
    Spit(file, "third");
    const LoadedGroups loaded = store->Load();
    ASSERT_TRUE(loaded.problem);
    EXPECT_EQ(loaded.problem->setAsideAs, folder + "/" + setAside + "-3");
    EXPECT_EQ(Slurp(folder + "/" + setAside), "first");
    EXPECT_EQ(Slurp(folder + "/" + setAside + "-2"), "second");
    EXPECT_EQ(Slurp(folder + "/" + setAside + "-3"), "third");
}

// The disk fills up half-way through the new file.
TEST_F(GroupStoreTest, ASaveThatFailsHalfWayKeepsTheOldFile)
{
    ASSERT_TRUE(store->Save(SomeGroups()).Ok());
    const std::string before = Slurp(file);
    std::string error;
    {
        const test::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.Applied());
        error = store->Save(ManyGroups()).Error();
    }
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(Slurp(file), before);
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{lock, "groups.json"})) << "the partial file is removed";
    EXPECT_EQ(Fresh().Load().groups, SomeGroups());
}

// Saves many groups while a file of 1 KiB is the largest it may write, and
// lets the process die of the signal that a larger write raises.
void SaveAndDieOfAFullFile(GroupStore &store)
{
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit small{1024, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &small);
    static_cast<void>(store.Save(ManyGroups()));
    std::_Exit(0);
}

// The program dies half-way through the new file.
TEST_F(GroupStoreTest, ACrashDuringASaveKeepsTheOldFile)
{
    ASSERT_TRUE(store->Save(SomeGroups()).Ok());
    const std::string before = Slurp(file);
    Spit(folder + "/groups.json.backup", "the user's own");
    EXPECT_EXIT(SaveAndDieOfAFullFile(*store), testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(Slurp(file), before);
    const LoadedGroups loaded = Fresh().Load();
    EXPECT_FALSE(loaded.problem);
    EXPECT_EQ(loaded.groups, SomeGroups());

    // What the dead save left, if anything (a file system without unnamed
    // files), is hidden.
    std::vector<std::string> left = Listing(folder);
    std::erase_if(left, [](const std::string &name) { return name.starts_with(".groups.json.saving-"); });
    EXPECT_EQ(left, (std::vector<std::string>{lock, "groups.json", "groups.json.backup"}));
    ASSERT_TRUE(Fresh().Save(ManyGroups()).Ok());
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{lock, "groups.json", "groups.json.backup"}));
    EXPECT_EQ(Fresh().Load().groups, ManyGroups());
}

// Every save holds the lock, so a temporary that is there, however new, was
// left by a save that died; the next save removes it.
TEST_F(GroupStoreTest, TheNextSaveClearsWhatADeadSaveLeft)
{
    ASSERT_TRUE(store->Save(SomeGroups()).Ok());
    Spit(folder + "/.groups.json.saving-Ab12Cd", "half a file");
    Spit(folder + "/.groups.json.saving", "half a file of an earlier version");
    ASSERT_TRUE(Fresh().Save(ManyGroups()).Ok());
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{lock, "groups.json"}));
    EXPECT_EQ(Fresh().Load().groups, ManyGroups());
}

// Adds `count` members named after `writer` to the group "Shared", one change
// each, and ends with status 0 when every change was saved.
[[noreturn]] void AddMembers(const std::string &file, const std::string &writer, int count)
{
    FileGroupStore store(file, [] { return Stamp; }, std::chrono::minutes(1));
    int saved = 0;
    for (int index = 0; index < count; ++index) {
        const GroupMember member{"/fonts/" + writer + "-" + std::to_string(index) + ".ttf", writer, std::string(64, 'd')};
        const ChangedGroups changed = store.Change([&](std::vector<FontGroup> &groups) {
            groups.front().members.push_back(member);
            return true;
        });
        saved += changed.outcome == ChangedGroups::Outcome::Saved;
    }
    std::_Exit(saved == count ? 0 : 1);
}

// Two copies of the program change the groups at the same time, each
// reading, changing and saving them 100 times: every change is kept.
TEST_F(GroupStoreTest, TwoCopiesChangingAtOnceLoseNothing)
{
    constexpr int Changes = 100;
    ASSERT_TRUE(store->Save({{"Shared", {}}}).Ok());
    std::vector<pid_t> writers;
    for (const char *writer : {"first", "second"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            AddMembers(file, writer, Changes);
        writers.push_back(child);
    }
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a change was not saved";
    }
    const LoadedGroups loaded = Fresh().Load();
    ASSERT_EQ(loaded.groups.size(), 1u);
    std::set<std::string> kept;
    for (const GroupMember &member : loaded.groups[0].members)
        kept.insert(member.path);
    int lost = 0;
    for (const char *writer : {"first", "second"})
        for (int index = 0; index < Changes; ++index)
            lost += !kept.count("/fonts/" + std::string(writer) + "-" + std::to_string(index) + ".ttf");
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(loaded.groups[0].members.size(), 2u * Changes);
}

TEST_F(GroupStoreTest, AChangeIsMadeToTheGroupsAsTheyAreSavedNow)
{
    ASSERT_TRUE(store->Save(SomeGroups()).Ok());
    // Another copy of the program saves in between.
    const std::vector<FontGroup> others{{"Other", {Sans}}};
    ASSERT_TRUE(Fresh().Save(others).Ok());

    const auto addGroup = [](std::vector<FontGroup> &groups) {
        groups.push_back({"Mine", {}});
        return true;
    };
    ChangedGroups changed = store->Change(addGroup);
    std::vector<FontGroup> expected{{"Other", {Sans}}, {"Mine", {}}};
    EXPECT_EQ(changed.outcome, ChangedGroups::Outcome::Saved);
    EXPECT_EQ(changed.groups, expected);
    EXPECT_EQ(Fresh().Load().groups, expected);

    // A refused change saves nothing, and yields the groups as they are.
    const std::string before = Slurp(file);
    changed = store->Change([](std::vector<FontGroup> &groups) {
        groups.clear();
        return false;
    });
    EXPECT_EQ(changed.outcome, ChangedGroups::Outcome::Refused);
    EXPECT_EQ(changed.groups, expected);
    EXPECT_EQ(Slurp(file), before);

    // A file that cannot be used is set aside and not changed.
    Spit(file, "{ damaged");
    changed = store->Change(addGroup);
    EXPECT_EQ(changed.outcome, ChangedGroups::Outcome::Unusable);
    ASSERT_TRUE(changed.problem);
    EXPECT_EQ(changed.problem->setAsideAs, folder + "/" + setAside);
    EXPECT_EQ(changed.groups, std::vector<FontGroup>{});
    EXPECT_FALSE(fs::exists(file));
}

// Another program holds the lock and does not let go: a save or a change
// gives up after the time it may wait, says why, and changes nothing.
TEST_F(GroupStoreTest, ALockHeldElsewhereIsWaitedOnThenReported)
{
    ASSERT_TRUE(store->Save(SomeGroups()).Ok());
    const std::string before = Slurp(file);
    const int held = ::open((folder + "/" + lock).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    FileGroupStore waiting(file, [] { return Stamp; }, std::chrono::milliseconds(100));
    const std::string said = "another program has held its lock file " + folder + "/" + lock + " for 0.1 seconds";

    EXPECT_EQ(waiting.Save(ManyGroups()).Error(), said);
    const ChangedGroups changed = waiting.Change([](std::vector<FontGroup> &groups) {
        groups.clear();
        return true;
    });
    EXPECT_EQ(changed.outcome, ChangedGroups::Outcome::Failed);
    EXPECT_EQ(changed.error, said);
    EXPECT_FALSE(changed.groups);
    EXPECT_EQ(Slurp(file), before);
    // Loading goes on without the lock.
    EXPECT_EQ(waiting.Load().groups, SomeGroups());

    ::close(held);
    EXPECT_TRUE(waiting.Save(ManyGroups()).Ok());
}

// One limit for what is saved and what is loaded: a file of exactly 16 MiB
// is saved and read back, a byte more is refused before anything is written.
TEST_F(GroupStoreTest, NothingIsSavedThatLoadingWouldRefuse)
{
    constexpr std::size_t Limit = std::size_t(16) << 20;
    // The file grows by a byte with each byte of the path.
    const auto withPath = [](std::size_t length) {
        // Made whole and then given its slash: GCC 12 at -O3 warns, wrongly,
        // of an overlapping copy in "/" + std::string(...).
        std::string path(length, 'p');
        path.front() = '/';
        return std::vector<FontGroup>{{"Big", {{path, "P", std::string(64, 'e')}}}};
    };
    ASSERT_TRUE(store->Save(withPath(100)).Ok());
    const std::size_t atLimit = 100 + Limit - fs::file_size(file);

    ASSERT_TRUE(store->Save(withPath(atLimit)).Ok());
    EXPECT_EQ(fs::file_size(file), Limit);
    const LoadedGroups loaded = Fresh().Load();
    EXPECT_FALSE(loaded.problem);
    EXPECT_EQ(loaded.groups, withPath(atLimit));

    ASSERT_TRUE(store->Save(SomeGroups()).Ok());
    const std::string before = Slurp(file);
    const std::string said = "the groups would be larger than 16 MiB, the most a groups file may hold";
    EXPECT_EQ(store->Save(withPath(atLimit + 1)).Error(), said);
    const ChangedGroups changed = store->Change([&](std::vector<FontGroup> &groups) {
        groups = withPath(atLimit + 1);
        return true;
    });
    EXPECT_EQ(changed.outcome, ChangedGroups::Outcome::Failed);
    EXPECT_EQ(changed.error, said);
    EXPECT_EQ(changed.groups, SomeGroups());
    EXPECT_EQ(Slurp(file), before);
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{lock, "groups.json"}));
}

// A groups file that is a link to one kept elsewhere stays a link.
TEST_F(GroupStoreTest, ASaveWritesThroughALink)
{
    const std::string kept = config.path() + "/dotfiles/groups.json";
    Spit(kept, R"({"version": 1, "groups": []})");
    fs::create_directories(folder);
    fs::create_symlink(kept, file);
    ASSERT_TRUE(store->Save(SomeGroups()).Ok());
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(Fresh().Load().groups, SomeGroups());
    EXPECT_EQ(Listing(config.path() + "/dotfiles"), std::vector<std::string>{"groups.json"});
}

// Runs `check` as a user who does not own `folder`, in a child process;
// when this process is not root it is such a user already.
template <typename Check>
void RunAsAnotherUser(Check check)
{
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) {
        std::fputs("cannot become nobody", stderr);
        std::_Exit(2);
    }
    std::_Exit(check() ? 0 : 1);
}

template <typename Check>
void AsAnotherUser(Check check)
{
    EXPECT_EXIT(RunAsAnotherUser(check), testing::ExitedWithCode(0), "");
}

TEST_F(GroupStoreTest, AFileThatCannotBeMovedIsLeftAndNotSavedOver)
{
    Spit(file, "{ damaged");
    fs::permissions(config.path(), fs::perms(0755));
    fs::permissions(folder, fs::perms(0555));
    AsAnotherUser([&] {
        FileGroupStore store(file, [] { return Stamp; });
        const LoadedGroups loaded = store.Load();
        const bool reported = loaded.problem && loaded.problem->setAsideAs.empty()
                              && loaded.problem->moveError == "Permission denied";
        const Status saved = store.Save(SomeGroups());
        if (!reported || saved.Ok())
            std::fprintf(stderr, "reported %d, save said \"%s\"", reported, saved.Error().c_str());
        return reported && !saved.Ok();
    });
    fs::permissions(folder, fs::perms(0755));
    EXPECT_EQ(Slurp(file), "{ damaged");
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"groups.json"});
}

// With every name it could go to taken, a damaged file stays, and saving
// would replace it: nothing is saved until a load finds it usable or gone.
TEST_F(GroupStoreTest, AFileWithNowhereToGoIsNotSavedOver)
{
    Spit(folder + "/" + setAside, "taken");
    for (int attempt = 2; attempt <= 1000; ++attempt)
        Spit(folder + "/" + setAside + "-" + std::to_string(attempt), "taken");
    Spit(file, "{ damaged");
    const LoadedGroups loaded = store->Load();
    ASSERT_TRUE(loaded.problem);
    EXPECT_EQ(loaded.problem->setAsideAs, "");
    EXPECT_EQ(loaded.problem->moveError, "File exists");
    EXPECT_FALSE(store->Save(SomeGroups()).Ok());
    EXPECT_EQ(Slurp(file), "{ damaged");

    fs::remove(file);
    EXPECT_FALSE(store->Load().problem);
    EXPECT_TRUE(store->Save(SomeGroups()).Ok());
}

TEST_F(GroupStoreTest, AFileThatCannotBeReadIsSetAside)
{
    Spit(file, R"({"version": 1, "groups": []})");
    fs::permissions(config.path(), fs::perms(0755));
    fs::permissions(file, fs::perms::none);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.c_str(), Nobody, Nobody), 0);
    }
    AsAnotherUser([&] {
        FileGroupStore store(file, [] { return Stamp; });
        const LoadedGroups loaded = store.Load();
        if (!loaded.problem)
            return false;
        std::fprintf(stderr, "reason \"%s\", moved to \"%s\"", loaded.problem->reason.c_str(), loaded.problem->setAsideAs.c_str());
        return loaded.problem->reason == "Permission denied" && !loaded.problem->setAsideAs.empty();
    });
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{lock, setAside}));
}

} // namespace
} // namespace typeglass
