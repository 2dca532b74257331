// The cost of cataloguing a directory: ScanDirectory plus the lines of the font list over
// folders of 1,000 and 16,380 font files, beside a bare readdir of the same
// folder. The files are empty: only their names take part.
#include "ratioreporter.h"
#include "temporarydirectory.h"

#include "fontfiles/directoryscan.h"
#include "platform/posixdirectorysearch.h"

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace typeglass::bench {

namespace {

constexpr int FolderSizes[] = {1000, TFontCollection::MaxCount};

// "Font-00042.ttf" in one of several spellings of its case, so the sort has
// to fold letters.
std::string FontFileName(int number, std::mt19937 &random)
{
    static constexpr const char *Spellings[] = {"Font-%05d.ttf", "font-%05d.TTF", "FONT-%05d.Ttf", "Font-%05d.TTF"};
    char name[32];
    std::snprintf(name, sizeof name, Spellings[random() % std::size(Spellings)], number);
    return name;
}

// A folder of `count` empty font files, made in a random order so that the
// directory does not hand them out sorted.
std::string MakeFolder(const std::string &parent, int count)
{
    const std::string folder = parent + "/" + std::to_string(count);
    if (::mkdir(folder.c_str(), 0700) != 0)
        throw std::runtime_error("cannot make " + folder);
    std::vector<int> numbers(static_cast<std::size_t>(count));
    std::iota(numbers.begin(), numbers.end(), 0);
    std::mt19937 random{static_cast<std::uint32_t>(count)};
    std::shuffle(numbers.begin(), numbers.end(), random);
    for (const int number : numbers) {
        const std::string path = folder + "/" + FontFileName(number, random);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            throw std::runtime_error("cannot make " + path);
        ::close(fd);
    }
    return folder;
}

void ScanAndFill(benchmark::State &state, const std::string &folder)
{
    PosixDirectorySearch search;
    std::size_t lines = 0;
    for (auto _ : state) {
        const ScanResult result = ScanDirectory(folder, search);
        const std::vector<std::string> fontLines = FontListLines(*result.fonts);
        benchmark::DoNotOptimize(fontLines.data());
        lines = fontLines.size();
    }
    state.counters["per_entry"] = PerItem(double(lines));
    state.counters["lines"] = double(lines);
}

void Readdir(benchmark::State &state, const std::string &folder)
{
    int entries = 0;
    for (auto _ : state) {
        DIR *directory = ::opendir(folder.c_str());
        if (!directory) {
            state.SkipWithError("cannot open the folder");
            return;
        }
        entries = 0;
        while (const dirent *entry = ::readdir(directory)) {
            benchmark::DoNotOptimize(entry->d_name);
            ++entries;
        }
        ::closedir(directory);
    }
    entries -= 2; // "." and ".."
    state.counters["per_entry"] = PerItem(double(entries));
    state.counters["lines"] = entries;
}

} // namespace

int Main(int argc, char **argv)
{
    const TemporaryDirectory directory;
    std::vector<Comparison> comparisons;
    for (const int count : FolderSizes) {
        const std::string folder = MakeFolder(directory.Path(), count);
        const std::string size = std::string("/").append(std::to_string(count));
        benchmark::RegisterBenchmark(("ScanAndFill" + size).c_str(), ScanAndFill, folder)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Readdir" + size).c_str(), Readdir, folder)->Unit(benchmark::kMicrosecond);
        comparisons.push_back({"ScanAndFill" + size, "Readdir" + size});
    }
    return RunBenchmarks(argc, argv, "per_entry", std::move(comparisons));
}

} // namespace typeglass::bench

int main(int argc, char **argv)
{
    return typeglass::bench::Main(argc, argv);
}
