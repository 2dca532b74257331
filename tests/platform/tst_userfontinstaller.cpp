#include "fontfiles/installedfont.h"
#include "platform/fontconfigprofile.h"
#include "platform/userfontinstaller.h"

#include "tests/support/fontconfigsandbox.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

namespace typeglass {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FolderListing(const std::string &folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The user's font folder is the sandbox's one font folder: XDG_DATA_HOME
// points at its parent.
class UserFontInstallerTest : public testing::Test {
protected:
    void SetUp() override
    {
        dejavu = test::SystemFont("dejavu/DejaVuSans.ttf");
        liberation = test::SystemFont("liberation2/LiberationSans-Regular.ttf");
        if (dejavu.empty() || liberation.empty())
            GTEST_SKIP() << "fonts-dejavu-core and fonts-liberation2 are needed";
        ::setenv("XDG_DATA_HOME", fs::path(sandbox.fontDir()).parent_path().c_str(), 1);
        test::WriteFile(sources.file("DejaVuSans.ttf"), test::ReadFile(dejavu));
    }

    test::FontconfigSandbox sandbox;
    test::TempDir sources;
    std::string dejavu;
    std::string liberation;
    FontconfigProfile profile;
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
    EXPECT_EQ(fs::status(first.destination).permissions(), fs::perms(0644));
    EXPECT_EQ(test::ReadFile(first.destination), test::ReadFile(dejavu));
    EXPECT_TRUE(IsFontInstalled("DejaVu Sans", profile));

    const InstallResult again = installer.Install(sources.file("DejaVuSans.ttf"), "DejaVu Sans");
    EXPECT_EQ(again.outcome, InstallResult::Outcome::AlreadyInstalled);
    EXPECT_EQ(again.destination, first.destination);

    // Another font under the same file name gets a name of its own.
    test::TempDir other;
    test::WriteFile(other.file("DejaVuSans.ttf"), test::ReadFile(liberation));
    const InstallResult different = installer.Install(other.file("DejaVuSans.ttf"), "Liberation Sans");
    ASSERT_EQ(different.outcome, InstallResult::Outcome::Copied) << different.error;
    EXPECT_EQ(different.destination, sandbox.fontDir() + "/DejaVuSans-1.ttf");
    EXPECT_TRUE(different.listed);
    EXPECT_EQ(test::ReadFile(first.destination), test::ReadFile(dejavu));
    EXPECT_EQ(FolderListing(sandbox.fontDir()), (std::vector<std::string>{"DejaVuSans-1.ttf", "DejaVuSans.ttf"}));
}

TEST_F(UserFontInstallerTest, RefusalsLeaveNothingBehind)
{
    test::WriteFile(sources.file("text.ttf"), test::BytesOf("just some text"));
    ASSERT_EQ(mkfifo(sources.file("fifo.ttf").c_str(), 0644), 0);

    const InstallResult text = installer.Install(sources.file("text.ttf"), "");
    EXPECT_EQ(text.outcome, InstallResult::Outcome::NotAFont);
    const InstallResult missing = installer.Install(sources.file("missing.ttf"), "");
    EXPECT_EQ(missing.outcome, InstallResult::Outcome::Failed);
    EXPECT_EQ(missing.error, "No such file or directory");
    const InstallResult fifo = installer.Install(sources.file("fifo.ttf"), "");
    EXPECT_EQ(fifo.outcome, InstallResult::Outcome::Failed);
    EXPECT_EQ(fifo.error, "not a regular file");
    EXPECT_TRUE(FolderListing(sandbox.fontDir()).empty());

    // A folder that cannot be made.
    test::TempDir blocked;
    test::WriteFile(blocked.file("fonts"), {});
    ::setenv("XDG_DATA_HOME", blocked.path().c_str(), 1);
    const InstallResult noFolder = installer.Install(sources.file("DejaVuSans.ttf"), "DejaVu Sans");
    EXPECT_EQ(noFolder.outcome, InstallResult::Outcome::Failed);
    EXPECT_FALSE(noFolder.error.empty());
}

// A write that fails half-way, as on a full disk: the partial copy goes.
TEST_F(UserFontInstallerTest, AFailedWriteLeavesNoPartialFile)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const InstallResult result = installer.Install(sources.file("DejaVuSans.ttf"), "DejaVu Sans");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
    EXPECT_EQ(result.outcome, InstallResult::Outcome::Failed);
    EXPECT_EQ(result.error, "File too large");
    EXPECT_TRUE(FolderListing(sandbox.fontDir()).empty());
}

TEST_F(UserFontInstallerTest, UninstallsOnlyCopiesInTheUserFolder)
{
    const InstallResult installed = installer.Install(sources.file("DejaVuSans.ttf"), "DejaVu Sans");
    ASSERT_EQ(installed.outcome, InstallResult::Outcome::Copied);
    EXPECT_EQ(installer.InstalledFiles("DejaVu Sans"), std::vector<std::string>{installed.destination});

    const UninstallResult system = installer.Uninstall(dejavu, "DejaVu Sans");
    EXPECT_EQ(system.outcome, UninstallResult::Outcome::NotInUserFolder);
    EXPECT_TRUE(fs::exists(dejavu));

    const UninstallResult removed = installer.Uninstall(installed.destination, "DejaVu Sans");
    EXPECT_EQ(removed.outcome, UninstallResult::Outcome::Removed);
    EXPECT_TRUE(removed.unlisted);
    EXPECT_FALSE(fs::exists(installed.destination));
    EXPECT_FALSE(IsFontInstalled("DejaVu Sans", profile));

    const UninstallResult gone = installer.Uninstall(installed.destination, "DejaVu Sans");
    EXPECT_EQ(gone.outcome, UninstallResult::Outcome::Failed);
}

} // namespace
} // namespace typeglass
