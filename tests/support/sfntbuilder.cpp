/*
 * Assembles big-endian font files in byte vectors. A header or directory is first laid out as
 * zeros at its full size; then the data is appended behind it while its offsets are written back
 * into the reserved fields. BuildSfnt makes single fonts this way, AppendFont moves such a font
 * into a collection, and WithTable swaps a table in a finished one. Checksums are not computed at
 * all, so those of built fonts stay zero.
 */
#include "sfntbuilder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace typeglass::test {

// Overwrites bytes that must already exist: `at` throws std::out_of_range past the end, where the
// Append functions grow the vector instead.
void PutU16(Bytes &bytes, std::size_t at, std::uint16_t value)
{
    bytes.at(at) = std::uint8_t(value >> 8);
    bytes.at(at + 1) = std::uint8_t(value);
}

void PutU32(Bytes &bytes, std::size_t at, std::uint32_t value)
{
    PutU16(bytes, at, std::uint16_t(value >> 16));
    PutU16(bytes, at + 2, std::uint16_t(value));
}

void AppendU16(Bytes &bytes, std::uint16_t value)
{
    bytes.push_back(std::uint8_t(value >> 8));
    bytes.push_back(std::uint8_t(value));
}

void AppendU32(Bytes &bytes, std::uint32_t value)
{
    AppendU16(bytes, std::uint16_t(value >> 16));
    AppendU16(bytes, std::uint16_t(value));
}

Bytes BytesOf(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

// Works unit by unit, so a character beyond U+FFFF comes out as its two surrogates, each high byte
// first.
Bytes Utf16BE(std::u16string_view text)
{
    Bytes bytes;
    for (const char16_t unit : text) {
        bytes.push_back(std::uint8_t(unit >> 8));
        bytes.push_back(std::uint8_t(unit));
    }
    return bytes;
}

Bytes BuildNameTable(const std::vector<NameEntry> &records)
{
    // The strings start right after the 6-byte header and the 12-byte records: with two records,
    // at 30. The string offsets below count from there, not from the start of the table.
    const std::size_t storage = 6 + 12 * records.size();
    Bytes table(storage);
    PutU16(table, 2, std::uint16_t(records.size()));
    PutU16(table, 4, std::uint16_t(storage));
    std::size_t offset = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const NameEntry &r = records[i];
        const std::size_t at = 6 + 12 * i;
        PutU16(table, at, r.platformID);
        PutU16(table, at + 2, r.encodingID);
        PutU16(table, at + 4, r.languageID);
        PutU16(table, at + 6, r.nameID);
        PutU16(table, at + 8, std::uint16_t(r.string.size()));
        PutU16(table, at + 10, std::uint16_t(offset));
        table.insert(table.end(), r.string.begin(), r.string.end());
        offset += r.string.size();
    }
    return table;
}

std::vector<NameEntry> MacRomanNames(std::string_view fullName)
{
    std::vector<NameEntry> records;
    for (std::uint16_t id = 0; id < 8; ++id) {
        const std::string text = id == 4 ? std::string(fullName) : "mac" + std::to_string(id);
        records.push_back({1, 0, 0, id, BytesOf(text)});
    }
    return records;
}

std::vector<NameEntry> WindowsNames(std::u16string_view fullName)
{
    std::vector<NameEntry> records;
    for (std::uint16_t id = 0; id < 8; ++id) {
        std::u16string text = u"win";
        text += char16_t(u'0' + id);
        records.push_back({3, 1, 0x409, id, Utf16BE(id == 4 ? fullName : text)});
    }
    return records;
}

// The search range is the largest power of two not above `count`, times the record size; the shift
// covers the records left over. Ten records of 16 bytes give power 8, so 128, 3 and 32. With no
// records the power stays 1, and the `max` keeps the subtraction from wrapping below zero.
SearchHints SearchHintsFor(std::size_t count, std::size_t recordSize)
{
    std::size_t power = 1;
    std::uint16_t log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    return {recordSize * power, log2, recordSize * (std::max(count, power) - power)};
}

Bytes BuildSfnt(const std::vector<Table> &tables)
{
    std::size_t records = 0;
    for (const Table &table : tables)
        records += table.records;
    // Checked before the count is narrowed to the directory's 16-bit field.
    if (records > 0xFFFF)
        throw std::invalid_argument("an sfnt directory holds at most 65,535 records");
    Bytes file(12 + 16 * records);
    PutU32(file, 0, 0x00010000);
    PutU16(file, 4, std::uint16_t(records));
    // Past 4,095 records the hints no longer fit their 16 bits; no reader
    // relies on them.
    if (const SearchHints hints = SearchHintsFor(records, 16); hints.searchRange <= 0xFFFF && hints.rangeShift <= 0xFFFF) {
        PutU16(file, 6, std::uint16_t(hints.searchRange));
        PutU16(file, 8, hints.entrySelector);
        PutU16(file, 10, std::uint16_t(hints.rangeShift));
    }
    std::size_t at = 12;
    for (const Table &table : tables) {
        // Padding goes in before the table's offset is taken, and the length written is that of
        // the bytes alone, without padding.
        while (file.size() % 4)
            file.push_back(0);
        // The bytes are appended only after this loop, so `file.size()` is the same offset for
        // each record of the table. `at` runs on from table to table through the reserved
        // directory.
        for (std::size_t record = 0; record < table.records; ++record, at += 16) {
            for (std::size_t c = 0; c < 4; ++c)
                file[at + c] = std::uint8_t(table.tag.at(c));
            PutU32(file, at + 8, std::uint32_t(file.size()));
            PutU32(file, at + 12, std::uint32_t(table.bytes.size()));
        }
        file.insert(file.end(), table.bytes.begin(), table.bytes.end());
    }
    return file;
}

Bytes FontWithNames(const std::vector<NameEntry> &records)
{
    return BuildSfnt({{"cmap", Bytes(4)}, {"head", Bytes(54)}, {"name", BuildNameTable(records)}});
}

// The font's offsets count from its own start, so each is raised by `base`: a table at 60 in a
// font placed at 100 is recorded at 160. The padding comes first because `base` has to be the
// font's final position.
std::uint32_t AppendFont(Bytes &collection, const Bytes &font)
{
    while (collection.size() % 4)
        collection.push_back(0);
    const std::size_t base = collection.size();
    collection.insert(collection.end(), font.begin(), font.end());
    const std::size_t count = std::size_t(font.at(4) << 8 | font.at(5));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = base + 12 + 16 * i + 8;
        PutU32(collection, at, std::uint32_t(base + (std::size_t(collection[at]) << 24 | std::size_t(collection[at + 1]) << 16
                                                     | std::size_t(collection[at + 2]) << 8 | collection[at + 3])));
    }
    return std::uint32_t(base);
}

Bytes BuildCollection(const std::vector<Bytes> &fonts)
{
    Bytes file(12 + 4 * fonts.size());
    PutU32(file, 0, 0x74746366); // 'ttcf'
    PutU32(file, 4, 0x00010000);
    PutU32(file, 8, std::uint32_t(fonts.size()));
    // AppendFont may reallocate `file`, which does no harm: PutU32 indexes into it only after the
    // append has returned. With two fonts the header takes 20 bytes, so the first font lies at 20.
    for (std::size_t face = 0; face < fonts.size(); ++face)
        PutU32(file, 12 + 4 * face, AppendFont(file, fonts[face]));
    return file;
}

// `font` is a copy, so the caller's bytes are untouched. The old table's bytes remain in the
// result, no longer named by the patched record. Only the first record with the tag is changed,
// and a tag that is absent throws.
Bytes WithTable(Bytes font, std::string_view tag, const Bytes &table)
{
    const std::size_t count = std::size_t(font.at(4) << 8 | font.at(5));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 12 + 16 * i;
        if (std::string_view(reinterpret_cast<const char *>(&font.at(at)), 4) != tag)
            continue;
        while (font.size() % 4)
            font.push_back(0);
        PutU32(font, at + 8, std::uint32_t(font.size()));
        PutU32(font, at + 12, std::uint32_t(table.size()));
        font.insert(font.end(), table.begin(), table.end());
        return font;
    }
    throw std::runtime_error("no table " + std::string(tag));
}

void WriteFile(const std::string &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open also ends here, since the write leaves the stream in its failed state.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

Bytes ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // One read of the whole file: byte by byte is slow in the sanitized build.
    Bytes bytes(std::size_t(in.tellg()));
    // The file was opened at its end so that `tellg` gave its size; reading has to go back to the
    // start.
    in.seekg(0);
    if (!in.read(reinterpret_cast<char *>(bytes.data()), std::streamsize(bytes.size())))
        throw std::runtime_error("cannot read " + path);
    return bytes;
}

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "typeglass-test-XXXXXX").string();
    // `mkdtemp` replaces the X's in the string itself, so the pattern must be writable and holds
    // the real path afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // The overload with an error code reports failure without throwing a filesystem error, which
    // would end the program if it left a destructor.
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace typeglass::test
