// Builds small sfnt files and naming tables in code, for tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace typeglass::test {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(std::string_view text);
Bytes Utf16BE(std::u16string_view text);

struct NameEntry {
    std::uint16_t platformID;
    std::uint16_t encodingID;
    std::uint16_t languageID;
    std::uint16_t nameID;
    Bytes string;
};

// A format-0 naming table with the records in the order given and their
// strings stored one after another.
Bytes BuildNameTable(const std::vector<NameEntry> &records);

// Name IDs 0 to 7 of one platform, with `fullName` as ID 4 and short
// placeholder strings for the others.
std::vector<NameEntry> MacRomanNames(std::string_view fullName);
std::vector<NameEntry> WindowsNames(std::u16string_view fullName);

struct Table {
    std::string tag; // four characters
    Bytes bytes;
    std::size_t records = 1; // directory records that all name these bytes
};

// An sfnt file with the directory in the order given and each table after
// it once, four-byte aligned; at most 65,535 records in all.
Bytes BuildSfnt(const std::vector<Table> &tables);

// A font whose naming table holds `records`.
Bytes FontWithNames(const std::vector<NameEntry> &records);

// A font collection ('ttcf', version 1) of the fonts given, each placed
// whole after the header, four-byte aligned, its table offsets moved to
// count from the start of the collection.
Bytes BuildCollection(const std::vector<Bytes> &fonts);

// Appends `font` to the bytes of a collection as BuildCollection places
// each face; where its offset table lies.
std::uint32_t AppendFont(Bytes &collection, const Bytes &font);

// `font` with its table `tag` replaced by `table`, appended at the end; the
// directory is patched in place and checksums are left as they were.
Bytes WithTable(Bytes font, std::string_view tag, const Bytes &table);

void WriteFile(const std::string &path, const Bytes &bytes);
Bytes ReadFile(const std::string &path);

// The binary-search hints of `count` sorted records of `recordSize` bytes,
// as an sfnt directory and a format 4 character map write them.
struct SearchHints {
    std::size_t searchRange;
    std::uint16_t entrySelector;
    std::size_t rangeShift;
};
SearchHints SearchHintsFor(std::size_t count, std::size_t recordSize);

void PutU16(Bytes &bytes, std::size_t at, std::uint16_t value);
void PutU32(Bytes &bytes, std::size_t at, std::uint32_t value);
void AppendU16(Bytes &bytes, std::uint16_t value);
void AppendU32(Bytes &bytes, std::uint32_t value);

// A temporary directory, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &path() const { return m_path; }
    std::string file(std::string_view name) const { return m_path + "/" + std::string(name); }

private:
    std::string m_path;
};

} // namespace typeglass::test
