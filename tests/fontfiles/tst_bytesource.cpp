#include "fontfiles/bytesource.h"

#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace typeglass {
namespace {

// Whatever is not a regular file is refused by the type of what was opened,
// before a byte is read: a FIFO would block or read as empty, a device such
// as /dev/zero would read without end.
TEST(ReadWholeFile, ReadsRegularFilesUpToTheLimitAndRefusesTheRest)
{
    test::TempDir dir;
    const test::Bytes bytes(3000000, 0x5A); // more than one chunk
    test::WriteFile(dir.file("font.ttf"), bytes);
    test::WriteFile(dir.file("empty.ttf"), {});
    ASSERT_EQ(::mkfifo(dir.file("fifo.ttf").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(dir.file("folder.ttf").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.file("zero.ttf").c_str()), 0);

    using Problem = WholeFile::Problem;
    const struct {
        const char *name;
        std::uint64_t maxSize;
        Problem problem;
        int error;
        std::size_t size;
    } cases[] = {
        {"font.ttf", LargestFontFileSize, Problem::None, 0, bytes.size()},
        {"font.ttf", bytes.size(), Problem::None, 0, bytes.size()},
        {"font.ttf", bytes.size() - 1, Problem::TooLarge, 0, 0},
        {"empty.ttf", LargestFontFileSize, Problem::None, 0, 0},
        {"missing.ttf", LargestFontFileSize, Problem::CannotOpen, ENOENT, 0},
        {"fifo.ttf", LargestFontFileSize, Problem::NotRegular, 0, 0},
        {"folder.ttf", LargestFontFileSize, Problem::NotRegular, 0, 0},
        {"zero.ttf", LargestFontFileSize, Problem::NotRegular, 0, 0},
    };
    for (const auto &c : cases) {
        const WholeFile file = ReadWholeFile(dir.file(c.name), c.maxSize);
        EXPECT_EQ(file.problem, c.problem) << c.name << " " << c.maxSize;
        EXPECT_EQ(file.error, c.error) << c.name;
        EXPECT_EQ(file.bytes.size(), c.size) << c.name;
    }
    EXPECT_EQ(ReadWholeFile(dir.file("font.ttf"), LargestFontFileSize).bytes, bytes);
}

// A large file says it is still coming in after each chunk, so that a pool
// giving up silent workers leaves its reader alone.
TEST(ReadWholeFile, SignalsProgressAfterEachChunk)
{
    test::TempDir dir;
    test::WriteFile(dir.file("font.ttf"), test::Bytes(3u << 20, 0x5A));
    static int signals;
    signals = 0;
    SetReadProgressSignal([] { ++signals; });
    EXPECT_TRUE(ReadWholeFile(dir.file("font.ttf"), LargestFontFileSize).Ok());
    SetReadProgressSignal(nullptr);
    EXPECT_GE(signals, 3);
}

// From the start whatever the descriptor's position, which a caller that
// looks at the file before and after the read keeps open.
TEST(ReadWholeOpenedFile, ReadsFromTheStartAndLeavesTheDescriptorOpen)
{
    test::TempDir dir;
    const test::Bytes bytes(100000, 0x5A);
    test::WriteFile(dir.file("font.ttf"), bytes);
    const int fd = ::open(dir.file("font.ttf").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::lseek(fd, 0, SEEK_END), off_t(bytes.size()));
    EXPECT_EQ(ReadWholeOpenedFile(fd, LargestFontFileSize).bytes, bytes);
    EXPECT_EQ(ReadWholeOpenedFile(fd, bytes.size() - 1).problem, WholeFile::Problem::TooLarge);
    EXPECT_EQ(::close(fd), 0);
}

} // namespace
} // namespace typeglass
