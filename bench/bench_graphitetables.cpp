// The Graphite scan of one face, from a file, beside one read of that face's
// directory: for DejaVu Sans (no Graphite table) and for a collection of
// 65,535 faces sharing one directory of 65,535 'Silf' records, the last face
// asked. And the tags hidden in a 64 KiB read inside that directory, beside
// the same read alone, from memory.
#include "ratioreporter.h"
#include "temporarydirectory.h"

#include "fontfiles/bytesource.h"
#include "fontfiles/graphitetables.h"
#include "fontfiles/sfnt.h"
#include "tests/support/craftedfonts.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace typeglass::bench {

namespace {

constexpr const char *DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr std::size_t HiddenReadSize = 64 * 1024;

// Every face of the hostile collection names the same directory.
test::Bytes HostileCollection()
{
    const std::vector<test::Table> tables(0xFFFF, test::Table{"Silf", {}});
    return test::FacesSharingOneFont(test::BuildSfnt(tables));
}

void Scan(benchmark::State &state, const std::string &path, std::uint32_t face)
{
    std::size_t found = 0;
    for (auto _ : state) {
        FileSource source(path);
        const auto positions = GraphiteTagPositions(source, face);
        benchmark::DoNotOptimize(positions.data());
        found = positions.size();
    }
    state.counters["per_scan"] = PerItem(1);
    state.counters["tags"] = double(found);
}

// Open, the face's offset table and directory read in one read, close.
void DirectoryRead(benchmark::State &state, const std::string &path, std::uint32_t face)
{
    FileSource probe(path);
    std::vector<std::uint8_t> head(sfnt::FaceOffsetEntry(face) + sfnt::CollectionHeader::offsetSize);
    head.resize(probe.ReadAt(0, head));
    const std::uint32_t offsetTable = sfnt::FaceOffset(ByteReader(head), face).value_or(0);
    std::vector<std::uint8_t> offsetBytes(sfnt::OffsetTable::size);
    offsetBytes.resize(probe.ReadAt(offsetTable, offsetBytes));
    std::vector<std::uint8_t> directory(sfnt::DirectorySize(sfnt::DeclaredTableCount(ByteReader(offsetBytes))));
    for (auto _ : state) {
        FileSource source(path);
        benchmark::DoNotOptimize(source.ReadAt(offsetTable, directory));
    }
    state.counters["per_scan"] = PerItem(1);
}

void ReadHidden(benchmark::State &state, const test::Bytes &file, bool hide)
{
    MemorySource source(file);
    const auto positions = GraphiteTagPositions(source, 0xFFFE);
    const std::uint64_t at = positions.at(positions.size() / 2);
    std::vector<std::uint8_t> into(HiddenReadSize);
    for (auto _ : state) {
        const std::size_t got = source.ReadAt(at, into);
        if (hide)
            HideGraphiteTags(positions, at, std::span(into).first(got));
        benchmark::DoNotOptimize(into.data());
    }
    state.counters["per_scan"] = PerItem(1);
}

} // namespace

int Main(int argc, char **argv)
{
    const TemporaryDirectory directory;
    const test::Bytes hostile = HostileCollection();
    const std::string hostilePath = directory.Path() + "/faces-sharing-graphite.ttc";
    test::WriteFile(hostilePath, hostile);
    const std::uint32_t lastFace = 0xFFFE;

    benchmark::RegisterBenchmark("Scan/DejaVuSans", Scan, std::string(DejaVuSans), 0)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DirectoryRead/DejaVuSans", DirectoryRead, std::string(DejaVuSans), 0)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Scan/Hostile", Scan, hostilePath, lastFace)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DirectoryRead/Hostile", DirectoryRead, hostilePath, lastFace)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ReadHidden/Hostile", ReadHidden, std::cref(hostile), true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Read/Hostile", ReadHidden, std::cref(hostile), false)
        ->Unit(benchmark::kMicrosecond);
    return RunBenchmarks(argc, argv, "per_scan",
                         {{"Scan/DejaVuSans", "DirectoryRead/DejaVuSans"},
                          {"Scan/Hostile", "DirectoryRead/Hostile"},
                          {"ReadHidden/Hostile", "Read/Hostile"}});
}

} // namespace typeglass::bench

int main(int argc, char **argv)
{
    return typeglass::bench::Main(argc, argv);
}
