#include "fontfiles/filerelation.h"

#include "tests/support/opencounter.h"
#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace typeglass {
namespace {

TEST(FileRelation, SameFileCopyOrAnother)
{
    test::TempDir dir;
    test::Bytes bytes(200000, 0x5A);
    test::WriteFile(dir.file("font.ttf"), bytes);
    test::WriteFile(dir.file("copy.ttf"), bytes);
    bytes.back() = 0; // differs in the last byte, past the first chunk
    test::WriteFile(dir.file("other.ttf"), bytes);
    test::WriteFile(dir.file("short.ttf"), test::Bytes(10, 0x5A));
    ASSERT_EQ(::symlink("font.ttf", dir.file("link.ttf").c_str()), 0);
    ASSERT_EQ(::link(dir.file("font.ttf").c_str(), dir.file("hard.ttf").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.file("fifo.ttf").c_str(), 0600), 0);

    const struct {
        const char *other;
        FileRelation relation;
    } cases[] = {
        {"font.ttf", FileRelation::SameFile},      {"link.ttf", FileRelation::SameFile},
        {"hard.ttf", FileRelation::SameFile},      {"copy.ttf", FileRelation::IdenticalCopy},
        {"other.ttf", FileRelation::OtherFile},    {"short.ttf", FileRelation::OtherFile},
        {"missing.ttf", FileRelation::OtherFile},  {"fifo.ttf", FileRelation::OtherFile},
    };
    FileRelations relations;
    for (int round = 0; round < 2; ++round) { // the second from what was kept
        for (const auto &c : cases)
            EXPECT_EQ(relations.Between(dir.file("font.ttf"), dir.file(c.other)), c.relation) << c.other;
    }

    // A copy rewritten with other bytes of the same size is compared anew.
    bytes = test::Bytes(200000, 0x5A);
    bytes.front() = 1;
    test::WriteFile(dir.file("copy.ttf"), bytes);
    EXPECT_EQ(relations.Between(dir.file("font.ttf"), dir.file("copy.ttf")), FileRelation::OtherFile);
}

// The bytes of the first file already held are compared in place of a read
// of it: what was held, not what the file holds now, decides.
TEST(FileRelation, HeldBytesStandForTheFirstFile)
{
    test::TempDir dir;
    const test::Bytes bytes(200000, 0x5A);
    test::WriteFile(dir.file("font.ttf"), bytes);
    test::WriteFile(dir.file("copy.ttf"), bytes);
    test::Bytes held = bytes;
    EXPECT_EQ(FileRelations().Between(dir.file("font.ttf"), dir.file("copy.ttf"), held), FileRelation::IdenticalCopy);
    held.back() = 0;
    EXPECT_EQ(FileRelations().Between(dir.file("font.ttf"), dir.file("copy.ttf"), held), FileRelation::OtherFile);
    held.pop_back(); // a size other than the file's: the file is read
    EXPECT_EQ(FileRelations().Between(dir.file("font.ttf"), dir.file("copy.ttf"), held), FileRelation::IdenticalCopy);
}

// A file compared with several others of its size is read once, and not
// at all when its bytes are held; each other file once, however often asked.
TEST(FileRelation, EachFileReadOnce)
{
    test::TempDir dir;
    test::Bytes bytes(200000, 0x5A);
    test::WriteFile(dir.file("font.ttf"), bytes);
    test::WriteFile(dir.file("copy.ttf"), bytes);
    bytes[100] = 0;
    test::WriteFile(dir.file("other.ttf"), bytes);
    test::OpenCounter font(dir.file("font.ttf"));
    test::OpenCounter copy(dir.file("copy.ttf"));
    ASSERT_TRUE(font.Watching() && copy.Watching());

    FileRelations relations;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(relations.Between(dir.file("font.ttf"), dir.file("copy.ttf")), FileRelation::IdenticalCopy);
        EXPECT_EQ(relations.Between(dir.file("font.ttf"), dir.file("other.ttf")), FileRelation::OtherFile);
        EXPECT_EQ(relations.Between(dir.file("copy.ttf"), dir.file("font.ttf")), FileRelation::IdenticalCopy);
    }
    EXPECT_EQ(font.OpensSinceLastAsked(), 1);
    EXPECT_EQ(copy.OpensSinceLastAsked(), 1);

    const test::Bytes held(200000, 0x5A);
    FileRelations holding;
    EXPECT_EQ(holding.Between(dir.file("font.ttf"), dir.file("copy.ttf"), held), FileRelation::IdenticalCopy);
    EXPECT_EQ(holding.Between(dir.file("font.ttf"), dir.file("other.ttf"), held), FileRelation::OtherFile);
    EXPECT_EQ(font.OpensSinceLastAsked(), 0);
    EXPECT_EQ(copy.OpensSinceLastAsked(), 1);
}

} // namespace
} // namespace typeglass
