/*
 * Builds font files in memory, sound and damaged, and checks which names NameReader takes from
 * them. The usual path is that a builder makes the bytes, PutU16 or PutU32 overwrites a field, a
 * source wraps the result, ReadFontName parses it, and FontName or NameStrings gives the outcome.
 * The lists from NameCases and FaceCases serve twice: once for the expected names, and once
 * against a guard page, where only reads past the end matter. The last tests go through real paths
 * on disk.
 */
#include "fontfiles/heldfaces.h"
#include "fontfiles/namereader.h"
#include "fontfiles/sfnt.h"

#include "tests/support/countingsource.h"
#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace typeglass {
namespace {

using test::Bytes;
using test::BuildCollection;
using test::BuildNameTable;
using test::BuildSfnt;
using test::BytesOf;
using test::CountingSource;
using test::FontWithNames;
using test::PutU16;
using test::PutU32;
using test::Utf16BE;

// Each call uses a reader of its own, so no case can see names left behind by another.
std::string NameOf(const Bytes &file)
{
    NameReader reader;
    MemorySource source(file);
    reader.ReadFontName(source);
    return reader.FontName();
}

// Name IDs 1 to 8: the full name is the ID 4 record wherever it stands.
std::vector<test::NameEntry> NamesOneToEight()
{
    // Dropping ID 0 moves the ID 4 record from index 4 to index 3, and the added ID 8 keeps the
    // count at eight. A reader that took the fifth record instead of looking at the IDs would
    // return the string of ID 5.
    auto records = test::MacRomanNames("Shifted Full");
    records.erase(records.begin());
    records.push_back({1, 0, 0, 8, BytesOf("manufacturer")});
    return records;
}

std::string Repeat(char c, std::size_t n)
{
    return std::string(n, c);
}

struct NameCase {
    const char *what;
    Bytes file;
    std::string fullName;
};

std::vector<NameCase> NameCases()
{
    // A name entry lists platform, encoding, language, name ID and string bytes. Two limits are
    // tested from both sides or just beyond: a string of 32768 bytes is read and one of 32769
    // gives nothing, while a name that is read keeps at most 255 characters, so 300 letters come
    // back as 255.
    std::vector<NameCase> cases = {
        {"Macintosh Roman IDs 0 to 7 give their full name byte for byte",
         FontWithNames(test::MacRomanNames("Gentium Plus")), "Gentium Plus"},
        {"Mac Roman bytes above 0x7F decode by the Mac Roman table",
         FontWithNames(test::MacRomanNames("Caf\x8E \xA5")), "Café •"},
        {"UTF-16BE IDs 0 to 7 read as their letters", FontWithNames(test::WindowsNames(u"DejaVu Sans")),
         "DejaVu Sans"},
        {"UTF-16BE beyond Latin-1 decodes", FontWithNames(test::WindowsNames(u"Noto \u4E2D\u6587")),
         "Noto 中文"},
        {"a surrogate pair joins into one character", FontWithNames(test::WindowsNames(u"A\U0001D400")),
         "A\U0001D400"},
        {"IDs 1 to 8: the ID 4 record is still the full name", FontWithNames(NamesOneToEight()), "Shifted Full"},
        {"an ID 4 record of length 0 reads (unknown)", FontWithNames({{1, 0, 0, 4, {}}}), "(unknown)"},
        {"only the first ID 4 record counts",
         FontWithNames({{3, 1, 0x409, 4, Utf16BE(u"First")}, {1, 0, 0, 4, BytesOf("Second")}}), "First"},
        {"a single record is enough", FontWithNames({{3, 1, 0x409, 4, Utf16BE(u"Lonely")}}), "Lonely"},
        {"no ID 4 record, no name", FontWithNames({{1, 0, 0, 1, BytesOf("Family")}}), ""},
        {"other platforms read as Latin-1", FontWithNames({{2, 0, 0, 4, BytesOf("ISO \xE9")}}), "ISO é"},
        {"zero bytes are dropped", FontWithNames({{1, 0, 0, 4, Bytes{'A', 0, 'B'}}}), "AB"},
        {"a full name of 300 characters keeps its first 255",
         FontWithNames({{1, 0, 0, 4, BytesOf(Repeat('x', 300))}}), Repeat('x', 255)},
        {"a string of length 32768 is read", FontWithNames({{1, 0, 0, 4, BytesOf(Repeat('y', 32768))}}),
         Repeat('y', 255)},
        {"a string longer than 32768 gives an empty name",
         FontWithNames({{1, 0, 0, 4, BytesOf(Repeat('z', 32769))}}), ""},
        {"tags NAME and Name do not match",
         BuildSfnt({{"NAME", BuildNameTable(test::MacRomanNames("Upper"))},
                    {"Name", BuildNameTable(test::MacRomanNames("Mixed"))}}),
         ""},
        {"of two name tables the first is used",
         BuildSfnt({{"name", BuildNameTable(test::MacRomanNames("One"))},
                    {"name", BuildNameTable(test::MacRomanNames("Two"))}}),
         "One"},
        {"an unsorted directory is searched whole",
         BuildSfnt({{"post", Bytes(32)}, {"name", BuildNameTable(test::MacRomanNames("Unsorted"))},
                    {"head", Bytes(54)}}),
         "Unsorted"},
        {"an empty file", {}, ""},
        {"a file shorter than its offset table", Bytes{0, 1, 0, 0, 0, 1}, ""},
    };

    // The string runs past the end of the table: only the bytes inside count.
    Bytes pastEnd = BuildNameTable({{1, 0, 0, 4, BytesOf("Cut")}});
    // The 'name' header is 6 bytes and each record 12, with the string's length at +8 and its
    // offset at +10. This makes the first record claim 40 bytes where only the 3 of "Cut" are
    // left.
    PutU16(pastEnd, 6 + 8, 40);
    cases.push_back({"a string past the table's end keeps its bytes inside", BuildSfnt({{"name", pastEnd}}), "Cut"});

    Bytes offsetOutside = BuildNameTable({{1, 0, 0, 4, BytesOf("Far")}});
    PutU16(offsetOutside, 6 + 10, 60000);
    cases.push_back({"a string offset outside the table", BuildSfnt({{"name", offsetOutside}}), ""});

    Bytes storageOutside = BuildNameTable({{1, 0, 0, 4, BytesOf("Far")}});
    // Byte 4 of the header holds the start of the string storage, to which each record's own
    // offset is added.
    PutU16(storageOutside, 4, 0xFFFF);
    cases.push_back({"a storage offset outside the table", BuildSfnt({{"name", storageOutside}}), ""});

    // 65535 records declared in a table of 6 bytes.
    Bytes manyRecords(6);
    // Byte 2 of the header is the record count. The loop over records has to stop at the table's
    // end and not trust this number.
    PutU16(manyRecords, 2, 0xFFFF);
    cases.push_back({"65535 records declared in 6 bytes", BuildSfnt({{"name", manyRecords}}), ""});

    Bytes recordCut = BuildNameTable({{1, 0, 0, 4, BytesOf("Whole")}});
    // Leaves 17 bytes, one short of the header and a whole record, so the missing byte is the last
    // of the string offset.
    recordCut.resize(6 + 11);
    cases.push_back({"a record cut by the table's end is not read", BuildSfnt({{"name", recordCut}}), ""});

    Bytes wraps = FontWithNames(test::MacRomanNames("Wrap"));
    // The SFNT header is 12 bytes and each directory record 16, with the table's offset at +8 and
    // its length at +12. In 32 bits, 0xFFFFFFF0 + 0x20 comes to 0x10, which would look like a
    // place inside the file.
    PutU32(wraps, 12 + 2 * 16 + 8, 0xFFFFFFF0); // record 2, name: offset
    PutU32(wraps, 12 + 2 * 16 + 12, 0x20);      // name length: offset + length wraps at 2^32
    cases.push_back({"offset plus length wrapping 32 bits", wraps, ""});

    Bytes hugeLength = FontWithNames(test::MacRomanNames("Huge"));
    // Only the length is wrong here. The offset still points at the table, so clipping the length
    // to the end of the file is enough to read the name.
    PutU32(hugeLength, 12 + 2 * 16 + 12, 0xFFFFFFF0);
    cases.push_back({"a table length past the file still reads what is there", hugeLength, "Huge"});

    Bytes tooManyTables = FontWithNames(test::MacRomanNames("Counted"));
    // Byte 4 of the file is the table count. The 'name' record stands third in the directory, so
    // it is found long before the false count matters.
    PutU16(tooManyTables, 4, 0xFFFF);
    cases.push_back({"a directory claiming more tables than the file holds", tooManyTables, "Counted"});

    Bytes noTables = FontWithNames(test::MacRomanNames("Zero"));
    PutU16(noTables, 4, 0);
    cases.push_back({"a table count of 0", noTables, ""});

    // 5442 records put the string storage at 65310; the full name follows
    // a 500-byte string, past the first 64 KiB of the table.
    std::vector<test::NameEntry> crowded(5440, test::NameEntry{3, 1, 0x409, 9, {}});
    crowded.push_back({3, 1, 0x409, 10, Bytes(500, 'p')});
    crowded.push_back({3, 1, 0x409, 4, Utf16BE(u"Past 64 KiB")});
    cases.push_back({"a naming table larger than the first read", FontWithNames(crowded), "Past 64 KiB"});

    Bytes endsEarly = FontWithNames({{1, 0, 0, 4, BytesOf("Early Name")}});
    // The directory and the name record keep their old lengths, so the reader has to settle for
    // the 8 of 10 bytes that remain.
    endsEarly.resize(endsEarly.size() - 2);
    cases.push_back({"a file that ends inside the full name", endsEarly, "Early Na"});
    return cases;
}

TEST(NameReader, FullNameOfEachCase)
{
    for (const NameCase &c : NameCases())
        EXPECT_EQ(NameOf(c.file), c.fullName) << c.what;
}

Bytes FaceNamed(std::u16string_view fullName)
{
    return FontWithNames(test::WindowsNames(fullName));
}

// Three faces of their own names.
Bytes ThreeFaces()
{
    return BuildCollection({FaceNamed(u"Face Zero"), FaceNamed(u"Face One"), FaceNamed(u"Face Two")});
}

// `collection` with `gap` bytes inserted right after its header, so that
// every offset table and table lies that much further on.
Bytes WithGapAfterHeader(Bytes collection, std::size_t gap)
{
    // Table offsets count from the start of the file, not of the face, so they move by `gap` along
    // with the face offsets. The collection must be well formed, since the optional results are
    // dereferenced unchecked, and its faces must not share a directory, whose records would then
    // be shifted twice.
    const ByteReader file(collection);
    const std::uint32_t faces = sfnt::DeclaredFaceCount(file);
    // The position one past the last face entry is the end of the header: 12 + 4 * 3 = 24 for
    // three faces.
    const std::size_t header = std::size_t(sfnt::FaceOffsetEntry(faces));
    for (std::uint32_t face = 0; face < faces; ++face) {
        const std::uint32_t at = *sfnt::FaceOffset(ByteReader(collection), face);
        for (std::uint16_t index = 0; index < sfnt::DeclaredTableCount(ByteReader(collection), at); ++index) {
            // The added 8 skips the record's tag and checksum and lands on its offset field.
            const std::size_t offset = at + sfnt::OffsetTable::size + index * sfnt::TableRecord::size + 8;
            PutU32(collection, offset, *ByteReader(collection).u32(offset) + std::uint32_t(gap));
        }
        PutU32(collection, std::size_t(sfnt::FaceOffsetEntry(face)), at + std::uint32_t(gap));
    }
    // The insertion comes last because every position used above refers to the layout without the
    // gap.
    collection.insert(collection.begin() + std::ptrdiff_t(header), gap, 0);
    return collection;
}

struct FaceCase {
    const char *what;
    Bytes file;
    std::uint32_t face;
    std::string fullName;
};

std::vector<FaceCase> FaceCases()
{
    const Bytes three = ThreeFaces();
    std::vector<FaceCase> cases = {
        {"face 0 of a collection", three, 0, "Face Zero"},
        {"face 1 of a collection", three, 1, "Face One"},
        {"the last face of a collection", three, 2, "Face Two"},
        {"a face past the declared count", three, 3, ""},
        {"face 1 of a single font", FaceNamed(u"Single"), 1, ""},
        {"offset tables and tables past the first read", WithGapAfterHeader(three, 5000), 2, "Face Two"},
    };

    Bytes noFaces = three;
    // The collection header holds the face count at byte 8 and the 4-byte face offsets from byte
    // 12, so 12 + 4 further down is the entry of face 1.
    PutU32(noFaces, 8, 0);
    cases.push_back({"a collection that declares no face", noFaces, 0, ""});

    Bytes outside = three;
    PutU32(outside, 12 + 4, 0xFFFFFFF0);
    cases.push_back({"a face whose offset lies past the file", outside, 1, ""});
    cases.push_back({"the faces beside it still read", outside, 2, "Face Two"});

    Bytes huge = three;
    PutU32(huge, 8, 0xFFFFFFFF);
    cases.push_back({"a huge declared count: the faces present read", huge, 1, "Face One"});
    // With this face index the entry would lie at 12 + 4 * 0xFFFFFFF0, a position that does not
    // fit in 32 bits.
    cases.push_back({"a huge declared count: an entry past the file", huge, 0xFFFFFFF0, ""});

    // The entry of face 1 takes bytes 16 to 19, so a cut at 18 leaves half of it.
    cases.push_back({"a header cut inside its entries", Bytes(three.begin(), three.begin() + 18), 1, ""});

    // 1100 faces: the entries of the last ones lie past the first read.
    std::vector<Bytes> many;
    // The entry of face 1099 starts at 12 + 4 * 1099 = 4408.
    for (int face = 0; face < 1100; ++face)
        many.push_back(FontWithNames({{1, 0, 0, 4, BytesOf("Many " + std::to_string(face))}}));
    cases.push_back({"a face whose entry lies past the first read", BuildCollection(many), 1099, "Many 1099"});
    return cases;
}

TEST(NameReader, FullNameOfEachFaceOfACollection)
{
    // One reader serves all the cases in turn, so a name kept from an earlier face would show up
    // where an empty one is expected.
    NameReader reader;
    for (const FaceCase &c : FaceCases()) {
        MemorySource source(c.file);
        reader.ReadFontName(source, c.face);
        EXPECT_EQ(reader.FontName(), c.fullName) << c.what;
    }
}

TEST(NameReader, AFaceTakesAtMostTwoReadsBeyondTheFirst)
{
    // A table of padding before the naming table puts it past the first read.
    const auto padded = [](std::u16string_view fullName) {
        return BuildSfnt({{"pad ", Bytes(NameReader::HeadReadSize)},
                          {"name", BuildNameTable(test::WindowsNames(fullName))}});
    };
    const Bytes three = BuildCollection({padded(u"Zero"), padded(u"One"), padded(u"Two")});
    // The first read takes the head of the file. A directory outside it costs one more read, and
    // so does a naming table outside it: face 0 of the padded collection needs 2, while face 2,
    // behind two padded fonts, needs 3. The counts are compared exactly, so a saved read fails the
    // test as well.
    const struct {
        const char *what;
        Bytes file;
        std::uint32_t face;
        int reads;
    } cases[] = {
        {"a single font with its naming table in the first read", FaceNamed(u"Near"), 0, 1},
        {"a single font with its naming table further on", padded(u"Far"), 0, 2},
        {"a face whose directory is in the first read", three, 0, 2},
        {"a face whose directory is further on", three, 2, 3},
        {"a file shorter than the first read", FaceNamed(u"Short"), 0, 1},
    };
    NameReader reader;
    for (const auto &c : cases) {
        CountingSource source(c.file);
        reader.ReadFontName(source, c.face);
        EXPECT_FALSE(reader.FontName().empty()) << c.what;
        EXPECT_EQ(source.reads, c.reads) << c.what;
    }
}

TEST(NameReader, KeepsTheFirstStringOfEachOfIDs0To7)
{
    auto records = test::MacRomanNames("Full");
    // Index 2 is right behind the ID 1 record, so this second string for ID 1 comes too late and
    // "mac1" must stay. The ID 9 record added below has no place among IDs 0 to 7.
    records.insert(records.begin() + 2, {3, 1, 0x409, 1, Utf16BE(u"later family")});
    records.push_back({1, 0, 0, 9, BytesOf("designer")});
    const Bytes file = FontWithNames(records);
    NameReader reader;
    MemorySource source(file);
    reader.ReadFontName(source);
    const TNameStrings expected = {"mac0", "mac1", "mac2", "mac3", "Full", "mac5", "mac6", "mac7"};
    EXPECT_EQ(reader.NameStrings(), expected);
}

TEST(NameReader, NothingPassesFromOneFileToTheNext)
{
    NameReader reader;
    const Bytes good = FontWithNames(test::MacRomanNames("Previous"));
    Bytes noTables = good;
    PutU16(noTables, 4, 0);
    const Bytes shorter = FontWithNames({{1, 0, 0, 1, BytesOf("Family only")}});
    for (const Bytes *next : std::array<const Bytes *, 2>{&noTables, &shorter}) {
        MemorySource first(good);
        reader.ReadFontName(first);
        ASSERT_EQ(reader.FontName(), "Previous");
        MemorySource second(*next);
        reader.ReadFontName(second);
        EXPECT_EQ(reader.FontName(), "");
        EXPECT_EQ(reader.NameStrings()[NameID::Copyright], "");
    }
}

TEST(NameReader, ReadsMoreThan255Tables)
{
    // The naming table has index 300 of 301. A table count kept in 8 bits would shrink to 45 and
    // miss it.
    std::vector<test::Table> tables(300, test::Table{"pad ", Bytes(4)});
    tables.push_back({"name", BuildNameTable(test::MacRomanNames("Crowded"))});
    EXPECT_EQ(NameOf(BuildSfnt(tables)), "Crowded");
}

// Every case's file and naming table, cut at every length and placed against
// an inaccessible page: one byte read too far faults at once.
TEST(NameReader, ReadsNothingPastTheEndOfItsInput)
{
    // mprotect works on whole pages, so their size has to come from the system.
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    auto *area = static_cast<std::uint8_t *>(
        mmap(nullptr, page * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(area, MAP_FAILED);
    ASSERT_EQ(mprotect(area + page, page, PROT_NONE), 0);
    // Copies the bytes so that the last one touches the inaccessible page. Each call overwrites
    // the same area, so an earlier span is no longer valid, and the input may be at most one page
    // long, which the loops ensure with std::min. An empty input skips memcpy, as its data pointer
    // may be null.
    const auto atPageEnd = [&](std::span<const std::uint8_t> bytes) {
        if (!bytes.empty())
            std::memcpy(area + page - bytes.size(), bytes.data(), bytes.size());
        return std::span<const std::uint8_t>(area + page - bytes.size(), bytes.size());
    };
    for (const NameCase &c : NameCases()) {
        const ByteReader file(c.file);
        const auto name = sfnt::FindTable(file, sfnt::Tag("name"));
        // Cutting the table by itself tests the parser apart from the directory search. A file
        // without a naming table gives an empty span, and the loop then runs once with length 0.
        const auto table = name ? file.clipped(name->offset, name->length) : std::span<const std::uint8_t>();
        for (std::size_t length = 0; length <= std::min(table.size(), page); ++length)
            ParseNameTable(ByteReader(atPageEnd(table.first(length))));
        for (std::size_t length = 0; length <= std::min(c.file.size(), page); ++length) {
            NameReader reader;
            MemorySource source(atPageEnd(std::span(c.file).first(length)));
            reader.ReadFontName(source);
        }
    }
    for (const FaceCase &c : FaceCases()) {
        for (std::size_t length = 0; length <= std::min(c.file.size(), page); ++length) {
            NameReader reader;
            MemorySource source(atPageEnd(std::span(c.file).first(length)));
            reader.ReadFontName(source, c.face);
            // Runs the reader of held faces over the same cut collections. Results are ignored
            // throughout this test, because a fault is the only failure it looks for.
            ReadHeldFaces(source);
        }
    }
    munmap(area, page * 2);
}

TEST(NameReader, FilesThatCannotBeOpenedGiveAnEmptyName)
{
    test::TempDir dir;
    NameReader reader;
    reader.ReadFontName(dir.file("missing.ttf"));
    EXPECT_EQ(reader.FontName(), "");
    EXPECT_EQ(reader.NameStrings(), TNameStrings{});
}

// None of these may block or give a name; the test's time limit catches a hang.
TEST(NameReader, EntriesThatAreNotRegularFilesGiveAnEmptyNameAtOnce)
{
    test::TempDir dir;
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    ASSERT_EQ(mkfifo(dir.file("fifo.ttf").c_str(), 0644), 0);
    ASSERT_EQ(mkdir(dir.file("dir.ttf").c_str(), 0755), 0);
    // /dev/zero and /dev/urandom never reach an end, so reading until the end of the file would
    // not finish.
    ASSERT_EQ(symlink("/dev/zero", dir.file("zero.ttf").c_str()), 0);
    ASSERT_EQ(symlink("/dev/null", dir.file("null.ttf").c_str()), 0);
    ASSERT_EQ(symlink("/dev/urandom", dir.file("random.ttf").c_str()), 0);
    ASSERT_EQ(symlink(dir.file("nowhere").c_str(), dir.file("dangling.ttf").c_str()), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir.file("socket.ttf");
    // The path must be strictly shorter than the array, because strcpy also writes the terminating
    // zero.
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, socketPath.c_str());
    // bind is what creates the socket's entry in the directory.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);

    NameReader reader;
    for (const char *name : {"fifo.ttf", "dir.ttf", "zero.ttf", "null.ttf", "random.ttf", "dangling.ttf", "socket.ttf"}) {
        reader.ReadFontName(dir.file(name));
        EXPECT_EQ(reader.FontName(), "") << name;
    }
    close(sock);
}

TEST(NameReader, OpensABareNameInTheCurrentDirectory)
{
    test::TempDir dir;
    test::WriteFile(dir.file("Here.TTF"), FontWithNames(test::MacRomanNames("Right Here")));
    char previous[4096];
    // The current directory belongs to the whole process, so it is saved here and restored at the
    // end; otherwise later tests would resolve relative paths inside the temporary directory.
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    NameReader reader;
    reader.ReadFontName("Here.TTF");
    EXPECT_EQ(reader.FontName(), "Right Here");
    ASSERT_EQ(chdir(previous), 0);
}

} // namespace
} // namespace typeglass
