// A hidden temporary file taking the place of a file that is there: the
// destination holds the new bytes at once, and nothing else is left; the
// file is made with the mode asked.
#include "tests/support/folderlisting.h"
#include "platform/hiddentemporaryfile.h"

#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace typeglass {
namespace {

namespace fs = std::filesystem;
using test::Listing;
using Kind = HiddenTemporaryFile::Kind;

// Makes the file in `folder`, writes `text` and gives it the name `name`.
int WrittenAndReplacing(const std::string &folder, Kind kind, const std::string &name, const std::string &text)
{
    HiddenTemporaryFile file(folder, ".test-", kind);
    if (file.Error())
        return file.Error();
    if (::write(file.Fd(), text.data(), text.size()) != ssize_t(text.size()))
        return errno;
    // Yields 0 once the name is taken, otherwise an error number, so callers can tell a refused
    // replacement from a finished one.
    return file.PublishReplacing(folder + "/" + name);
}

// Each test runs once per kind, in a temporary folder of its own, so both ways of making the file
// must give the same results.
class PublishReplacing : public testing::TestWithParam<Kind> {
protected:
    test::TempDir folder;
};

TEST_P(PublishReplacing, TakesTheNameWhetherItIsFreeOrTaken)
{
    EXPECT_EQ(WrittenAndReplacing(folder.path(), GetParam(), "out", "first"), 0);
    // The first call finds "out" free, this one finds it taken by "first".
    EXPECT_EQ(WrittenAndReplacing(folder.path(), GetParam(), "out", "second"), 0);
    EXPECT_EQ(test::ReadFile(folder.file("out")), test::BytesOf("second"));
    // The listing shows dot names too, so a leftover ".test-" file would fail this.
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"out"});
}

TEST_P(PublishReplacing, ReplacesALinkItselfNotWhatItPointsAt)
{
    test::WriteFile(folder.file("target"), test::BytesOf("kept"));
    // The relative target is resolved from the link's own folder, so the link points at the file
    // just written.
    fs::create_symlink("target", folder.file("out"));
    EXPECT_EQ(WrittenAndReplacing(folder.path(), GetParam(), "out", "new"), 0);
    EXPECT_FALSE(fs::is_symlink(folder.file("out")));
    EXPECT_EQ(test::ReadFile(folder.file("out")), test::BytesOf("new"));
    EXPECT_EQ(test::ReadFile(folder.file("target")), test::BytesOf("kept"));
}

TEST_P(PublishReplacing, LeavesAFolderOfThatNameAndNothingBeside)
{
    fs::create_directory(folder.file("out"));
    // A regular file cannot be renamed over a folder; which error number comes back is left open.
    EXPECT_NE(WrittenAndReplacing(folder.path(), GetParam(), "out", "new"), 0);
    EXPECT_TRUE(fs::is_directory(folder.file("out")));
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"out"});
}

TEST_P(PublishReplacing, IsMadeWithTheModeAskedLessTheUmask)
{
    // The umask belongs to the whole process, so it is put back at the end. 027 takes away group
    // write and everything for others: 0666 becomes 0640, while 0600 has nothing to lose.
    const mode_t before = ::umask(027);
    for (const auto &[asked, made] : {std::pair<mode_t, mode_t>{0600, 0600}, {0666, 0640}}) {
        HiddenTemporaryFile file(folder.path(), ".test-", GetParam(), asked);
        struct stat status {};
        // These checks do not end the test on failure, so the umask is still restored.
        EXPECT_EQ(file.Error(), 0);
        EXPECT_EQ(::fstat(file.Fd(), &status), 0);
        // The mask drops the file type bits that st_mode also carries.
        EXPECT_EQ(status.st_mode & 07777, made) << std::oct << asked;
    }
    ::umask(before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PublishReplacing, testing::Values(Kind::UnnamedWherePossible, Kind::Named),
                         [](const testing::TestParamInfo<Kind> &info) {
                             return info.param == Kind::Named ? "Named" : "UnnamedWherePossible";
                         });

} // namespace
} // namespace typeglass
