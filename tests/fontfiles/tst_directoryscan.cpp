#include "fontfiles/directoryscan.h"
#include "fontfiles/wildcard.h"
#include "platform/memorydirectorysearch.h"
#include "tests/support/craftedfonts.h"
#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <unistd.h>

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

// A collection is its faces that are really there, at most MaxFacesPerFile
// of them, so that no file crowds the folder's other fonts out: the faces a
// header declares and the file does not hold have no line, and a collection
// of none is one line that the window can say is no font.
TEST(DirectoryScan, ACollectionListsTheFacesItHolds)
{
    const test::Bytes face = test::FontWithNames(test::MacRomanNames("Face"));
    test::Bytes header(744); // 4,294,967,295 faces declared, all of the file their entries
    test::PutU32(header, 0, 0x74746366);
    test::PutU32(header, 8, 0xFFFFFFFF);
    test::TempDir dir;
    test::WriteFile(dir.file("hostile.ttc"), test::FacesSharingOneFont(face));
    test::WriteFile(dir.file("header.ttc"), header);
    test::WriteFile(dir.file("big.ttc"), test::DirectoriesSharingOneFont(face, 300));
    MemoryDirectorySearch search;
    const std::string folder = dir.path() + "/";
    search.AddDirectory(folder, {{"hostile.ttc"}, {"DejaVuSans.ttf"}, {"header.ttc"}, {"big.ttc"}});
    const Scanned scanned = Scan(search, folder);
    std::vector<std::string> expected;
    for (int face = 0; face < 256; ++face)
        expected.push_back("big.ttc#" + std::to_string(face));
    expected.insert(expected.end(), {"DejaVuSans.ttf", "header.ttc", "hostile.ttc"});
    EXPECT_EQ(scanned.lines, expected);
    EXPECT_FALSE(scanned.result.truncated);
    ASSERT_EQ(scanned.result.cutCollections.size(), 1u);
    EXPECT_EQ(scanned.result.cutCollections[0].fileName, "big.ttc");
    EXPECT_EQ(scanned.result.cutCollections[0].facesHeld, 300u);
    EXPECT_EQ(scanned.result.cutCollections[0].facesListed, MaxFacesPerFile);
}

// When the faces of a folder's files are more than the catalogue holds,
// every file keeps its first face, and the room left goes to the further
// faces of the files found first.
TEST(DirectoryScan, EveryFileKeepsALineWhenTheCatalogueIsFull)
{
    test::TempDir dir;
    test::WriteFile(dir.file("big.ttc"), test::DirectoriesSharingOneFont(test::FontWithNames(test::MacRomanNames("Face")), 300));
    std::vector<Entry> entries;
    for (int i = 0; i < 70; ++i) {
        const std::string name = std::to_string(100 + i) + ".ttc";
        ASSERT_EQ(::link(dir.file("big.ttc").c_str(), dir.file(name).c_str()), 0);
        entries.push_back({name});
    }
    entries.push_back({"zz.ttf"});
    MemoryDirectorySearch search;
    const std::string folder = dir.path() + "/";
    search.AddDirectory(folder, entries);
    const Scanned scanned = Scan(search, folder);
    EXPECT_TRUE(scanned.result.truncated);
    EXPECT_EQ(scanned.result.fonts->Count(), TFontCollection::MaxCount);
    EXPECT_EQ(scanned.lines.back(), "zz.ttf");
    // 16,380 lines less one for each of the 71 files leave room for 255
    // further faces of each of the first 63 collections and 244 of the next.
    const auto &cut = scanned.result.cutCollections;
    ASSERT_EQ(cut.size(), 70u);
    EXPECT_EQ(cut[62].facesListed, 256u);
    EXPECT_EQ(cut[63].facesListed, 245u);
    EXPECT_EQ(cut[64].facesListed, 1u);
    EXPECT_EQ(cut[69].facesListed, 1u);
    EXPECT_EQ(scanned.lines[16380 - 2], "169.ttc#0");
}

} // namespace
} // namespace typeglass
