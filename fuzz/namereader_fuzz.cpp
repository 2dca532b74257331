// Any bytes, read as a whole font file (a face of it, when it is a
// collection) or as a naming table alone, must give short, valid UTF-8 names
// without a read outside them. The input is copied
// to a heap block of its exact size, so a read one byte past it faults under
// AddressSanitizer.
#include "expect.h"
#include "facestoread.h"
#include "fontfiles/bytereader.h"
#include "fontfiles/bytesource.h"
#include "fontfiles/heldfaces.h"
#include "fontfiles/namereader.h"
#include "fontfiles/namestring.h"
#include "fontfiles/nametable.h"
#include "fontfiles/sfnt.h"
#include "utf8check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace typeglass;
using fuzz::Expect;
using fuzz::FacesToRead;
using fuzz::CodePointCount;

void CheckNameString(const std::string &name)
{
    const auto count = CodePointCount(name);
    Expect(count.has_value(), "a name string is not valid UTF-8");
    Expect(*count <= MaxNameCharacters, "a name string is longer than 255 characters");
    Expect(name.find('\0') == std::string::npos, "a name string holds U+0000");
}

void CheckNameStrings(const TNameStrings &strings)
{
    for (const std::string &name : strings)
        CheckNameString(name);
}

// The naming table of face `face`, as its directory names it.
std::optional<sfnt::TableRecord> NameTableOf(const ByteReader &file, std::uint32_t face)
{
    const auto offsetTable = sfnt::FaceOffset(file, face);
    if (!offsetTable)
        return std::nullopt;
    const auto record = sfnt::FindTable(file, sfnt::Tag("name"), *offsetTable);
    Expect(!record || record->tag == sfnt::Tag("name"), "the table found is not tagged \"name\"");
    return record;
}

// What the reader must give for a face of `file`: the naming table its
// directory names, cut at the end of the file, parsed in memory.
TNameStrings ExpectedNameStrings(const ByteReader &file, std::uint32_t face)
{
    const auto record = NameTableOf(file, face);
    if (!record)
        return {};
    return ParseNameTable(ByteReader(file.clipped(record->offset, record->length)));
}

constexpr std::size_t ExtraBytes = 64;

// The size of the longer file: a few bytes past the input's end, and past
// one first read's worth of each naming table read when the input declares
// one that starts inside it, so that a table too long for one read is read
// in two.
std::size_t LongerSize(const ByteReader &file)
{
    std::size_t size = file.size() + ExtraBytes;
    for (const std::uint32_t face : FacesToRead(file)) {
        const auto record = NameTableOf(file, face);
        if (!record || record->offset > file.size())
            continue;
        size = std::max(size, std::size_t(record->offset)
                                  + std::min<std::size_t>(record->length, NameReader::FirstTableReadSize + ExtraBytes));
    }
    return size;
}

// The full name, decoded while reading, and the other strings, decoded on
// demand, are those of the naming table parsed in memory.
void CheckReadNames(const NameReader &reader, const ByteReader &file, std::uint32_t face)
{
    const TNameStrings expected = ExpectedNameStrings(file, face);
    CheckNameString(reader.FontName());
    Expect(reader.FontName() == expected[NameID::FullName],
           "the reader's full name differs from the naming table parsed in memory");
    CheckNameStrings(reader.NameStrings());
    Expect(reader.NameStrings() == expected,
           "the reader's strings differ from the naming table parsed in memory");
}

// The faces held are faces whose offset tables are there, each its own and
// past the header's fields, and listing fewer of them changes nothing of how
// many are held.
void CheckHeldFaces(const ByteReader &file)
{
    MemorySource source(file.bytes());
    const HeldFaces all = ReadHeldFaces(source);
    MemorySource again(file.bytes());
    const HeldFaces first = ReadHeldFaces(again, 1);
    Expect(first.Count() == all.Count(), "listing fewer faces changes the count of the faces held");
    Expect(first.faces.size() == std::min<std::size_t>(all.faces.size(), 1), "the faces listed are not the first held");
    if (!sfnt::IsCollection(file)) {
        Expect(all.faces == std::vector<std::uint32_t>{0}, "a file that is no collection is not its one face");
        return;
    }
    Expect(all.leftOut == 0 && all.Count() <= MaxFaceEntries, "more faces held than entries read");
    Expect(std::ranges::adjacent_find(all.faces, std::greater_equal<>()) == all.faces.end(), "the faces held are not ascending");
    std::set<std::uint32_t> offsets;
    for (const std::uint32_t face : all.faces) {
        const auto offset = sfnt::FaceOffset(file, face);
        Expect(offset.has_value(), "a face held has no entry in the file");
        Expect(*offset >= sfnt::CollectionHeader::tableDirectoryOffsets, "a face held lies in the header's fields");
        Expect(offsets.insert(*offset).second, "two faces held share an offset table");
        Expect(sfnt::IsSfntVersion(file.u32(*offset).value_or(0)), "a face held has no sfnt version");
        Expect(file.fits(*offset, sfnt::DirectorySize(sfnt::DeclaredTableCount(file, *offset))),
               "a face held has a directory that does not fit in the file");
    }
}

// One reader reads every input, as the program keeps one for all its files.
// Each input comes right after the same bytes with more after their end, so
// a read that used bytes left over from the longer file shows as a
// difference from the naming table parsed in memory. The extra bytes are not
// zero, which would decode to nothing.
void CheckReader(std::span<const std::uint8_t> file)
{
    static NameReader reader;
    static std::vector<std::uint8_t> longer;
    longer.assign(file.begin(), file.end());
    longer.resize(LongerSize(ByteReader(file)), 'A');
    for (const std::span<const std::uint8_t> bytes : {std::span<const std::uint8_t>(longer), file}) {
        const ByteReader whole(bytes);
        for (const std::uint32_t face : FacesToRead(whole)) {
            MemorySource source(bytes);
            reader.ReadFontName(source, face);
            CheckReadNames(reader, whole, face);
        }
        CheckHeldFaces(whole);
    }
}

// The bytes taken as a naming table: its strings are sound, and every record
// that the count admits is there to be parsed.
void CheckNameTable(const ByteReader &table)
{
    CheckNameStrings(ParseNameTable(table));
    const std::uint16_t count = NameRecordCount(table);
    for (std::uint16_t index = 0; index < count; ++index)
        Expect(NameRecordAt(table, index).has_value(), "a counted name record is missing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto copy = std::make_unique<std::uint8_t[]>(size);
    if (size > 0)
        std::memcpy(copy.get(), data, size);
    const std::span<const std::uint8_t> bytes(copy.get(), size);

    CheckReader(bytes);
    CheckNameTable(ByteReader(bytes));
    return 0;
}
