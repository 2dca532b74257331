// The cost of reading one font file's full name, four ways side by side over
// the same real fonts with a warm cache: the least any reader can do,
// NameReader, FreeType and fontconfig's per-file query. Then small files
// whose naming table declares far more than it holds, which must cost what a
// small valid one does.
#include "ratioreporter.h"
#include "temporarydirectory.h"

#include "fontfiles/bytereader.h"
#include "fontfiles/namereader.h"
#include "fontfiles/namestring.h"
#include "fontfiles/nametable.h"
#include "fontfiles/sfnt.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace typeglass::bench {

namespace {

constexpr const char *FontDirectories[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/liberation2",
    "/usr/share/fonts/truetype/noto",
};

bool IsTrueTypeFile(const std::filesystem::path &path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".ttf";
}

// Every .ttf under the font directories, in a fixed order.
std::vector<std::string> RealFontFiles()
{
    std::vector<std::string> files;
    for (const char *directory : FontDirectories) {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(directory, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file() && IsTrueTypeFile(it->path()))
                files.push_back(it->path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Reads every file once to its end, so that all the readers find it cached.
void WarmCache(const std::vector<std::string> &files)
{
    std::vector<char> buffer(1 << 16);
    for (const std::string &file : files) {
        std::ifstream in(file, std::ios::binary);
        while (in.read(buffer.data(), std::streamsize(buffer.size())))
            ;
    }
}

// The least any reader can do: open, one read of the first 4 KiB, one read of
// the naming table that the directory there points to, the first full-name
// record taken a byte a character, close.
class FloorReader {
public:
    bool Read(const std::string &path)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool named = readName(fd);
        ::close(fd);
        return named;
    }

private:
    struct Location {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    // Field positions within a table record and a name record.
    static constexpr std::size_t TableTag = 0, TableOffset = 8, TableLength = 12;
    static constexpr std::size_t RecordPlatform = 0, RecordNameID = 6, RecordLength = 8, RecordOffset = 10;

    bool readName(int fd)
    {
        const ssize_t got = ::pread(fd, m_head.data(), m_head.size(), 0);
        if (got <= 0)
            return false;
        const Location table = findNameTable(ByteReader({m_head.data(), std::size_t(got)}));
        const std::size_t length = std::min<std::size_t>(table.length, MaxAddressableNameTableSize);
        if (length == 0)
            return false;
        if (m_table.size() < length)
            m_table.resize(length);
        const ssize_t read = ::pread(fd, m_table.data(), length, table.offset);
        if (read <= 0)
            return false;
        m_name = fullName(ByteReader({m_table.data(), std::size_t(read)}));
        return !m_name.empty();
    }

    static Location findNameTable(const ByteReader &head)
    {
        const std::uint16_t count = head.u16(sfnt::OffsetTable::numTables).value_or(0);
        std::size_t at = sfnt::OffsetTable::size;
        for (std::size_t index = 0; index < count && head.fits(at, sfnt::TableRecord::size); ++index) {
            if (*head.u32(at + TableTag) == sfnt::Tag("name"))
                return {*head.u32(at + TableOffset), *head.u32(at + TableLength)};
            at += sfnt::TableRecord::size;
        }
        return {};
    }

    static std::string fullName(const ByteReader &table)
    {
        const std::uint16_t count = table.u16(NameTableHeader::count).value_or(0);
        const std::size_t storage = table.u16(NameTableHeader::storageOffset).value_or(0);
        std::size_t at = NameTableHeader::size;
        for (std::size_t index = 0; index < count && table.fits(at, NameRecord::size); ++index) {
            if (*table.u16(at + RecordNameID) == NameID::FullName) {
                // Every platform but Macintosh is UTF-16; its low bytes will do.
                const bool wide = *table.u16(at + RecordPlatform) != PlatformID::Macintosh;
                const auto bytes = table.clipped(storage + *table.u16(at + RecordOffset), *table.u16(at + RecordLength));
                std::string name;
                for (std::size_t i = wide ? 1 : 0; i < bytes.size(); i += wide ? 2 : 1)
                    name += char(bytes[i]);
                return name;
            }
            at += NameRecord::size;
        }
        return {};
    }

    std::vector<std::uint8_t> m_head = std::vector<std::uint8_t>(NameReader::HeadReadSize);
    std::vector<std::uint8_t> m_table;
    std::string m_name;
};

class FreeTypeReader {
public:
    FreeTypeReader()
    {
        if (FT_Init_FreeType(&m_library))
            throw std::runtime_error("FreeType cannot start");
    }
    ~FreeTypeReader() { FT_Done_FreeType(m_library); }
    FreeTypeReader(const FreeTypeReader &) = delete;
    FreeTypeReader &operator=(const FreeTypeReader &) = delete;

    bool Read(const std::string &path)
    {
        FT_Face face;
        if (FT_New_Face(m_library, path.c_str(), 0, &face))
            return false;
        bool named = false;
        const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
        for (FT_UInt index = 0; index < count && !named; ++index) {
            FT_SfntName name;
            if (FT_Get_Sfnt_Name(face, index, &name) == 0 && name.name_id == NameID::FullName) {
                benchmark::DoNotOptimize(name.string);
                named = name.string_len > 0;
            }
        }
        FT_Done_Face(face);
        return named;
    }

private:
    FT_Library m_library = nullptr;
};

// What fc-scan does for each face of a file.
bool FontconfigQueryName(const std::string &path)
{
    int faces = 0;
    FcPattern *pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8 *>(path.c_str()), 0, nullptr, &faces);
    if (!pattern)
        return false;
    FcChar8 *name = nullptr;
    const bool named = FcPatternGetString(pattern, FC_FULLNAME, 0, &name) == FcResultMatch;
    benchmark::DoNotOptimize(name);
    FcPatternDestroy(pattern);
    return named;
}

template<typename ReadName>
void ReadEachFile(benchmark::State &state, const std::vector<std::string> &files, ReadName read)
{
    int named = 0;
    for (auto _ : state) {
        named = 0;
        for (const std::string &file : files)
            named += read(file) ? 1 : 0;
    }
    state.counters["per_file"] = PerItem(double(files.size()));
    state.counters["named"] = named;
}

void RegisterRealFonts(const std::vector<std::string> &files, FloorReader &floor, NameReader &reader,
                       FreeTypeReader &freeType)
{
    const auto add = [&](const char *name, auto read) {
        benchmark::RegisterBenchmark(name, [&files, read](benchmark::State &state) {
            ReadEachFile(state, files, read);
        })->Unit(benchmark::kMicrosecond);
    };
    add("Floor", [&floor](const std::string &file) { return floor.Read(file); });
    add("NameReader", [&reader](const std::string &file) {
        reader.ReadFontName(file);
        return !reader.FontName().empty();
    });
    add("FreeType", [&freeType](const std::string &file) { return freeType.Read(file); });
    add("FcFreeTypeQuery", FontconfigQueryName);
}

// The naming table of each file, as its directory locates it.
std::vector<std::vector<std::uint8_t>> NameTables(const std::vector<std::string> &files)
{
    std::vector<std::vector<std::uint8_t>> tables;
    for (const std::string &file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const ByteReader font(bytes);
        const auto record = sfnt::FindTable(font, sfnt::Tag("name"));
        if (record)
            tables.emplace_back(font.clipped(record->offset, record->length).begin(),
                                font.clipped(record->offset, record->length).end());
    }
    return tables;
}

// The first record of the full name, decoded.
std::string FullNameOnly(const ByteReader &table)
{
    const std::uint16_t count = NameRecordCount(table);
    for (std::uint16_t index = 0; index < count; ++index) {
        const NameRecord record = *NameRecordAt(table, index);
        if (record.nameID == NameID::FullName)
            return NameRecordString(table, record);
    }
    return {};
}

// The parse alone, over the real naming tables held in memory: the eight
// strings the reader decodes for each file, against the full name alone.
void RegisterParses(const std::vector<std::vector<std::uint8_t>> &tables)
{
    const auto add = [&](const char *name, auto parse) {
        benchmark::RegisterBenchmark(name, [&tables, parse](benchmark::State &state) {
            for (auto _ : state) {
                for (const auto &table : tables)
                    benchmark::DoNotOptimize(parse(ByteReader(table)));
            }
            state.counters["per_file"] = PerItem(double(tables.size()));
        })->Unit(benchmark::kMicrosecond);
    };
    add("ParseNameTable", ParseNameTable);
    add("ParseFullNameOnly", FullNameOnly);
}

// Small fonts of one table, 'name'. The valid one names itself "Ab"; the two
// others declare far more than they hold.
std::vector<std::uint8_t> FontOfNameTable(std::uint32_t declaredLength, const std::vector<std::uint8_t> &table)
{
    const std::uint8_t directory[] = {
        0x00, 0x01, 0x00, 0x00,            //  0: sfntVersion 1.0
        0x00, 0x01,                        //  4: numTables 1
        0x00, 0x10, 0x00, 0x00, 0x00, 0x00, //  6: searchRange, entrySelector, rangeShift
        'n', 'a', 'm', 'e',                // 12: tag
        0x00, 0x00, 0x00, 0x00,            // 16: checksum
        0x00, 0x00, 0x00, 0x1C,            // 20: offset 28, just past the directory
        std::uint8_t(declaredLength >> 24), std::uint8_t(declaredLength >> 16),
        std::uint8_t(declaredLength >> 8), std::uint8_t(declaredLength), // 24: length
    };
    std::vector<std::uint8_t> font(std::size(directory) + table.size());
    std::copy(std::begin(directory), std::end(directory), font.begin());
    std::copy(table.begin(), table.end(), font.begin() + std::ptrdiff_t(std::size(directory)));
    return font;
}

const std::vector<std::uint8_t> ValidNameTable = {
    0x00, 0x00, 0x00, 0x01, 0x00, 0x12, //  0: format 0, count 1, stringOffset 18
    0x00, 0x03, 0x00, 0x01,             //  6: platform 3, encoding 1
    0x04, 0x09, 0x00, 0x04,             // 10: language 0x409, nameID 4
    0x00, 0x04, 0x00, 0x00,             // 14: length 4, offset 0
    0x00, 'A', 0x00, 'b',               // 18: "Ab", UTF-16BE
};

const std::vector<std::uint8_t> OverclaimingNameTable = {
    0x00, 0x00, 0xFF, 0xFF, 0x00, 0x06, // format 0, count 65535, stringOffset 6; nothing more
};

struct Fixture {
    const char *name;
    std::vector<std::uint8_t> bytes;
};

std::vector<Fixture> Fixtures()
{
    return {
        {"valid", FontOfNameTable(std::uint32_t(ValidNameTable.size()), ValidNameTable)},
        {"records65535", FontOfNameTable(std::uint32_t(OverclaimingNameTable.size()), OverclaimingNameTable)},
        {"length0xFFFFFFF0", FontOfNameTable(0xFFFFFFF0, ValidNameTable)},
    };
}

void WriteFile(const std::string &path, const std::vector<std::uint8_t> &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

template<typename ReadOnce>
void ReadFixture(benchmark::State &state, ReadOnce read)
{
    for (auto _ : state)
        read();
    state.counters["per_file"] = PerItem(1);
}

// Each fixture read from its file by one reader kept throughout (as
// typeglass-list does), by a reader made for each file, and from memory,
// which leaves the system calls out and shows the parse alone.
void RegisterFixtures(const std::vector<Fixture> &fixtures, const std::string &directory, NameReader &reader)
{
    for (const Fixture &fixture : fixtures) {
        const std::string path = directory + "/" + fixture.name + ".ttf";
        WriteFile(path, fixture.bytes);
        const std::string suffix = std::string("/") + fixture.name;
        benchmark::RegisterBenchmark(("FixtureFile" + suffix).c_str(), [&reader, path](benchmark::State &state) {
            ReadFixture(state, [&] { reader.ReadFontName(path); });
        });
        benchmark::RegisterBenchmark(("FixtureFileNewReader" + suffix).c_str(), [path](benchmark::State &state) {
            ReadFixture(state, [&] {
                NameReader fresh;
                fresh.ReadFontName(path);
                benchmark::DoNotOptimize(fresh.FontName().data());
            });
        });
        const auto *bytes = &fixture.bytes;
        benchmark::RegisterBenchmark(("FixtureMemory" + suffix).c_str(), [&reader, bytes](benchmark::State &state) {
            ReadFixture(state, [&] {
                MemorySource source(*bytes);
                reader.ReadFontName(source);
            });
        });
    }
}

std::vector<Comparison> Comparisons(const std::vector<Fixture> &fixtures)
{
    std::vector<Comparison> comparisons = {
        {"NameReader", "Floor"},
        {"FreeType", "Floor"},
        {"FcFreeTypeQuery", "Floor"},
        {"NameReader", "FreeType"},
        {"ParseNameTable", "ParseFullNameOnly"},
    };
    for (const char *kind : {"FixtureFile/", "FixtureFileNewReader/", "FixtureMemory/"}) {
        for (const Fixture &fixture : fixtures) {
            if (fixture.name != fixtures.front().name)
                comparisons.push_back({kind + std::string(fixture.name), kind + std::string(fixtures.front().name)});
        }
    }
    return comparisons;
}

} // namespace

int Main(int argc, char **argv)
{
    const std::vector<std::string> files = RealFontFiles();
    if (files.empty()) {
        std::fprintf(stderr, "no .ttf files under /usr/share/fonts/truetype/{dejavu,liberation2,noto}\n");
        return 1;
    }
    std::fprintf(stderr, "%zu font files\n", files.size());
    WarmCache(files);

    FloorReader floor;
    NameReader reader;
    FreeTypeReader freeType;
    RegisterRealFonts(files, floor, reader, freeType);
    const auto tables = NameTables(files);
    RegisterParses(tables);

    const TemporaryDirectory directory;
    const std::vector<Fixture> fixtures = Fixtures();
    RegisterFixtures(fixtures, directory.Path(), reader);

    return RunBenchmarks(argc, argv, "per_file", Comparisons(fixtures));
}

} // namespace typeglass::bench

int main(int argc, char **argv)
{
    return typeglass::bench::Main(argc, argv);
}
