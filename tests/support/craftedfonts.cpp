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

NamingTables TablesThatNameNames()
{
    // One axis, wght, named 256; two instances named 257 and 258, the first
    // with PostScript name 259, the second with none.
    const Bytes fvar = {
        0x00, 0x01, 0x00, 0x00,         //  0: version 1.0
        0x00, 0x10, 0x00, 0x02,         //  4: axesArrayOffset 16, reserved
        0x00, 0x01, 0x00, 0x14,         //  8: axisCount 1, axisSize 20
        0x00, 0x02, 0x00, 0x0A,         // 12: instanceCount 2, instanceSize 10 (with PostScript name ID)
        'w', 'g', 'h', 't',             // 16: axisTag
        0x00, 0x64, 0x00, 0x00,         // 20: minValue 100
        0x01, 0x90, 0x00, 0x00,         // 24: defaultValue 400
        0x03, 0x84, 0x00, 0x00,         // 28: maxValue 900
        0x00, 0x00, 0x01, 0x00,         // 32: flags, axisNameID 256
        0x01, 0x01, 0x00, 0x00,         // 36: subfamilyNameID 257, flags
        0x02, 0xBC, 0x00, 0x00,         // 40: coordinate 700
        0x01, 0x03,                     // 44: postScriptNameID 259
        0x01, 0x02, 0x00, 0x00,         // 46: subfamilyNameID 258, flags
        0x01, 0x90, 0x00, 0x00,         // 50: coordinate 400
        0xFF, 0xFF,                     // 54: postScriptNameID none
    };

    // Version 1.1: design axes wght (256) and wdth (260); a value of wght (261),
    // one whose axis index names no axis (262), one of both axes (263); elided
    // fallback name 264.
    const Bytes stat = {
        0x00, 0x01, 0x00, 0x01,         //  0: version 1.1
        0x00, 0x08, 0x00, 0x02,         //  4: designAxisSize 8, designAxisCount 2
        0x00, 0x00, 0x00, 0x14,         //  8: designAxesOffset 20
        0x00, 0x03,                     // 12: axisValueCount 3
        0x00, 0x00, 0x00, 0x24,         // 14: offsetToAxisValueOffsets 36
        0x01, 0x08,                     // 18: elidedFallbackNameID 264
        'w', 'g', 'h', 't', 0x01, 0x00, 0x00, 0x00, // 20: axis 0, name 256, ordering 0
        'w', 'd', 't', 'h', 0x01, 0x04, 0x00, 0x01, // 28: axis 1, name 260, ordering 1
        0x00, 0x06, 0x00, 0x12, 0x00, 0x1E,         // 36: offsets 6, 18, 30 from 36
        0x00, 0x01, 0x00, 0x00, 0x00, 0x00,         // 42: format 1, axisIndex 0, flags
        0x01, 0x05, 0x02, 0xBC, 0x00, 0x00,         // 48: valueNameID 261, value 700
        0x00, 0x01, 0x00, 0x07, 0x00, 0x00,         // 54: format 1, axisIndex 7 (no such axis), flags
        0x01, 0x06, 0x00, 0x00, 0x00, 0x00,         // 60: valueNameID 262, value 0
        0x00, 0x04, 0x00, 0x02, 0x00, 0x00,         // 66: format 4, axisCount 2, flags
        0x01, 0x07,                                 // 72: valueNameID 263
        0x00, 0x00, 0x02, 0xBC, 0x00, 0x00,         // 74: axis 0 at 700
        0x00, 0x01, 0x00, 0x64, 0x00, 0x00,         // 80: axis 1 at 100
    };

    // Version 1: two palettes labelled 270 and none, three entries labelled
    // none, 271 and 272.
    const Bytes cpal = {
        0x00, 0x01, 0x00, 0x03,         //  0: version 1, numPaletteEntries 3
        0x00, 0x02, 0x00, 0x03,         //  4: numPalettes 2, numColorRecords 3
        0x00, 0x00, 0x00, 0x00,         //  8: colorRecordsArrayOffset (no colours read)
        0x00, 0x00, 0x00, 0x00,         // 12: colorRecordIndices 0, 0
        0x00, 0x00, 0x00, 0x00,         // 16: paletteTypesArrayOffset none
        0x00, 0x00, 0x00, 0x1C,         // 20: paletteLabelsArrayOffset 28
        0x00, 0x00, 0x00, 0x20,         // 24: paletteEntryLabelsArrayOffset 32
        0x01, 0x0E, 0xFF, 0xFF,         // 28: palette labels 270, none
        0xFF, 0xFF, 0x01, 0x0F, 0x01, 0x10, // 32: entry labels none, 271, 272
    };
    return {fvar, stat, cpal};
}

} // namespace typeglass::test
