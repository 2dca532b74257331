/*
 * Checks directory searching against real entries in temporary folders: files, folders, FIFOs and
 * links. FindAll drives a search from FindFirst through FindNext and hands back sorted pairs of
 * name and attributes, which the tests compare with fixed lists or counts. The error test calls
 * the two search methods directly, and the last test runs ScanDirectory on top of the same search.
 */
#include "fontfiles/directoryscan.h"
#include "fontfiles/wildcard.h"
#include "platform/posixdirectorysearch.h"

#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace typeglass {
namespace {

// Any result but Found ends the loop, so status tells a search that ran out (NoMoreFiles) from one
// that failed.
std::vector<std::pair<std::string, unsigned>> FindAll(PosixDirectorySearch &search, const std::string &pattern,
                                                      unsigned attributes, int *status = nullptr)
{
    std::vector<std::pair<std::string, unsigned>> found;
    SearchRec rec;
    int result = search.FindFirst(pattern, attributes, rec);
    while (result == SearchStatus::Found) {
        found.emplace_back(rec.Name, rec.Attr);
        result = search.FindNext(rec);
    }
    if (status)
        *status = result;
    // Directory order is unspecified. Sorting by bytes makes the lists comparable and puts
    // .hidden.ttf before Plain.TTF before dangling.ttf.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(PosixDirectorySearch, FindsMatchingEntriesOfEveryKind)
{
    test::TempDir dir;
    for (const char *name : {"Plain.TTF", ".hidden.ttf", "weird\tname\n.ttf", "notes.txt", "a.ttf.bak"})
        test::WriteFile(dir.file(name), {});
    ASSERT_EQ(mkdir(dir.file("sub.ttf").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.file("pipe.ttf").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/nowhere", dir.file("dangling.ttf").c_str()), 0);
    ASSERT_EQ(symlink("sub.ttf", dir.file("link to sub.ttf").c_str()), 0);

    PosixDirectorySearch search;
    int status = 0;
    const auto all = FindAll(search, dir.path() + "/*.ttf", FileAttribute::AnyFile, &status);
    EXPECT_EQ(status, SearchStatus::NoMoreFiles);
    const std::vector<std::pair<std::string, unsigned>> expected = {
        {".hidden.ttf", FileAttribute::Hidden},
        {"Plain.TTF", 0},
        {"dangling.ttf", 0},
        {"link to sub.ttf", 0}, // a search for every kind does not follow links
        {"pipe.ttf", 0},
        {"sub.ttf", FileAttribute::Directory},
        {"weird\tname\n.ttf", 0},
    };
    EXPECT_EQ(all, expected);

    const auto plain = FindAll(search, dir.path() + "/*.ttf", 0);
    // 7 - 3 = 4: besides .hidden.ttf and sub.ttf, the link to sub.ttf drops out, since this search
    // does follow links.
    EXPECT_EQ(plain.size(), expected.size() - 3); // neither the hidden file nor the directories

    const auto withDirectories = FindAll(search, dir.path() + "/*.ttf", FileAttribute::Directory);
    // 7 - 1 = 6: the hidden file is still left out.
    EXPECT_EQ(withDirectories.size(), expected.size() - 1);
    EXPECT_TRUE(std::count(withDirectories.begin(), withDirectories.end(),
                           std::pair<std::string, unsigned>{"link to sub.ttf", FileAttribute::Directory}));
}

TEST(PosixDirectorySearch, FindsEveryFontFileExtensionInAnyCase)
{
    test::TempDir dir;
    for (const char *name : {"a.ttf", "B.OTF", "c.Ttc", "d.otc", "e.woff2", "f.pfb", "g.otf.bak", "h.ttcx",
                             "i;otf", "j.ttf;.otf", "otf"})
        test::WriteFile(dir.file(name), {});
    PosixDirectorySearch search;
    // One search covers all the extensions. i;otf and otf lack the dot, while j.ttf;.otf ends in
    // .otf, so its semicolon is an ordinary character.
    const auto found = FindAll(search, dir.path() + "/" + std::string(FontFileWildcards), FileAttribute::AnyFile);
    const std::vector<std::pair<std::string, unsigned>> expected = {
        {"B.OTF", 0}, {"a.ttf", 0}, {"c.Ttc", 0}, {"d.otc", 0}, {"j.ttf;.otf", 0}};
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(MatchesWildcard("x.TTC", CollectionFileWildcards));
    EXPECT_FALSE(MatchesWildcard("x.ttf", CollectionFileWildcards));
}

TEST(PosixDirectorySearch, DirectoriesThatCannotBeSearched)
{
    test::TempDir dir;
    test::WriteFile(dir.file("file"), {});
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0644), 0);
    PosixDirectorySearch search;
    SearchRec rec;
    EXPECT_EQ(search.FindFirst(dir.file("missing/*.ttf"), FileAttribute::AnyFile, rec), ENOENT);
    EXPECT_EQ(search.FindFirst(dir.file("file/*.ttf"), FileAttribute::AnyFile, rec), ENOTDIR);
    // Opening a FIFO for reading normally blocks until a writer comes, so the search has to report
    // the error without waiting.
    EXPECT_EQ(search.FindFirst(dir.file("fifo/*.ttf"), FileAttribute::AnyFile, rec), ENOTDIR);
    EXPECT_EQ(search.FindNext(rec), SearchStatus::NoMoreFiles);
    // The folder holds only file and fifo: no match gives NoMoreFiles, not an errno value.
    EXPECT_EQ(search.FindFirst(dir.path() + "/*.ttf", FileAttribute::AnyFile, rec), SearchStatus::NoMoreFiles);
}

// The scan over the real search: names keep their case and sort folded.
TEST(PosixDirectorySearch, ScanKeepsTheCaseOfNames)
{
    test::TempDir dir;
    for (const char *name : {"b.ttf", "ARIAL.TTF", "Café.ttf", "a.ttf"})
        test::WriteFile(dir.file(name), {});
    PosixDirectorySearch search;
    const ScanResult result = ScanDirectory(dir.path(), search);
    EXPECT_EQ(result.error, 0);
    // Folded, a.ttf precedes arial.ttf because the dot sorts before r; by plain bytes ARIAL.TTF
    // would lead.
    EXPECT_EQ(FontListLines(*result.fonts), (std::vector<std::string>{"a.ttf", "ARIAL.TTF", "b.ttf", "Café.ttf"}));
}

} // namespace
} // namespace typeglass
