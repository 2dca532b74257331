#include "fontfiles/fontcollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace typeglass {
namespace {

std::vector<std::string> NamesOf(const TFontCollection &fonts)
{
    std::vector<std::string> names;
    for (int i = 0; i < fonts.Count(); ++i)
        names.push_back(fonts.At(i).FileName);
    return names;
}

// A collection found by the scan whose faces 0 to faces - 1 are all held.
FoundFontFile Collection(std::string fileName, std::uint32_t faces)
{
    FoundFontFile file{std::move(fileName), {}, faces};
    for (std::uint32_t face = 0; face < faces; ++face)
        file.faces.push_back(face);
    return file;
}

TFontCollection Inserted(const std::vector<std::string> &names)
{
    TFontCollection fonts;
    for (const auto &name : names)
        fonts.Insert(std::make_unique<TFontItem>(name));
    return fonts;
}

struct OrderCase {
    const char *lower;
    const char *higher;
};

TEST(FontCollection, CatalogueOrder)
{
    const OrderCase cases[] = {
        {"ab.ttf", "abc.ttf"},            // a name sorts before its extensions
        {"a-b.ttf", "a.ttf"},             // '-' (0x2D) before '.' (0x2E)
        {"9x.ttf", "ax.ttf"},             // digits before letters
        {"zz.ttf", "_a.ttf"},             // underscore after every letter
        {"Zz.ttf", "_a.ttf"},             // ... in either case
        {"~.ttf", "\x80.ttf"},            // bytes from 0x80 up after all others
        {"a.ttf", "\xC3\xA9.ttf"},        // so UTF-8 letters sort after ASCII
        {"Apple.ttf", "banana.ttf"},      // case does not count
        {"apple.ttf", "Banana.ttf"},
    };
    for (const auto &c : cases) {
        EXPECT_LT(StrIComp(c.lower, c.higher), 0) << c.lower << " < " << c.higher;
        EXPECT_GT(StrIComp(c.higher, c.lower), 0) << c.higher << " > " << c.lower;
        EXPECT_EQ(NamesOf(Inserted({c.higher, c.lower})), (std::vector<std::string>{c.lower, c.higher}));
    }
    EXPECT_EQ(StrIComp("ARIAL.TTF", "arial.ttf"), 0);
    EXPECT_NE(StrComp("ARIAL.TTF", "arial.ttf"), 0);
    EXPECT_EQ(StrIComp("\xC3\x89", "\xC3\xA9"), 0x89 - 0xA9); // no folding above 0x7F
}

TEST(FontCollection, CompareIsNeverEqual)
{
    const TFontItem a("Same.ttf");
    const TFontItem b("same.ttf");
    EXPECT_EQ(TFontCollection::Compare(a, b), 1);
    EXPECT_EQ(TFontCollection::Compare(b, a), 1);
    EXPECT_EQ(TFontCollection::Compare(TFontItem("a.ttf"), TFontItem("b.ttf")), -1);
    EXPECT_EQ(&TFontCollection::KeyOf(a), &a);
}

TEST(FontCollection, OfEqualNamesTheLastInsertedComesFirst)
{
    const TFontCollection fonts = Inserted({"b.ttf", "Font.ttf", "a.ttf", "FONT.ttf", "font.ttf"});
    EXPECT_EQ(NamesOf(fonts), (std::vector<std::string>{"a.ttf", "b.ttf", "font.ttf", "FONT.ttf", "Font.ttf"}));
    EXPECT_FALSE(fonts.At(0).Installed);
}

// The name and face of each item, as the font list shows them.
std::vector<std::string> TextsOf(const TFontCollection &fonts)
{
    std::vector<std::string> texts;
    for (int i = 0; i < fonts.Count(); ++i)
        texts.push_back(FontItemText(fonts.At(i)));
    return texts;
}

// Faces of one file follow one another in index order, among the files
// sorted as ever; a file of one face 0 is shown by its name alone, and so is
// a collection of none. Faces a collection does not hold have no item, and
// its one face of another index than 0 is shown with it.
TEST(FontCollection, FacesOfAFileInIndexOrder)
{
    TFontCollection fonts;
    fonts.InsertAll(std::vector<FoundFontFile>{Collection("b.ttc", 3), {"a.ttf"}, Collection("B.TTC", 2),
                                               Collection("one.ttc", 1), {"c.otf"}, {"gaps.ttc", {1, 4}, 2},
                                               {"last.ttc", {2}, 1}, {"none.ttc", {}, 0}});
    const std::vector<std::string> expected = {"a.ttf",      "B.TTC#0",    "B.TTC#1",    "b.ttc#0",
                                               "b.ttc#1",    "b.ttc#2",    "c.otf",      "gaps.ttc#1",
                                               "gaps.ttc#4", "last.ttc#2", "none.ttc",   "one.ttc"};
    EXPECT_EQ(TextsOf(fonts), expected);
    EXPECT_EQ(fonts.FindItem("gaps.ttc", 4), &fonts.At(8));
    EXPECT_EQ(fonts.FindItem("none.ttc", 0), &fonts.At(10));
    EXPECT_EQ(fonts.FindItem("b.ttc", 2), &fonts.At(5));
    EXPECT_EQ(fonts.FindItem("b.ttc"), &fonts.At(3));
    EXPECT_EQ(fonts.FindItem("b.ttc", 3), &fonts.At(fonts.Count() - 1)); // no such face
    EXPECT_EQ(TFontCollection::Compare(TFontItem("x.ttc", 0, 2), TFontItem("x.ttc", 1, 2)), -1);
    EXPECT_EQ(TFontCollection::Compare(TFontItem("x.ttc", 1, 2), TFontItem("x.ttc", 0, 2)), 1);
    EXPECT_EQ(TFontCollection::Compare(TFontItem("X.ttc", 0, 2), TFontItem("x.ttc", 1, 2)), 1);
}

TEST(FontCollection, SlotsGrowFromTenByFive)
{
    TFontCollection fonts;
    std::vector<std::pair<int, int>> countAndLimit;
    for (int i = 0; i < 21; ++i) {
        fonts.Insert(std::make_unique<TFontItem>(std::to_string(i)));
        countAndLimit.emplace_back(fonts.Count(), fonts.Limit());
    }
    EXPECT_EQ(countAndLimit[9], std::make_pair(10, 10));
    EXPECT_EQ(countAndLimit[10], std::make_pair(11, 15));
    EXPECT_EQ(countAndLimit[15], std::make_pair(16, 20));
    EXPECT_EQ(countAndLimit[20], std::make_pair(21, 25));
}

TEST(FontCollection, HoldsAtMost16380Items)
{
    std::vector<std::string> names;
    for (int i = 0; i < TFontCollection::MaxCount; ++i)
        names.push_back(std::to_string(i) + "f.ttf");
    TFontCollection fonts;
    EXPECT_EQ(fonts.InsertAll(names), TFontCollection::MaxCount);
    EXPECT_EQ(fonts.Limit(), TFontCollection::MaxCount);
    EXPECT_TRUE(fonts.IsFull());
    EXPECT_FALSE(fonts.Insert(std::make_unique<TFontItem>("one more.ttf")));
    EXPECT_EQ(fonts.InsertAll({"and another.ttf"}), 0);
    EXPECT_EQ(fonts.Count(), TFontCollection::MaxCount);

    // Faces count as items: a collection is cut where the room ends, and
    // what comes after it is left out.
    std::vector<FoundFontFile> files;
    for (int i = 0; i < TFontCollection::MaxCount - 2; ++i)
        files.push_back({names[std::size_t(i)]});
    files.push_back(Collection("zz.ttc", 5));
    files.push_back({"after.ttf"});
    TFontCollection faces;
    EXPECT_EQ(faces.InsertAll(files), TFontCollection::MaxCount);
    EXPECT_EQ(FontItemText(faces.At(faces.Count() - 1)), "zz.ttc#1");
    EXPECT_EQ(faces.FindItem("after.ttf"), &faces.At(faces.Count() - 1));
}

// Bulk insertion must leave exactly what inserting one by one leaves: names
// equal but for case, growth of the slots and items already held included.
TEST(FontCollection, InsertAllMatchesInsertingOneByOne)
{
    std::mt19937 random(7);
    const char *stems[] = {"a", "A", "b", "B", "_x", "9", "\xC3\xA9", "ab", "a-b"};
    int collections = 0;
    // Files of one face may repeat; a collection, a file of a directory, has
    // a name of its own.
    const auto someFile = [&](const char *extension) {
        const std::string stem = stems[random() % std::size(stems)];
        if (random() % 4 != 0)
            return FoundFontFile{stem + extension};
        return Collection(stem + std::to_string(collections++) + ".ttc", std::uint32_t(1 + random() % 4));
    };
    for (int round = 0; round < 20; ++round) {
        std::vector<FoundFontFile> first;
        std::vector<FoundFontFile> second;
        for (int i = 0; i < int(random() % 40); ++i)
            first.push_back(someFile(".ttf"));
        for (int i = 0; i < int(random() % 40); ++i)
            second.push_back(someFile(".TTF"));
        TFontCollection oneByOne;
        TFontCollection bulk;
        std::vector<FoundFontFile> all = first;
        all.insert(all.end(), second.begin(), second.end());
        for (const auto &file : all) {
            for (const std::uint32_t face : file.faces)
                oneByOne.Insert(std::make_unique<TFontItem>(file.fileName, face, file.facesHeld));
        }
        bulk.InsertAll(first);
        bulk.InsertAll(second);
        ASSERT_EQ(bulk.Count(), oneByOne.Count());
        EXPECT_EQ(bulk.Limit(), oneByOne.Limit());
        for (int i = 0; i < bulk.Count(); ++i) {
            ASSERT_EQ(bulk.At(i).FileName, oneByOne.At(i).FileName) << "round " << round << " position " << i;
            ASSERT_EQ(bulk.At(i).Face, oneByOne.At(i).Face) << "round " << round << " position " << i;
        }
    }
}

TEST(FontCollection, FindItem)
{
    TFontCollection empty;
    EXPECT_EQ(empty.FindItem("a.ttf"), nullptr);

    const TFontCollection one = Inserted({"only.ttf"});
    EXPECT_EQ(one.FindItem(one.At(0).FileName), &one.At(0));

    const TFontCollection fonts = Inserted({"b.ttf", "A.ttf", "a.ttf", "c.ttf"});
    EXPECT_EQ(fonts.FindItem("A.ttf")->FileName, "A.ttf"); // exact, not folded
    EXPECT_EQ(fonts.FindItem("a.ttf")->FileName, "a.ttf");
    EXPECT_EQ(fonts.FindItem("missing.ttf"), &fonts.At(fonts.Count() - 1));
}

} // namespace
} // namespace typeglass
