#include "craftedfonts.h"

#include <stdexcept>
#include <tuple>

namespace typeglass::test {

namespace {

constexpr std::size_t MaxRecords = 65535;
constexpr std::size_t NameHeaderSize = 6;
constexpr std::size_t NameRecordSize = 12;
constexpr std::size_t DirectoryHeaderSize = 12;
constexpr std::size_t TableRecordSize = 16;

// A naming table of `count` Windows Unicode records, each made by `record`
// as (name ID, length, offset), its string storage at `storageOffset`.
template<typename Record>
Bytes NameTable(std::size_t count, std::uint16_t storageOffset, std::size_t size, Record record)
{
    Bytes table(size);
    PutU16(table, 2, std::uint16_t(count));
    PutU16(table, 4, storageOffset);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = NameHeaderSize + NameRecordSize * i;
        const auto [nameID, length, offset] = record(i);
        PutU16(table, at, 3);          // Windows
        PutU16(table, at + 2, 1);      // Unicode BMP
        PutU16(table, at + 4, 0x409);  // English (United States)
        PutU16(table, at + 6, nameID);
        PutU16(table, at + 8, length);
        PutU16(table, at + 10, offset);
    }
    return table;
}

constexpr std::size_t CollectionHeaderSize = 12;

// A collection header ('ttcf', version 1) declaring `faces` faces, their
// entries 0.
Bytes CollectionHeader(std::size_t faces)
{
    Bytes file(CollectionHeaderSize + 4 * faces);
    PutU32(file, 0, 0x74746366); // 'ttcf'
    PutU32(file, 4, 0x00010000);
    PutU32(file, 8, std::uint32_t(faces));
    return file;
}

} // namespace

Bytes NamesSharingOneString()
{
    // Offsets are 16-bit, so the one string lies among the records themselves.
    const std::size_t size = NameHeaderSize + NameRecordSize * MaxRecords;
    return BuildSfnt({{"cmap", Bytes(4)}, {"head", Bytes(54)}, {"name", NameTable(MaxRecords, 0, size, [](std::size_t i) {
                                                return std::tuple{std::uint16_t(i % 26), std::uint16_t(65535),
                                                                  std::uint16_t(0)};
                                            })}});
}

Bytes NamesSlidingOverEachOther()
{
    constexpr std::size_t count = 18149;
    const std::size_t size = NameHeaderSize + NameRecordSize * count;
    return BuildSfnt({{"cmap", Bytes(4)}, {"head", Bytes(54)}, {"name", NameTable(count, NameHeaderSize, size, [](std::size_t i) {
                                                return std::tuple{std::uint16_t(i % 26), std::uint16_t(20000),
                                                                  std::uint16_t(i)};
                                            })}});
}

Bytes TablesNamingTheWholeFile(std::size_t size)
{
    if (size < DirectoryHeaderSize + TableRecordSize * MaxRecords)
        throw std::invalid_argument("the directory alone takes 1 MiB");
    Bytes file(size);
    PutU32(file, 0, 0x00010000);
    PutU16(file, 4, std::uint16_t(MaxRecords));
    for (std::size_t i = 0; i < MaxRecords; ++i) {
        const std::size_t at = DirectoryHeaderSize + TableRecordSize * i;
        PutU32(file, at, 0x41414141 + std::uint32_t(i)); // distinct tags, none a table the reader knows
        PutU32(file, at + 4, std::uint32_t(i));          // a checksum
        PutU32(file, at + 8, 0);                         // offset: the start of the file
        PutU32(file, at + 12, std::uint32_t(size));      // length: all of it
    }
    return file;
}

Bytes FacesSharingOneFont(const Bytes &font, std::size_t faces)
{
    Bytes file = CollectionHeader(faces);
    const std::uint32_t offsetTable = AppendFont(file, font);
    for (std::size_t face = 0; face < faces; ++face)
        PutU32(file, CollectionHeaderSize + 4 * face, offsetTable);
    return file;
}

Bytes DirectoriesSharingOneFont(const Bytes &font, std::size_t faces)
{
    Bytes file = CollectionHeader(faces);
    const std::uint32_t offsetTable = AppendFont(file, font);
    const std::size_t directorySize = DirectoryHeaderSize + TableRecordSize * std::size_t(font.at(4) << 8 | font.at(5));
    const Bytes directory(file.begin() + offsetTable, file.begin() + offsetTable + std::ptrdiff_t(directorySize));
    for (std::size_t face = 0; face < faces; ++face) {
        PutU32(file, CollectionHeaderSize + 4 * face, std::uint32_t(file.size()));
        file.insert(file.end(), directory.begin(), directory.end());
    }
    return file;
}

Bytes ClaimsEveryFaceHoldsOne(const Bytes &font)
{
    Bytes file = CollectionHeader(3);
    PutU32(file, 8, 0xFFFFFFFF);
    const std::uint32_t offsetTable = AppendFont(file, font);
    PutU32(file, CollectionHeaderSize, offsetTable);
    std::size_t entry = 1;
    const std::size_t tables = std::size_t(font.at(4) << 8 | font.at(5));
    for (std::size_t record = 0; record < tables; ++record) {
        const std::size_t at = offsetTable + DirectoryHeaderSize + TableRecordSize * record;
        const std::string tag(file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at) + 4);
        if (tag == "head" || tag == "hhea")
            PutU32(file, CollectionHeaderSize + 4 * entry++, std::uint32_t(file.at(at + 8) << 24 | file.at(at + 9) << 16
                                                                           | file.at(at + 10) << 8 | file.at(at + 11)));
    }
    if (entry != 3)
        throw std::invalid_argument("the font has no head and hhea tables");
    return file;
}

} // namespace typeglass::test
