#include "fontfiles/directoryscan.h"
#include "fontfiles/wildcard.h"
#include "platform/memorydirectorysearch.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace typeglass {
namespace {

using Entry = MemoryDirectorySearch::Entry;

struct Scanned {
    ScanResult result;
    std::vector<std::string> lines;
};

Scanned Scan(MemoryDirectorySearch &search, const std::string &directory)
{
    Scanned scanned;
    scanned.result = ScanDirectory(directory, search);
    scanned.lines = FontListLines(*scanned.result.fonts);
    return scanned;
}

TEST(Wildcard, DosRule)
{
    struct {
        const char *name;
        bool matches;
    } const cases[] = {
        {"arial.ttf", true},  {"ARIAL.TTF", true}, {"Mixed.TtF", true}, {".hidden.ttf", true},
        {".ttf", true},       {"a.b.ttf", true},   {"a ttf", false},    {"attf", false},
        {"a.ttf.bak", false}, {"a.ttfx", false},   {"a.tt", false},     {"a.otf", false},
        {"ttf", false},       {"a.ttf ", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MatchesWildcard(c.name, "*.ttf"), c.matches) << c.name;
    EXPECT_TRUE(MatchesWildcard("font1.ttf", "font?.ttf"));
    EXPECT_FALSE(MatchesWildcard("font12.ttf", "font?.ttf"));
}

TEST(DirectoryScan, CataloguesMatchingEntriesOfEveryKindInOrder)
{
    MemoryDirectorySearch search;
    search.AddDirectory("/fonts/", {{"Zeta.TTF"},
                                    {"readme.txt"},
                                    {".hidden.ttf", FileAttribute::Hidden},
                                    {"folder.ttf", FileAttribute::Directory},
                                    {"alpha.ttf"},
                                    {"ARIAL.TTF"},
                                    {"_under.ttf"},
                                    {"arial.ttf"},
                                    {"font.otf"},
                                    {"fonts.TTC"},
                                    {"font.woff2"}});
    const Scanned scanned = Scan(search, "/fonts/");
    const std::vector<std::string> expected = {".hidden.ttf", "alpha.ttf", "arial.ttf", "ARIAL.TTF", "folder.ttf",
                                               "font.otf",    "fonts.TTC", "Zeta.TTF",  "_under.ttf"};
    EXPECT_EQ(scanned.lines, expected);
    EXPECT_EQ(scanned.result.error, 0);
    EXPECT_FALSE(scanned.result.truncated);
    EXPECT_FALSE(search.IsOpen());
    for (int i = 0; i < scanned.result.fonts->Count(); ++i) {
        EXPECT_EQ(scanned.result.fonts->At(i).FileName, scanned.lines[std::size_t(i)]);
        EXPECT_FALSE(scanned.result.fonts->At(i).Installed);
    }
    // Of the two names equal but for case, the one found later comes first,
    // and the lookup still tells them apart.
    EXPECT_EQ(scanned.result.fonts->FindItem("ARIAL.TTF")->FileName, "ARIAL.TTF");
}

TEST(DirectoryScan, EmptyAndSingleDirectories)
{
    MemoryDirectorySearch search;
    search.AddDirectory("/none/", {{"notes.txt"}});
    search.AddDirectory("/one/", {{"Only.ttf"}});
    const Scanned none = Scan(search, "/none/");
    EXPECT_EQ(none.result.fonts->Count(), 0);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(none.result.error, 0);

    const Scanned one = Scan(search, "/one"); // a path without its final slash works too
    ASSERT_EQ(one.lines, std::vector<std::string>{"Only.ttf"});
    EXPECT_EQ(one.result.fonts->FindItem(one.lines[0]), &one.result.fonts->At(0));
}

TEST(DirectoryScan, AFailedSearchKeepsWhatWasFoundAndSaysWhy)
{
    MemoryDirectorySearch search;
    search.FailDirectory("/locked/", EACCES);
    const Scanned locked = Scan(search, "/locked/");
    EXPECT_EQ(locked.result.error, EACCES);
    EXPECT_EQ(locked.result.fonts->Count(), 0);
    EXPECT_EQ(Scan(search, "/gone/").result.error, ENOENT);

    search.AddDirectory("/failing/", {{"b.ttf"}, {"a.ttf"}, {"c.ttf"}});
    search.FailDirectory("/failing/", EIO, 2);
    const Scanned failing = Scan(search, "/failing/");
    EXPECT_EQ(failing.result.error, EIO);
    EXPECT_EQ(failing.lines, (std::vector<std::string>{"a.ttf", "b.ttf"}));
}

TEST(DirectoryScan, RescanningMakesANewCatalogue)
{
    MemoryDirectorySearch search;
    search.AddDirectory("/d/", {{"b.ttf"}, {"a.ttf"}});
    ScanResult first = ScanDirectory("/d/", search);
    first.fonts->At(0).Installed = true;
    // The new catalogue holds what the directory holds now, with fresh flags.
    search.AddDirectory("/d/", {{"c.ttf"}, {"a.ttf"}});
    const ScanResult second = ScanDirectory("/d/", search);
    ASSERT_EQ(second.fonts->Count(), 2);
    EXPECT_EQ(second.fonts->At(0).FileName, "a.ttf");
    EXPECT_FALSE(second.fonts->At(0).Installed);
    EXPECT_EQ(second.fonts->At(1).FileName, "c.ttf");
    EXPECT_TRUE(first.fonts->At(0).Installed) << "the earlier catalogue is left as it was";
}

// The directory list: the parent (but at the root), the subdirectories that
// are not hidden, and the mounted roots, sorted with only a to z folded.
TEST(DirectoryScan, DirectoryLinesBesideTheCatalogue)
{
    MemoryDirectorySearch search;
    const std::vector<Entry> entries = {{"zeta", FileAttribute::Directory},
                                        {"a.ttf"},
                                        {".cache", FileAttribute::Directory | FileAttribute::Hidden},
                                        {"Alpha", FileAttribute::Directory},
                                        {"_under", FileAttribute::Directory},
                                        {"dir.ttf", FileAttribute::Directory}};
    search.AddDirectory("/d/", entries);
    search.AddDirectory("/", entries);
    const ScanResult inside = ScanDirectory("/d", search, {"/", "/media/usb"});
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"[-/-]", "/"},         {"[-/media/usb-]", "/media/usb"}, {"[..]", "../"},  {"[Alpha]", "Alpha/"},
        {"[dir.ttf]", "dir.ttf/"}, {"[zeta]", "zeta/"},              {"[_under]", "_under/"}};
    std::vector<std::pair<std::string, std::string>> lines;
    for (const DirectoryLine &line : inside.directoryLines)
        lines.emplace_back(line.text, line.choice);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(FontListLines(*inside.fonts), (std::vector<std::string>{"a.ttf", "dir.ttf"}));
    EXPECT_FALSE(search.IsOpen());

    const ScanResult root = ScanDirectory("/", search, {});
    ASSERT_FALSE(root.directoryLines.empty());
    EXPECT_EQ(root.directoryLines.front().text, "[Alpha]");
    EXPECT_TRUE(ScanDirectory("/d/", search).directoryLines.empty());
}

TEST(DirectoryScan, KeepsTheFirst16380AndSaysTheListWasCut)
{
    std::vector<Entry> entries;
    for (int i = 0; i < TFontCollection::MaxCount + 20; ++i)
        entries.push_back({"font" + std::to_string(i) + ".ttf"});
    MemoryDirectorySearch search;
    search.AddDirectory("/many/", entries);
    const Scanned scanned = Scan(search, "/many/");
    EXPECT_TRUE(scanned.result.truncated);
    EXPECT_EQ(scanned.result.error, 0);
    EXPECT_EQ(scanned.result.fonts->Count(), TFontCollection::MaxCount);
    EXPECT_EQ(scanned.result.fonts->FindItem("font16379.ttf")->FileName, "font16379.ttf");
    EXPECT_NE(scanned.result.fonts->FindItem("font16380.ttf")->FileName, "font16380.ttf");
    EXPECT_FALSE(search.IsOpen());

    entries.resize(TFontCollection::MaxCount);
    search.AddDirectory("/exactly/", entries);
    EXPECT_FALSE(Scan(search, "/exactly/").result.truncated);
}

} // namespace
} // namespace typeglass
