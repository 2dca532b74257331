/*
 * Installs fonts into a sandboxed user font folder and uninstalls them again, checking the
 * reported outcome against what is really on disk. The fixture points XDG_DATA_HOME at the sandbox
 * and puts a copy of DejaVu Sans in a separate source folder, so tests can damage the source
 * freely. Tests of races and crashes pass UserFontInstaller a callback that it runs at named
 * steps, and the callback changes the source or kills the process there. They also choose between
 * a named and an unnamed temporary file. FolderListing then shows whatever was left in the font
 * folder, hidden names included.
 */
#include "fontfiles/bytesource.h"
#include "fontfiles/installedfont.h"
#include "platform/fontconfigprofile.h"
#include "platform/userfontinstaller.h"

#include "tests/support/changingsource.h"
#include "tests/support/fontconfigsandbox.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace typeglass {

// Outcomes by name in failure messages.
static void PrintTo(InstallResult::Outcome outcome, std::ostream *out)
{
    using Outcome = InstallResult::Outcome;
    // GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to sit in
    // typeglass itself, not in the unnamed namespace below. With no default case, a compiler can
    // warn when an outcome is added and not named here.
    switch (outcome) {
    case Outcome::Copied: *out << "Copied"; break;
    case Outcome::AlreadyInstalled: *out << "AlreadyInstalled"; break;
    case Outcome::NotAFont: *out << "NotAFont"; break;
    case Outcome::Failed: *out << "Failed"; break;
    }
}

static void PrintTo(UninstallResult::Outcome outcome, std::ostream *out)
{
    using Outcome = UninstallResult::Outcome;
    switch (outcome) {
    case Outcome::Removed: *out << "Removed"; break;
    case Outcome::NotInUserFolder: *out << "NotInUserFolder"; break;
    case Outcome::Failed: *out << "Failed"; break;
    }
}

namespace {

namespace fs = std::filesystem;

// Sorted names of the direct entries, dot files included, so a leftover temporary shows up. The
// error_code overload turns a folder that does not exist into an empty list, which lets a test ask
// for emptiness whether or not the folder was ever made.
std::vector<std::string> FolderListing(const std::string &folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Empties the folder but keeps it. Unlike FolderListing, this throws if the folder is missing.
void RemoveEverythingIn(const std::string &folder)
{
    for (const auto &entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path()); // links go as links
}

// Sets a file's (or a link's own) times `seconds` into the past.
void MakeOlder(const std::string &path, std::time_t seconds)
{
    const timespec then{std::time(nullptr) - seconds, 0};
    // Access time first, modification time second; both get the same value.
    const timespec times[2] = {then, then};
    // Without AT_SYMLINK_NOFOLLOW a link's target would be aged instead of the link. A failed
    // ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// A font collection holding the one font `sfnt`: the collection header
// before it, and every table offset moved past that header.
test::Bytes Collection(const test::Bytes &sfnt)
{
    constexpr std::size_t HeaderSize = 16; // tag, version, numFonts, one offset
    // Copied into place rather than inserted: GCC 12 at -O3 warns, wrongly,
    // of a copy out of bounds in vector::insert here.
    test::Bytes bytes(HeaderSize + sfnt.size());
    std::copy(sfnt.begin(), sfnt.end(), bytes.begin() + HeaderSize);
    test::PutU32(bytes, 0, 0x74746366); // 'ttcf'
    test::PutU32(bytes, 4, 0x00010000);
    test::PutU32(bytes, 8, 1);
    // The font's own header now starts right after the collection header, at byte 16.
    test::PutU32(bytes, 12, HeaderSize);
    // The table count is a big-endian 16-bit value at bytes 4 and 5 of the font: 0x00 0x13 means
    // 19 tables.
    const std::size_t numTables = std::size_t(sfnt[4]) << 8 | sfnt[5];
    for (std::size_t table = 0; table < numTables; ++table) {
        // Past the collection header come the font's 12-byte header and its 16-byte records of
        // tag, checksum, offset and length. The offset field is therefore at 16 + 12 + 8 = 36 for
        // the first table and at 52 for the second.
        const std::size_t at = HeaderSize + 12 + 16 * table + 8; // the record's offset field
        const std::uint32_t offset = std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16
                                     | std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        // Table offsets in a collection count from the start of the file, so 300 becomes 316. The
        // table checksums stay right because the table bytes themselves do not change.
        test::PutU32(bytes, at, offset + HeaderSize);
    }
    return bytes;
}

// Has to agree with the start of the names the installer gives its named temporaries.
constexpr const char *TemporaryPrefix = ".typeglass-install-";
// Compared with the installer's error word for word, so a new wording there needs the same change
// here.
constexpr const char *ChangedWhileCopied = "the file changed while it was being copied; nothing was installed";
// Stands for content that must not reach the font folder. Since it is no font, an installer that
// opened it has to answer NotAFont.
const test::Bytes Secret = test::BytesOf("private: the user's secret, and no font\n");
// Eleven 64 KiB chunks of DejaVu Sans: its 'post' table cut, 'prep' outside;
// fontconfig loads it all the same.
constexpr std::size_t PrefixThatLoads = 720896;

// Asks fontconfig to read the first face of the file. The query hands over ownership of the
// pattern, so it is destroyed here and only whether there was one is reported.
bool FontconfigLoads(const std::string &path)
{
    int count = 0;
    FcPattern *pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8 *>(path.c_str()), 0, nullptr, &count);
    if (pattern)
        FcPatternDestroy(pattern);
    return pattern != nullptr;
}

// Writes `bytes` over the file from its start, as an editor that saves in
// place does: the same file, new content.
void RewriteInPlace(const std::string &path, const test::Bytes &bytes)
{
    // There is no O_CREAT, so the file must exist already. Truncating keeps the same inode, which
    // means a descriptor the installer already holds sees the new content; replacing the file by a
    // rename would not show that.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    ASSERT_GE(fd, 0) << path;
    EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size())) << path;
    ::close(fd);
}

// The user's font folder is the sandbox's one font folder: XDG_DATA_HOME
// points at its parent.
class UserFontInstallerTest : public testing::Test {
protected:
    // Runs before each test and skips it when either system font is missing. XDG_DATA_HOME is set
    // only now, after the installer member was constructed, and some tests change it again later,
    // so the installer has to look its folder up on use instead of keeping it from construction.
    void SetUp() override
    {
        dejavu = test::SystemFont("dejavu/DejaVuSans.ttf");
        liberation = test::SystemFont("liberation2/LiberationSans-Regular.ttf");
        if (dejavu.empty() || liberation.empty())
            GTEST_SKIP() << "fonts-dejavu-core and fonts-liberation2 are needed";
        ::setenv("XDG_DATA_HOME", fs::path(sandbox.fontDir()).parent_path().c_str(), 1);
        // Tests cut, overwrite and relink files in the source folder, so they work on a copy and
        // not on the system's font.
        test::WriteFile(sources.file("DejaVuSans.ttf"), test::ReadFile(dejavu));
    }

    test::FontconfigSandbox sandbox;
    // Where fonts are installed from; kept apart from the font folder so that listings of that
    // folder show only what the installer made.
    test::TempDir sources;
    std::string dejavu;
    std::string liberation;
    FontconfigProfile profile;
    // Built with the profile, so it is declared after it: members are constructed in this order
    // and destroyed in reverse.
    UserFontInstaller installer{profile};
};

TEST_F(UserFontInstallerTest, InstallsOnceAndNeverOverwrites)
{
    EXPECT_EQ(installer.UserFontFolder(), sandbox.fontDir());
    EXPECT_FALSE(IsFontInstalled("DejaVu Sans", profile));

    const InstallResult first = installer.Install(sources.file("DejaVuSans.ttf"), "DejaVu Sans");
    ASSERT_EQ(first.outcome, InstallResult::Outcome::Copied) << first.error;
    EXPECT_EQ(first.destination, sandbox.fontDir() + "/DejaVuSans.ttf");
    EXPECT_TRUE(first.listed);
    // The mode is checked exactly: the finished copy is readable by other users and writable only
    // by its owner.
    EXPECT_EQ(fs::status(first.destination).permissions(), fs::perms(0644));
    EXPECT_EQ(test::ReadFile(first.destination), test::ReadFile(dejavu));
    EXPECT_TRUE(IsFontInstalled("DejaVu Sans", profile));

    // The same bytes under the same name: the existing path comes back, and the final listing
    // shows that no second copy was made.
    const InstallResult again = installer.Install(sources.file("DejaVuSans.ttf"), "DejaVu Sans");
    EXPECT_EQ(again.outcome, InstallResult::Outcome::AlreadyInstalled);
    EXPECT_EQ(again.destination, first.destination);

    // Another font under the same file name gets a name of its own.
    test::TempDir other;
    test::WriteFile(other.file("DejaVuSans.ttf"), test::ReadFile(liberation));
    const InstallResult different = installer.Install(other.file("DejaVuSans.ttf"), "Liberation Sans");
    ASSERT_EQ(different.outcome, InstallResult::Outcome::Copied) << different.error;
    // The number goes before the extension, so the file still ends in .ttf.
    EXPECT_EQ(different.destination, sandbox.fontDir() + "/DejaVuSans-1.ttf");
    EXPECT_TRUE(different.listed);
    // The clash must not have touched the file that held the name first.
    EXPECT_EQ(test::ReadFile(first.destination), test::ReadFile(dejavu));
    EXPECT_EQ(FolderListing(sandbox.fontDir()), (std::vector<std::string>{"DejaVuSans-1.ttf", "DejaVuSans.ttf"}));
}

TEST_F(UserFontInstallerTest, RefusalsLeaveNothingBehind)
{
    test::WriteFile(sources.file("text.ttf"), test::BytesOf("just some text"));
    // Opening a FIFO for reading can wait forever for a writer, so this install must be refused
    // without hanging.
    ASSERT_EQ(mkfifo(sources.file("fifo.ttf").c_str(), 0644), 0);

    const InstallResult text = installer.Install(sources.file("text.ttf"), "");
    EXPECT_EQ(text.outcome, InstallResult::Outcome::NotAFont);
    const InstallResult missing = installer.Install(sources.file("missing.ttf"), "");
    EXPECT_EQ(missing.outcome, InstallResult::Outcome::Failed);
    EXPECT_EQ(missing.error, "No such file or directory");
    const InstallResult fifo = installer.Install(sources.file("fifo.ttf"), "");
    EXPECT_EQ(fifo.outcome, InstallResult::Outcome::Failed);
    EXPECT_EQ(fifo.error, "not a regular file");
    // Larger than any font file: refused before a byte is read.
    test::WriteFile(sources.file("huge.ttf"), {});
    // Growing an empty file by its size alone normally makes a sparse file, so one byte over the
    // limit costs hardly any disk space or time.
    fs::resize_file(sources.file("huge.ttf"), LargestFontFileSize + 1);
    const InstallResult huge = installer.Install(sources.file("huge.ttf"), "");
    EXPECT_EQ(huge.outcome, InstallResult::Outcome::Failed);
    EXPECT_EQ(huge.error, "larger than 256 MiB");
    // Covers the four refusals so far together: text, missing file, FIFO and oversized file.
    EXPECT_TRUE(FolderListing(sandbox.fontDir()).empty());

    // A folder that cannot be made.
    test::TempDir blocked;
    // A regular file takes the place where the fonts folder would be made. Unlike a folder without
    // write permission, this also stops a test run as root.
    test::WriteFile(blocked.file("fonts"), {});
    ::setenv("XDG_DATA_HOME", blocked.path().c_str(), 1);
    const InstallResult noFolder = installer.Install(sources.file("DejaVuSans.ttf"), "DejaVu Sans");
    EXPECT_EQ(noFolder.outcome, InstallResult::Outcome::Failed);
    EXPECT_FALSE(noFolder.error.empty());
}

// A write that fails half-way, as on a full disk: the partial copy goes.
TEST_F(UserFontInstallerTest, AFailedWriteLeavesNoPartialFile)
{
    // By default SIGXFSZ kills the process at the size limit. Ignored, it lets the write fail with
    // EFBIG, whose message is the File too large expected below.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // DejaVu Sans is larger than 720896 bytes, so the limit of 100000 is met in the middle of the
    // copy. Only the soft limit is lowered, because an unprivileged process could not raise the
    // hard one again.
    small.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const InstallResult result = installer.Install(sources.file("DejaVuSans.ttf"), "DejaVu Sans");
    // The limit holds for the whole process, so it is lifted before the results are checked, and
    // anything written later is not cut short.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
    EXPECT_EQ(result.outcome, InstallResult::Outcome::Failed);
    EXPECT_EQ(result.error, "File too large");
    EXPECT_TRUE(FolderListing(sandbox.fontDir()).empty());
}

TEST_F(UserFontInstallerTest, UninstallsOnlyCopiesInTheUserFolder)
{
    const InstallResult installed = installer.Install(sources.file("DejaVuSans.ttf"), "DejaVu Sans");
    ASSERT_EQ(installed.outcome, InstallResult::Outcome::Copied);
    // Only the new copy is found, although the system has the same font: the sandbox keeps the
    // system folders out of the profile.
    EXPECT_EQ(installer.InstalledFiles("DejaVu Sans"), std::vector<std::string>{installed.destination});

    // A path outside the user's folder is refused by where it lies, even though the full name
    // matches.
    const UninstallResult system = installer.Uninstall(dejavu, "DejaVu Sans");
    EXPECT_EQ(system.outcome, UninstallResult::Outcome::NotInUserFolder);
    EXPECT_TRUE(fs::exists(dejavu));

    const UninstallResult removed = installer.Uninstall(installed.destination, "DejaVu Sans");
    EXPECT_EQ(removed.outcome, UninstallResult::Outcome::Removed);
    EXPECT_TRUE(removed.unlisted);
    EXPECT_FALSE(fs::exists(installed.destination));
    EXPECT_FALSE(IsFontInstalled("DejaVu Sans", profile));

    // The path still lies in the user's folder, but the file is gone: that is Failed, not
    // NotInUserFolder.
    const UninstallResult gone = installer.Uninstall(installed.destination, "DejaVu Sans");
    EXPECT_EQ(gone.outcome, UninstallResult::Outcome::Failed);
}

// Another process changes the source while it is installed: what lands in
// the font folder is the file as it was opened, whole, and a font; a change
// before its bytes are all read leaves nothing behind and says so.
TEST_F(UserFontInstallerTest, ASourceChangedPartWayIsInstalledWholeOrNotAtAll)
{
    // What source.ttf is at the moment Install gets its path.
    enum class Start { LinkToFont, LinkToSecret, File };
    // What happens to source.ttf at the chosen step. The PointAt changes replace the link, and the
    // others alter the file in place.
    enum class Change { PointAtFont, PointAtSecret, CutTo100Bytes, CutToAPrefixThatLoads, Extend, RewriteSameBytes,
                        OverwriteWithSecret };
    struct Case {
        const char *what;
        Start start;
        // The step at which the installer's callback makes the change; at other steps it does
        // nothing.
        InstallStep at;
        Change change;
        InstallResult::Outcome expected; // Copied installs the font's bytes
    };
    using Outcome = InstallResult::Outcome;
    // Turning a link after the open has no effect, since the installer already holds the file it
    // led to: a private file gives NotAFont and a font is copied. Changing the opened file itself
    // before it has been read and checked gives Failed. From SourceChecked on, the source may
    // become anything and the copy stays good.
    const Case cases[] = {
        {"link turned from a private file to a font once opened", Start::LinkToSecret, InstallStep::SourceOpened,
         Change::PointAtFont, Outcome::NotAFont},
        {"link turned from a font to a private file once opened", Start::LinkToFont, InstallStep::SourceOpened,
         Change::PointAtSecret, Outcome::Copied},
        {"file cut to a prefix that loads once opened", Start::File, InstallStep::SourceOpened,
         Change::CutToAPrefixThatLoads, Outcome::Failed},
        {"file extended once opened", Start::File, InstallStep::SourceOpened, Change::Extend, Outcome::Failed},
        {"file rewritten with the same bytes once opened", Start::File, InstallStep::SourceOpened,
         Change::RewriteSameBytes, Outcome::Failed},
        {"file overwritten by a private file once opened", Start::File, InstallStep::SourceOpened,
         Change::OverwriteWithSecret, Outcome::Failed},
        // Read whole and unchanged: what follows no longer touches the copy.
        {"file cut to 100 bytes once read", Start::File, InstallStep::SourceChecked, Change::CutTo100Bytes,
         Outcome::Copied},
        {"file overwritten by a private file once read", Start::File, InstallStep::SourceChecked,
         Change::OverwriteWithSecret, Outcome::Copied},
        {"file overwritten by a private file once copied", Start::File, InstallStep::CopyWritten,
         Change::OverwriteWithSecret, Outcome::Copied},
    };
    const std::string font = sources.file("DejaVuSans.ttf");
    const std::string secret = sources.file("secret");
    test::WriteFile(secret, Secret);
    const test::Bytes fontBytes = test::ReadFile(font);
    // Only the check of the source's state tells this prefix from the font.
    const test::Bytes prefix(fontBytes.begin(), fontBytes.begin() + PrefixThatLoads);
    test::WriteFile(sources.file("prefix.ttf"), prefix);
    // Confirms the premise of the cut case: fontconfig accepts the prefix, so asking whether the
    // copy is a font would not catch it.
    ASSERT_TRUE(FontconfigLoads(sources.file("prefix.ttf")));
    // Nine cases, run once with an unnamed and once with a named temporary: 18 installs.
    for (const bool named : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (named ? ", named temporary" : ", unnamed temporary"));
            const std::string source = sources.file("source.ttf");
            // The previous case may have left a link here, on which create_symlink would fail.
            // Removing a path that does not exist is no error, so the first round passes too.
            fs::remove(source);
            if (c.start == Start::File) {
                test::WriteFile(source, fontBytes);
                // A rewrite gives it times of its own, however coarse the clock.
                MakeOlder(source, 60);
            } else {
                fs::create_symlink(c.start == Start::LinkToFont ? font : secret, source);
            }
            // Captures by reference, which holds because the installer that calls it lives and
            // dies within the same round.
            const auto change = [&](InstallStep step) {
                if (step != c.at)
                    return;
                switch (c.change) {
                case Change::PointAtFont:
                case Change::PointAtSecret:
                    // Removes the link itself; the font or secret it points to stays for the next
                    // cases.
                    fs::remove(source);
                    fs::create_symlink(c.change == Change::PointAtFont ? font : secret, source);
                    break;
                case Change::CutTo100Bytes: fs::resize_file(source, 100); break;
                case Change::CutToAPrefixThatLoads: fs::resize_file(source, prefix.size()); break;
                // Adds 4096 zero bytes after the font. The original bytes are all still there, yet
                // the file is no longer the one that was opened.
                case Change::Extend: fs::resize_file(source, fontBytes.size() + 4096); break;
                // The content ends up identical, so only the file's state can give the change
                // away. The source was dated 60 seconds back, which makes the new modification
                // time differ for certain.
                case Change::RewriteSameBytes: RewriteInPlace(source, fontBytes); break;
                case Change::OverwriteWithSecret: RewriteInPlace(source, Secret); break;
                }
            };
            UserFontInstaller racing(profile, {change, named});
            const InstallResult result = racing.Install(source, "DejaVu Sans");
            EXPECT_EQ(result.outcome, c.expected) << result.error;
            if (c.expected == Outcome::Copied) {
                // The exact listing also proves that no temporary was left beside the font.
                EXPECT_EQ(FolderListing(sandbox.fontDir()), std::vector<std::string>{"source.ttf"});
                // Compared with the bytes kept in memory, as the source may by now hold 100 bytes
                // or the secret.
                EXPECT_EQ(test::ReadFile(result.destination), fontBytes);
            } else {
                EXPECT_TRUE(FolderListing(sandbox.fontDir()).empty());
            }
            // NotAFont is left out here: in that case nothing changed in the file that was opened,
            // so there is no such message to expect.
            if (c.expected == Outcome::Failed) {
                EXPECT_EQ(result.error, ChangedWhileCopied);
                EXPECT_TRUE(result.destination.empty());
            }
            // A copy left here would make the next case answer AlreadyInstalled, or give its font
            // a numbered name.
            RemoveEverythingIn(sandbox.fontDir());
        }
    }
}

// Installs while another thread keeps swapping, cutting and rewriting the
// source: none crashes, and every file installed is a whole version of it.
TEST_F(UserFontInstallerTest, InstallsFromAChangingSourceNeverCrashOrInstallACutCopy)
{
    constexpr int Installs = 100;
    // The two fonts the source switches between. Any other content found in the font folder, such
    // as a cut or mixed file, fails the test.
    const std::vector<test::Bytes> versions = {test::ReadFile(dejavu), test::ReadFile(liberation)};
    const std::string source = sources.file("source.ttf");
    test::SourceChanger changer(source, versions);
    // Written by this thread and read by the changing one, so it has to be atomic.
    std::atomic<bool> stop = false;
    // A pause between changes leaves some installs a whole file to copy, on
    // a fast machine too, so that the loop shows both outcomes.
    std::thread changing([&] {
        while (!stop) {
            changer.ChangeOnce();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    std::map<InstallResult::Outcome, int> outcomes;
    // Both outcomes mean that a complete version was read: one was copied, the other recognised as
    // already there.
    const auto whole = [&outcomes] {
        return outcomes[InstallResult::Outcome::Copied] + outcomes[InstallResult::Outcome::AlreadyInstalled];
    };
    // At least 100 installs. If none of them caught the source whole, the loop goes on until one
    // does, but stops at 50 * 100 = 5000 so that a broken installer cannot keep it running.
    for (int n = 0; n < Installs || (whole() == 0 && n < 50 * Installs); ++n) {
        const InstallResult result = installer.Install(source, "");
        ++outcomes[result.outcome];
        // NotAFont may turn up as well and is accepted; a failure, however, may have no other
        // reason than the change.
        if (result.outcome == InstallResult::Outcome::Failed) {
            EXPECT_EQ(result.error, ChangedWhileCopied);
        }
    }
    stop = true;
    // Until the join nothing here may leave the test early: destroying a thread that is still
    // joinable ends the whole program. The loop above therefore uses EXPECT and not ASSERT.
    changing.join();
    // Without this, an empty folder would let the check below pass without having looked at a
    // single file.
    EXPECT_GT(whole(), 0);
    for (const std::string &name : FolderListing(sandbox.fontDir())) {
        SCOPED_TRACE(name);
        const test::Bytes installed = test::ReadFile(sandbox.fontDir() + "/" + name);
        EXPECT_TRUE(std::find(versions.begin(), versions.end(), installed) != versions.end())
            << installed.size() << " bytes";
    }
}

// Killed once the copy is written: nothing a user or fontconfig would see is
// left, and what a named temporary leaves is cleared once it is stale.
TEST_F(UserFontInstallerTest, AnInstallKilledPartWayLeavesNothingVisible)
{
    // The unnamed round has to come first: it expects an empty folder, and the named round ends
    // with a font installed.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
        // The install runs in a child, so that the kill spares the test. SIGKILL cannot be caught,
        // so no destructor or cleanup code runs in the child, and the sandbox stays for the parent
        // to inspect.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const auto die = [](InstallStep step) {
                if (step == InstallStep::CopyWritten)
                    ::raise(SIGKILL);
            };
            UserFontInstaller dying(profile, {die, named});
            (void)dying.Install(sources.file("DejaVuSans.ttf"), "DejaVu Sans");
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Proves that the child died at CopyWritten. Had the callback not been reached, it would
        // have ended through _exit with status 1.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const std::vector<std::string> left = FolderListing(sandbox.fontDir());
        // An unnamed temporary has no entry in the folder, so nothing is left to see once its
        // process is gone.
        if (!named) {
            EXPECT_TRUE(left.empty());
            continue;
        }
        ASSERT_EQ(left.size(), 1u);
        EXPECT_TRUE(left[0].starts_with(TemporaryPrefix)) << left[0];
        const std::string temporary = sandbox.fontDir() + "/" + left[0];

        // Still fresh, it may be another install at work: it stays.
        UserFontInstaller next(profile, {{}, named});
        // A real install next to the leftover succeeds and leaves it alone.
        ASSERT_EQ(next.Install(sources.file("DejaVuSans.ttf"), "DejaVu Sans").outcome, InstallResult::Outcome::Copied);
        EXPECT_TRUE(fs::exists(temporary));
        // 2 * 60 * 60 = 7200 seconds, two hours back.
        MakeOlder(temporary, 2 * 60 * 60);
        // Clearing does not depend on copying: this install finds its font already there and still
        // removes the stale temporary.
        ASSERT_EQ(next.Install(sources.file("DejaVuSans.ttf"), "DejaVu Sans").outcome,
                  InstallResult::Outcome::AlreadyInstalled);
        EXPECT_EQ(FolderListing(sandbox.fontDir()), std::vector<std::string>{"DejaVuSans.ttf"});
    }
}

// Only what this program leaves behind goes, and only once it is stale.
TEST_F(UserFontInstallerTest, ClearsOnlyItsOwnStaleTemporaries)
{
    enum class Kind { File, Link, Folder };
    struct Case {
        const char *name;
        Kind kind;
        bool stale;
        // Whether the next install is expected to remove the entry.
        bool cleared;
    };
    // Only the first entry meets all the conditions: a regular file, stale, named by the prefix
    // and exactly six characters. The others each miss one: too fresh, a link, a folder, three
    // characters instead of six, no leading dot, or something after the six characters.
    const Case cases[] = {
        {".typeglass-install-a1B2c3", Kind::File, true, true},
        {".typeglass-install-d4E5f6", Kind::File, false, false}, // may be an install at work
        {".typeglass-install-g7H8i9", Kind::Link, true, false},
        {".typeglass-install-j0K1l2", Kind::Folder, true, false},
        {".typeglass-install-old", Kind::File, true, false},
        {"typeglass-install-m3N4o5", Kind::File, true, false},
        {".typeglass-install-p6Q7r8.ttf", Kind::File, true, false},
    };
    for (const Case &c : cases) {
        const std::string path = sandbox.fontDir() + "/" + c.name;
        if (c.kind == Kind::File)
            test::WriteFile(path, Secret);
        else if (c.kind == Kind::Link)
            fs::create_symlink(sources.file("DejaVuSans.ttf"), path);
        else
            fs::create_directory(path);
        if (c.stale)
            MakeOlder(path, 2 * 60 * 60);
    }
    // An ordinary install of an unrelated name is enough to trigger the clearing.
    ASSERT_EQ(installer.Install(sources.file("DejaVuSans.ttf"), "DejaVu Sans").outcome, InstallResult::Outcome::Copied);
    for (const Case &c : cases)
        EXPECT_EQ(fs::exists(fs::symlink_status(sandbox.fontDir() + "/" + c.name)), !c.cleared) << c.name;
    // The stale link pointed at this file, so following it would have put the user's own font at
    // risk.
    EXPECT_TRUE(fs::exists(sources.file("DejaVuSans.ttf")));
}

// Every format of font file installs under its own name; a name that starts
// with a dot, which fontconfig would pass over, loses the dots.
TEST_F(UserFontInstallerTest, InstallsEveryFormatUnderItsOwnName)
{
    const std::string cantarell = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";
    // Checked here and not in SetUp, so a missing Cantarell skips this test alone.
    if (!fs::exists(cantarell))
        GTEST_SKIP() << "fonts-cantarell is needed";
    struct Case {
        const char *name;
        test::Bytes bytes;
        const char *fullName;
        // The expected file name in the font folder; it differs from name only where leading dots
        // are dropped.
        const char *installedAs;
        bool listed; // the profile lists files with TrueType outlines
    };
    const test::Bytes dejavuBytes = test::ReadFile(dejavu);
    const test::Bytes cantarellBytes = test::ReadFile(cantarell);
    // The last name looks like a stale temporary. Without its dot it no longer fits the pattern,
    // so a later install will not clear it away as one.
    const Case cases[] = {
        {"Cantarell-Regular.otf", cantarellBytes, "Cantarell Regular", "Cantarell-Regular.otf", false},
        {"DejaVuSans.ttc", Collection(dejavuBytes), "DejaVu Sans", "DejaVuSans.ttc", true},
        {"Cantarell.otc", Collection(cantarellBytes), "Cantarell Regular", "Cantarell.otc", false},
        {"DejaVu Sans", dejavuBytes, "DejaVu Sans", "DejaVu Sans", true},
        {".hidden.ttf", dejavuBytes, "DejaVu Sans", "hidden.ttf", true},
        {".typeglass-install-a1B2c3", dejavuBytes, "DejaVu Sans", "typeglass-install-a1B2c3", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFile(sources.file(c.name), c.bytes);
        const InstallResult result = installer.Install(sources.file(c.name), c.fullName);
        // The folder is not emptied between cases, and three of them hold the same DejaVu bytes.
        // Copied is still expected for each: the same content under another name does not count as
        // already installed.
        ASSERT_EQ(result.outcome, InstallResult::Outcome::Copied) << result.error;
        EXPECT_EQ(result.destination, sandbox.fontDir() + "/" + c.installedAs);
        EXPECT_EQ(test::ReadFile(result.destination), c.bytes);
        // Only a true value is checked; where listed is false, the result is left open.
        if (c.listed) {
            EXPECT_TRUE(result.listed);
        }
    }
    // A different collection under a name already taken.
    test::TempDir other;
    test::WriteFile(other.file("DejaVuSans.ttc"), Collection(test::ReadFile(liberation)));
    const InstallResult different = installer.Install(other.file("DejaVuSans.ttc"), "Liberation Sans");
    ASSERT_EQ(different.outcome, InstallResult::Outcome::Copied) << different.error;
    // As with .ttf files, the number is placed before the extension.
    EXPECT_EQ(different.destination, sandbox.fontDir() + "/DejaVuSans-1.ttc");
}

// Uninstall decides by the path fontconfig lists and removes that entry
// itself: a link goes as a link, and nothing outside the folder goes.
TEST_F(UserFontInstallerTest, UninstallJudgesEntriesByTheirOwnPath)
{
    // Describes one prepared layout: the path handed to Uninstall and the entries that must
    // survive it.
    struct Setup {
        std::string file;               // what is to be uninstalled
        std::vector<std::string> stays; // what must be there afterwards
    };
    struct Case {
        const char *what;
        // Builds the layout afresh when its case runs, because each case runs twice and the
        // folders are emptied in between.
        std::function<Setup(const std::string &fonts, const std::string &outside)> make;
        UninstallResult::Outcome expected;
    };
    using Outcome = UninstallResult::Outcome;
    const test::Bytes font = test::ReadFile(dejavu);
    // Returns the path it wrote, so that a case can build its file and name it in one expression;
    // link below does the same.
    const auto copy = [&](const std::string &path) {
        test::WriteFile(path, font);
        return path;
    };
    const auto link = [](const std::string &target, const std::string &path) {
        fs::create_symlink(target, path);
        return path;
    };
    const Case cases[] = {
        {"a copy in the folder", [&](auto fonts, auto) { return Setup{copy(fonts + "/a.ttf"), {}}; }, Outcome::Removed},
        {"a copy in a subfolder",
         [&](auto fonts, auto) {
             fs::create_directory(fonts + "/sub");
             // Uninstalling the only file in a subfolder must not take the subfolder with it.
             return Setup{copy(fonts + "/sub/a.ttf"), {fonts + "/sub"}};
         },
         Outcome::Removed},
        {"the user's link in the folder to a font outside it",
         [&](auto fonts, auto outside) {
             const std::string target = copy(outside + "/system.ttf");
             // The entry lies in the folder, so it may go, but the font it points to belongs
             // elsewhere and stays.
             return Setup{link(target, fonts + "/system.ttf"), {target}};
         },
         Outcome::Removed},
        {"a link in the folder to a copy beside it",
         [&](auto fonts, auto) {
             const std::string target = copy(fonts + "/a.ttf");
             return Setup{link(target, fonts + "/alias.ttf"), {target}};
         },
         Outcome::Removed},
        {"a dangling link in the folder",
         [&](auto fonts, auto outside) { return Setup{link(outside + "/gone.ttf", fonts + "/gone.ttf"), {}}; },
         Outcome::Removed},
        {"a link outside the folder to a copy in it",
         [&](auto fonts, auto outside) {
             const std::string target = copy(fonts + "/a.ttf");
             const std::string outer = link(target, outside + "/a.ttf");
             // The reverse: the link leads into the folder but lies outside it, so both link and
             // copy stay.
             return Setup{outer, {outer, target}};
         },
         Outcome::NotInUserFolder},
        {"a link outside the folder to the folder",
         [&](auto fonts, auto outside) {
             const std::string target = copy(fonts + "/a.ttf");
             link(fonts, outside + "/fonts");
             // The file really is in the font folder, yet it is refused because the path given for
             // it runs outside.
             return Setup{outside + "/fonts/a.ttf", {target}};
         },
         Outcome::NotInUserFolder},
        {"a file below a linked folder in the folder",
         [&](auto fonts, auto outside) {
             const std::string target = copy(outside + "/a.ttf");
             link(outside, fonts + "/linked");
             // Here the path reads as inside the folder, but linked leads out of it. Together with
             // the case before, this shows that both the spelling and the real location have to be
             // inside.
             return Setup{fonts + "/linked/a.ttf", {target}};
         },
         Outcome::NotInUserFolder},
        {"a path that leaves the folder by ..",
         [&](auto fonts, auto) {
             fs::create_directory(fonts + "/sub");
             const std::string target = copy(fs::path(fonts).parent_path().string() + "/a.ttf");
             // Begins with the folder's own path but resolves to a.ttf in the folder's parent, so
             // comparing the start of the string would not be enough.
             return Setup{fonts + "/sub/../../a.ttf", {target}};
         },
         Outcome::NotInUserFolder},
        {"the folder itself", [&](auto fonts, auto) { return Setup{fonts + "/.", {fonts}}; }, Outcome::NotInUserFolder},
    };
    test::TempDir outside;
    // Ten cases, run with the folder named directly and then through a link: 20 uninstalls.
    for (const bool throughLink : {false, true}) {
        // The folder named through a link, the files by its resolved path.
        const std::string dataHome = fs::path(sandbox.fontDir()).parent_path().string();
        fs::remove(outside.file("data"));
        if (throughLink)
            fs::create_symlink(dataHome, outside.file("data"));
        ::setenv("XDG_DATA_HOME", throughLink ? outside.file("data").c_str() : dataHome.c_str(), 1);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (throughLink ? ", folder named through a link" : ""));
            const Setup setup = c.make(sandbox.fontDir(), outside.path());
            // IsInUserFolder has to foretell what Uninstall will do. It is asked first, while the
            // entry still exists.
            EXPECT_EQ(installer.IsInUserFolder(setup.file), c.expected == Outcome::Removed);
            const UninstallResult result = installer.Uninstall(setup.file, "DejaVu Sans");
            EXPECT_EQ(result.outcome, c.expected) << result.error;
            // Looks at the entry itself and not its target: a dangling link counts as present, and
            // a removed link as gone even if its target remains.
            EXPECT_EQ(fs::exists(fs::symlink_status(setup.file)), c.expected != Outcome::Removed);
            for (const std::string &path : setup.stays)
                EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << path;
            RemoveEverythingIn(sandbox.fontDir());
            for (const auto &entry : fs::directory_iterator(outside.path())) {
                // In the second round XDG_DATA_HOME runs through this link, so it has to last
                // until all the cases are done.
                if (entry.path().filename() != "data")
                    fs::remove_all(entry.path());
            }
            // The case with .. writes its font beside the font folder, where neither cleanup above
            // reaches. For the other cases there is nothing to remove, which is no error.
            fs::remove(fs::path(sandbox.fontDir()).parent_path() / "a.ttf");
        }
    }
}

} // namespace
} // namespace typeglass
