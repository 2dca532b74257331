/*
 * Checks two steps that together hide a font's Graphite tables from a reader. GraphiteTagPositions
 * scans one face's table directory and returns the file offsets of its 'Silf' records in ascending
 * order. HideGraphiteTags then takes those offsets with the file offset of a read, and turns the
 * 'S' at each one that falls inside the read into 's'. The scan has to see the file as it is,
 * since a record tagged 'silf' is not found. Some tests count reads and bytes as well, which ties
 * the scan's cost to one directory.
 */
#include "fontfiles/graphitetables.h"
#include "fontfiles/sfnt.h"

#include "tests/support/countingsource.h"
#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace typeglass {
namespace {

using test::Bytes;
using test::BuildCollection;
using test::BuildSfnt;
using test::BytesOf;
using test::CountingSource;
using test::PutU32;

using Positions = std::vector<std::uint64_t>;

// Where record `index` of the directory at `offsetTable` starts.
std::uint64_t RecordAt(std::uint64_t offsetTable, std::uint64_t index)
{
    // The tag is a record's first field, so this is also the file offset of its 'S'. With a
    // 12-byte offset table and 16-byte records, record 2 of a directory at 0 starts at 12 + 2 * 16
    // = 44.
    return offsetTable + sfnt::OffsetTable::size + index * sfnt::TableRecord::size;
}

Positions PositionsOf(const Bytes &file, std::uint32_t face)
{
    MemorySource source(file);
    return GraphiteTagPositions(source, face);
}

TEST(GraphiteTagPositions, FindsTheSilfRecordsOfTheOneFaceAsked)
{
    const Bytes graphite = BuildSfnt({{"head", Bytes(54)}, {"Silf", Bytes(64)}, {"name", Bytes(6)}});
    const Bytes twoTables = BuildSfnt({{"Silf", Bytes(8)}, {"glyf", Bytes(8)}, {"Silf", Bytes(8)}});
    // A match takes all four bytes of the tag, case included; the third table holds the text
    // 'Silf' as its data, which must not count.
    const Bytes nearMisses = BuildSfnt({{"silf", Bytes(8)}, {"SILF", Bytes(8)}, {"Sil ", BytesOf("Silf")}});
    const Bytes plain = BuildSfnt({{"head", Bytes(54)}, {"Glat", Bytes(8)}});
    const Bytes collection = BuildCollection({plain, graphite, plain});
    // Positions count from the start of the file, so the record expected for face 1 builds on
    // where that face's directory lies in the collection.
    const std::uint64_t secondFace = *sfnt::FaceOffset(ByteReader(collection), 1);
    Bytes farFace = collection;
    // Adding the 12-byte offset table and one 16-byte record to 0xFFFFFFF0 passes 2^32: in 32 bits
    // the sum would wrap to 12, back inside the file.
    PutU32(farFace, sfnt::FaceOffsetEntry(1), 0xFFFFFFF0);

    // A directory that ends inside its third record: the first two are whole.
    const Bytes cut(twoTables.begin(), twoTables.begin() + std::ptrdiff_t(RecordAt(0, 2) + 8));

    const struct {
        const char *what;
        Bytes file;
        std::uint32_t face;
        Positions positions;
    } cases[] = {
        {"a font with a Graphite table", graphite, 0, {RecordAt(0, 1)}},
        {"two Graphite records, in directory order", twoTables, 0, {RecordAt(0, 0), RecordAt(0, 2)}},
        {"tags that differ in case or letter", nearMisses, 0, {}},
        {"a font without one", plain, 0, {}},
        {"a single font has no face 1", graphite, 1, {}},
        {"a collection: face 0 has none", collection, 0, {}},
        {"a collection: face 1 has one", collection, 1, {RecordAt(secondFace, 1)}},
        {"a collection: face 2 has none", collection, 2, {}},
        {"a collection: face 3 is not there", collection, 3, {}},
        {"a face whose directory lies past the end", farFace, 1, {}},
        {"a collection header cut before the face's entry", Bytes(collection.begin(), collection.begin() + 18), 1, {}},
        {"a directory cut inside a record keeps the whole ones", cut, 0, {RecordAt(0, 0)}},
        {"an offset table cut short", Bytes(graphite.begin(), graphite.begin() + 5), 0, {}},
        {"an empty file", {}, 0, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PositionsOf(c.file, c.face), c.positions) << c.what;
}

// 4,096 faces sharing one directory of 65,535 Graphite records: the scan of
// one face is that face's directory alone, read in a few pieces.
TEST(GraphiteTagPositions, IsBoundedByTheOneFacesTableCount)
{
    constexpr std::uint32_t Faces = 4096;
    constexpr std::uint16_t Records = 65535;
    const std::size_t directoryAt = sfnt::FaceOffsetEntry(Faces);
    Bytes file(directoryAt + sfnt::DirectorySize(Records));
    PutU32(file, sfnt::CollectionHeader::ttcTag, sfnt::CollectionTag);
    PutU32(file, sfnt::CollectionHeader::numFonts, Faces);
    // Each entry names the same directory, so a scan that walked every face would visit 4,096 *
    // 65,535 = 268,431,360 records.
    for (std::uint32_t face = 0; face < Faces; ++face)
        PutU32(file, sfnt::FaceOffsetEntry(face), std::uint32_t(directoryAt));
    test::PutU16(file, directoryAt + sfnt::OffsetTable::numTables, Records);
    for (std::uint32_t index = 0; index < Records; ++index)
        PutU32(file, RecordAt(directoryAt, index), sfnt::Tag("Silf"));

    CountingSource source(file);
    const Positions positions = GraphiteTagPositions(source, Faces - 1);
    ASSERT_EQ(positions.size(), Records);
    EXPECT_EQ(positions.front(), RecordAt(directoryAt, 0));
    EXPECT_EQ(positions.back(), RecordAt(directoryAt, Records - 1));
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    // The header, the face's entry, its offset table, its directory.
    EXPECT_EQ(source.reads, 4);
    // That is 12 + 4 + 12 + 1,048,572 = 1,048,600 bytes. DirectorySize spans the offset table too,
    // so those 12 bytes count twice: once read alone, once with the records.
    EXPECT_EQ(source.bytesRead, sfnt::CollectionHeader::tableDirectoryOffsets + sfnt::CollectionHeader::offsetSize
                                    + sfnt::OffsetTable::size + sfnt::DirectorySize(Records));
}

TEST(GraphiteTagPositions, ReadsTheDirectoryNotTheTables)
{
    const Bytes font = BuildSfnt({{"Silf", Bytes(1 << 20)}, {"glyf", Bytes(1 << 20)}});
    CountingSource source(font);
    EXPECT_EQ(GraphiteTagPositions(source, 0), Positions{RecordAt(0, 0)});
    // At most 88 bytes, twice the 44-byte directory, against 2 MiB of table data.
    EXPECT_LE(source.bytesRead, 2 * sfnt::DirectorySize(2));
}

TEST(HideGraphiteTags, RewritesOnlyThePositionsInsideTheRead)
{
    const std::string file = "SxxxxSxxxxSxxxxSxxxxXxxxx";
    const Positions positions = {0, 5, 10, 15, 20}; // the last no longer holds an 'S'
    const struct {
        const char *what;
        // Where the read starts in the file; position p lands at index p - offset. With offset 5
        // and size 6, positions 5 and 10 are indexes 0 and 5, and 15 falls outside.
        std::uint64_t offset;
        std::size_t size;
        std::string shown;
    } cases[] = {
        {"the whole file", 0, 25, "sxxxxsxxxxsxxxxsxxxxXxxxx"},
        {"a read starting on a position", 5, 6, "sxxxxs"},
        {"a read ending just before one", 6, 4, "xxxx"},
        {"a read of one byte on a position", 15, 1, "s"},
        {"a read between two positions", 11, 3, "xxx"},
        {"a read past the last position", 21, 4, "xxxx"},
        {"an empty read", 10, 0, ""},
    };
    // Each read in a block of its own size, so that a byte touched past it
    // shows under AddressSanitizer.
    for (const auto &c : cases) {
        Bytes read(file.begin() + std::ptrdiff_t(c.offset), file.begin() + std::ptrdiff_t(c.offset + c.size));
        HideGraphiteTags(positions, c.offset, read);
        EXPECT_EQ(std::string(read.begin(), read.end()), c.shown) << c.what;
    }
}

// Read in small pieces as a font engine reads, the file shows each Graphite
// record's tag as 'silf' and every other byte as it is, the Graphite
// table's own bytes included.
TEST(HideGraphiteTags, PiecesReadAfterTheScanHideEachTagOnce)
{
    const Bytes font = BuildSfnt({{"cmap", Bytes(10)}, {"Silf", BytesOf("Silf data")}, {"Silf", Bytes(3)}});
    MemorySource source(font);
    const Positions positions = GraphiteTagPositions(source, 0);
    Bytes shown(font.size());
    for (std::size_t at = 0; at < font.size(); at += 7) {
        const auto piece = std::span(shown).subspan(at, std::min<std::size_t>(7, font.size() - at));
        // Only the bytes ReadAt reports as read are passed on, with the piece's own file offset:
        // the record at 44 is index 2 of the piece that starts at 42.
        HideGraphiteTags(positions, at, piece.first(source.ReadAt(at, piece)));
    }
    Bytes expected = font;
    expected[RecordAt(0, 1)] = 's';
    expected[RecordAt(0, 2)] = 's';
    EXPECT_EQ(shown, expected);
}

} // namespace
} // namespace typeglass
