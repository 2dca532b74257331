// Any bytes, read as a whole font file or as a naming table alone, must give
// short, valid UTF-8 names without a read outside them. The input is copied
// to a heap block of its exact size, so a read one byte past it faults under
// AddressSanitizer.
#include "fontfiles/bytereader.h"
#include "fontfiles/bytesource.h"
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
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace typeglass;
using fuzz::CodePointCount;

void Expect(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "namereader_fuzz: %s\n", what);
    std::abort();
}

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

// What the reader must give for `file`: the naming table its directory names,
// cut at the end of the file, parsed in memory.
TNameStrings ExpectedNameStrings(const ByteReader &file)
{
    const auto record = sfnt::FindTable(file, sfnt::Tag("name"));
    if (!record)
        return {};
    Expect(record->tag == sfnt::Tag("name"), "the table found is not tagged \"name\"");
    return ParseNameTable(ByteReader(file.clipped(record->offset, record->length)));
}

constexpr std::size_t ExtraBytes = 64;

// The size of the longer file: a few bytes past the input's end, and past
// one first read's worth of the naming table when the input declares one
// that starts inside it, so that a table too long for one read is read in
// two.
std::size_t LongerSize(const ByteReader &file)
{
    const std::size_t pastEnd = file.size() + ExtraBytes;
    const auto record = sfnt::FindTable(file, sfnt::Tag("name"));
    if (!record || record->offset > file.size())
        return pastEnd;
    const std::size_t tableEnd = std::size_t(record->offset)
        + std::min<std::size_t>(record->length, NameReader::FirstTableReadSize + ExtraBytes);
    return std::max(pastEnd, tableEnd);
}

// The full name, decoded while reading, and the other strings, decoded on
// demand, are those of the naming table parsed in memory.
void CheckReadNames(const NameReader &reader, const ByteReader &file)
{
    const TNameStrings expected = ExpectedNameStrings(file);
    CheckNameString(reader.FontName());
    Expect(reader.FontName() == expected[NameID::FullName],
           "the reader's full name differs from the naming table parsed in memory");
    CheckNameStrings(reader.NameStrings());
    Expect(reader.NameStrings() == expected,
           "the reader's strings differ from the naming table parsed in memory");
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
        MemorySource source(bytes);
        reader.ReadFontName(source);
        CheckReadNames(reader, ByteReader(bytes));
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
