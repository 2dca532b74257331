// A file saved whole: the new bytes under the name, the mode and links as
// the caller asked, nothing left beside it; the temporaries that dead saves
// left are cleared by the next save, those a live one is writing are not;
// a save that cannot be made says why in words and leaves the old file.
#include "tests/support/folderlisting.h"
#include "platform/wholefilewrite.h"

#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace typeglass {
namespace {

namespace fs = std::filesystem;
using test::Listing;

constexpr uid_t Nobody = 65534;

std::string Text(const std::string &path)
{
    const test::Bytes bytes = test::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

mode_t ModeOf(const std::string &path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Made `age` seconds ago, as far as its times tell.
void MadeAgo(const std::string &path, std::time_t age)
{
    test::WriteFile(path, test::BytesOf("left"));
    const timespec then{std::time(nullptr) - age, 0};
    const timespec times[] = {then, then};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class WholeFileWriteTest : public testing::Test {
protected:
    void SetUp() override { m_umask = ::umask(022); }
    void TearDown() override { ::umask(m_umask); }

    test::TempDir folder;
    const std::string out = folder.file("out");

private:
    mode_t m_umask = 0;
};

TEST_F(WholeFileWriteTest, WritesANewFileAndReplacesOneWithItsMode)
{
    ASSERT_TRUE(WriteFileWhole(out, "first").Ok());
    EXPECT_EQ(Text(out), "first");
    EXPECT_EQ(ModeOf(out), mode_t(0644)) << "as a new file, less the umask";
    fs::permissions(out, fs::perms(0640));
    ASSERT_TRUE(WriteFileWhole(out, "second").Ok());
    EXPECT_EQ(Text(out), "second");
    EXPECT_EQ(ModeOf(out), mode_t(0640));
    ASSERT_TRUE(WriteFileWhole(out, "third", {.ownerOnly = true}).Ok());
    EXPECT_EQ(ModeOf(out), mode_t(0600));
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"out"});
}

TEST_F(WholeFileWriteTest, FollowsALinkUnlessToldNot)
{
    fs::create_directory(folder.file("kept"));
    test::WriteFile(folder.file("kept/out"), test::BytesOf("old"));
    fs::create_symlink("kept/out", out);
    ASSERT_TRUE(WriteFileWhole(out, "through").Ok());
    EXPECT_TRUE(fs::is_symlink(out));
    EXPECT_EQ(Text(folder.file("kept/out")), "through");
    EXPECT_EQ(Listing(folder.file("kept")), std::vector<std::string>{"out"});

    ASSERT_TRUE(WriteFileWhole(out, "instead", {.followLink = false}).Ok());
    EXPECT_FALSE(fs::is_symlink(out));
    EXPECT_EQ(Text(out), "instead");
    EXPECT_EQ(Text(folder.file("kept/out")), "through");
}

// What saves of this name left an hour ago or more goes; what a live save of
// it is writing now, and what belongs to other names, stays. Under a lock
// every writer holds, every temporary of the name is dead.
TEST_F(WholeFileWriteTest, ClearsTheTemporariesDeadSavesOfTheNameLeft)
{
    MadeAgo(folder.file(".out.saving-Ab12Cd"), 2 * 60 * 60);
    MadeAgo(folder.file(".out.saving-Ef34Gh"), 5);
    MadeAgo(folder.file(".other.saving-Ij56Kl"), 2 * 60 * 60);
    ASSERT_TRUE(WriteFileWhole(out, "new").Ok());
    EXPECT_EQ(Listing(folder.path()), (std::vector<std::string>{".other.saving-Ij56Kl", ".out.saving-Ef34Gh", "out"}));
    ASSERT_TRUE(WriteFileWhole(out, "newer", {.writersLocked = true}).Ok());
    EXPECT_EQ(Listing(folder.path()), (std::vector<std::string>{".other.saving-Ij56Kl", "out"}));
    EXPECT_EQ(Text(out), "newer");
}

// As a user who may not write there (root runs it as nobody, in a child).
template <typename Check>
[[noreturn]] void AsNobody(Check check)
{
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
        std::_Exit(2);
    std::_Exit(check() ? 0 : 1);
}

TEST_F(WholeFileWriteTest, ASaveThatCannotBeMadeSaysWhyAndKeepsTheOldFile)
{
    const std::string readOnly = folder.file("read-only");
    const std::string writable = folder.file("writable");
    fs::create_directory(readOnly);
    fs::create_directory(writable);
    test::WriteFile(readOnly + "/out", test::BytesOf("old"));
    test::WriteFile(writable + "/out", test::BytesOf("old"));
    fs::permissions(folder.path(), fs::perms(0755));
    fs::permissions(readOnly, fs::perms(0555));
    fs::permissions(readOnly + "/out", fs::perms(0666));
    fs::permissions(writable, fs::perms(0777));
    fs::permissions(writable + "/out", fs::perms(0444));
    // The folder refuses the temporary; a file made read-only refuses,
    // though its folder would take a new one.
    for (const std::string &path : {readOnly + "/out", writable + "/out"}) {
        EXPECT_EXIT(AsNobody([&] {
                        const Status saved = WriteFileWhole(path, "new");
                        return !saved.Ok() && saved.Error() == "Permission denied" && Text(path) == "old";
                    }),
                    testing::ExitedWithCode(0), "")
            << path;
    }
    EXPECT_EQ(Listing(readOnly), std::vector<std::string>{"out"});
    EXPECT_EQ(Listing(writable), std::vector<std::string>{"out"});
}

} // namespace
} // namespace typeglass
