#include "fontfiles/heldfaces.h"
#include "fontfiles/sfnt.h"

#include "tests/support/countingsource.h"
#include "tests/support/craftedfonts.h"
#include "tests/support/hostilefonts.h"
#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>

namespace typeglass {
namespace {

using test::Bytes;
using test::PutU32;

Bytes Face()
{
    return test::FontWithNames(test::MacRomanNames("Face"));
}

// Three faces of their own, one after another.
Bytes ThreeFaces()
{
    return test::BuildCollection({Face(), Face(), Face()});
}

std::uint32_t EntryOf(const Bytes &collection, std::uint32_t face)
{
    return *ByteReader(collection).u32(std::size_t(sfnt::FaceOffsetEntry(face)));
}

Bytes WithEntry(Bytes collection, std::uint32_t face, std::uint32_t offset)
{
    PutU32(collection, std::size_t(sfnt::FaceOffsetEntry(face)), offset);
    return collection;
}

// A file of 744 bytes, all of it a header that declares 4,294,967,295 faces,
// each entry naming the place of the one after it.
Bytes HeaderOfBillionsOfFaces()
{
    Bytes file(744);
    PutU32(file, 0, sfnt::CollectionTag);
    PutU32(file, 4, 0x00010000);
    PutU32(file, 8, 0xFFFFFFFF);
    for (std::uint32_t face = 0; sfnt::FaceOffsetEntry(face) < file.size(); ++face)
        PutU32(file, std::size_t(sfnt::FaceOffsetEntry(face)), std::uint32_t(sfnt::FaceOffsetEntry(face + 1)));
    return file;
}

// A header of twelve entries whose bytes from its first entry on read as
// an offset table naming 'cmap' and 'head', and whose last entry names
// them; its third entry names a real face after the header.
Bytes OverTheEntries()
{
    Bytes file(sfnt::FaceOffsetEntry(12));
    PutU32(file, 0, sfnt::CollectionTag);
    PutU32(file, 4, 0x00010000);
    PutU32(file, 8, 12);
    const auto entry = [&](std::uint32_t face, std::uint32_t value) { PutU32(file, std::size_t(sfnt::FaceOffsetEntry(face)), value); };
    entry(0, 0x00010000);          // sfntVersion
    entry(1, 0x00020000);          // numTables 2
    entry(3, sfnt::Tag("cmap"));   // record 0; its checksum, offset and length 0
    entry(7, sfnt::Tag("head"));   // record 1
    entry(11, std::uint32_t(sfnt::FaceOffsetEntry(0)));
    entry(2, test::AppendFont(file, Face()));
    return file;
}

std::vector<std::uint32_t> FacesFrom0(std::uint32_t count)
{
    std::vector<std::uint32_t> faces(count);
    std::iota(faces.begin(), faces.end(), std::uint32_t(0));
    return faces;
}

struct HeldCase {
    const char *what;
    Bytes file;
    std::uint32_t atMost;
    std::vector<std::uint32_t> faces;
    std::uint32_t leftOut = 0;
};

std::vector<HeldCase> HeldCases()
{
    const Bytes three = ThreeFaces();
    const std::uint32_t end = std::uint32_t(three.size());

    Bytes tablesPastTheEnd = three;
    test::PutU16(tablesPastTheEnd, EntryOf(three, 2) + sfnt::OffsetTable::numTables, 0xFFFF);
    Bytes offsetTableCut = WithEntry(three, 2, end);
    offsetTableCut.insert(offsetTableCut.end(), {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    Bytes noFaces = three;
    PutU32(noFaces, sfnt::CollectionHeader::numFonts, 0);

    const std::uint32_t max = std::numeric_limits<std::uint32_t>::max();
    return {
        {"a single font", Face(), max, {0}},
        {"bytes that are no font: a file's one face", test::BytesOf("not a font at all"), max, {0}},
        {"an empty file", {}, max, {0}},
        {"a collection of three", three, max, {0, 1, 2}},
        {"a collection of three, two listed", three, 2, {0, 1}, 1},
        {"no face declared", noFaces, max, {}},
        {"a header cut inside its entries", Bytes(three.begin(), three.begin() + 18), max, {}},
        {"65,535 faces whose offsets are all one", test::FacesSharingOneFont(Face()), max, {}},
        {"two faces of one offset, and one of its own", WithEntry(three, 1, EntryOf(three, 0)), max, {2}},
        {"offsets at the header: its tag, version and entries", WithEntry(WithEntry(WithEntry(three, 0, 0), 1, 4), 2, 12), max, {}},
        {"offsets past the end and at it", WithEntry(WithEntry(three, 0, 0xFFFFFF00), 1, end), max, {2}},
        {"an offset table cut by the end of the file", offsetTableCut, max, {0, 1}},
        {"a directory that does not fit in the file", tablesPastTheEnd, max, {0, 1}},
        {"4,294,967,295 declared in 744 bytes", HeaderOfBillionsOfFaces(), max, {}},
        {"4,294,967,295 declared, one held, two entries naming its head and hhea",
         test::ClaimsEveryFaceHoldsOne(test::MinimalTrueType(test::TrueTypeRecipe{u"One", 1000, {}})), max, {0}},
        {"an entry naming a directory laid over the entries", OverTheEntries(), max, {2}},
        {"300 faces, 256 listed", test::DirectoriesSharingOneFont(Face(), 300), 256, FacesFrom0(256), 44},
        {"faces past the entries read", test::DirectoriesSharingOneFont(Face(), MaxFaceEntries + 2), 0, {}, MaxFaceEntries},
    };
}

// A face is held only where its offset table really is; what is read is
// bounded by the file, read front to back a window at a time.
TEST(HeldFaces, OnlyFacesWhoseDirectoryIsThereAreHeld)
{
    for (const HeldCase &c : HeldCases()) {
        test::CountingSource source(c.file);
        const HeldFaces held = ReadHeldFaces(source, c.atMost);
        EXPECT_EQ(held.faces, c.faces) << c.what;
        EXPECT_EQ(held.leftOut, c.leftOut) << c.what;
        EXPECT_LE(source.reads, 2 + 2 * int(c.file.size() / 4096)) << c.what;
    }
}

// The faces of a real collection take the one read of its start.
TEST(HeldFaces, ARealCollectionTakesOneRead)
{
    const Bytes three = ThreeFaces();
    ASSERT_LT(three.size(), 4096u);
    test::CountingSource source(three);
    EXPECT_EQ(ReadHeldFaces(source).Count(), 3u);
    EXPECT_EQ(source.reads, 1);
}

TEST(HeldFaces, AFileThatCannotBeOpenedIsItsOneFace)
{
    test::TempDir dir;
    EXPECT_EQ(ReadHeldFaces(dir.file("missing.ttc")).faces, std::vector<std::uint32_t>{0});
    const std::string path = dir.file("three.ttc");
    test::WriteFile(path, ThreeFaces());
    EXPECT_EQ(ReadHeldFaces(path, 1).Count(), 3u);
}

} // namespace
} // namespace typeglass
