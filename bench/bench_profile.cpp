// The first lookup of a new installed-font profile over this machine's own
// fontconfig configuration: of a name fontconfig lists (its names alone),
// and of a name no font has, which needs the reader's names of every
// installed face; that one asked at once, and asked after 50 ms of other
// work, as when the window is set up between the profile and the first
// selection. Each warm (the installed files in the page cache) and cold
// (dropped from it first with POSIX_FADV_DONTNEED, which only this run's
// reads then miss).
#include "ratioreporter.h"

#include "fontfiles/installedfont.h"
#include "platform/fontconfigprofile.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace typeglass::bench {

namespace {

// Every file fontconfig lists.
std::vector<std::string> InstalledFiles()
{
    std::vector<std::string> files;
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8 *file = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.emplace_back(reinterpret_cast<const char *>(file));
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return files;
}

void DropFromPageCache(const std::vector<std::string> &files)
{
    for (const std::string &file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

enum class Cache { Warm, Cold };

void FirstLookup(benchmark::State &state, const std::string &name, std::chrono::milliseconds before, Cache cache)
{
    const std::vector<std::string> files = InstalledFiles();
    for (auto _ : state) {
        if (cache == Cache::Cold) {
            state.PauseTiming();
            DropFromPageCache(files);
            state.ResumeTiming();
        }
        FontconfigProfile profile;
        if (before.count() > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(before);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(IsFontInstalled(name, profile));
    }
    state.counters["per_lookup"] = PerItem(1);
    state.counters["files"] = double(files.size());
}

} // namespace

int Main(int argc, char **argv)
{
    std::vector<Comparison> comparisons;
    for (const auto &[cache, label] : {std::pair{Cache::Warm, "warm"}, std::pair{Cache::Cold, "cold"}}) {
        const std::string suffix = std::string("/") + label;
        benchmark::RegisterBenchmark(("Installed" + suffix).c_str(), FirstLookup, "DejaVu Sans",
                                     std::chrono::milliseconds(0), cache)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("InstalledAfter50ms" + suffix).c_str(), FirstLookup, "DejaVu Sans",
                                     std::chrono::milliseconds(50), cache)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("AbsentAtOnce" + suffix).c_str(), FirstLookup, "No Font Has This Name",
                                     std::chrono::milliseconds(0), cache)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("AbsentAfter50ms" + suffix).c_str(), FirstLookup, "No Font Has This Name",
                                     std::chrono::milliseconds(50), cache)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        comparisons.push_back({"AbsentAtOnce" + suffix, "Installed" + suffix});
        comparisons.push_back({"AbsentAfter50ms" + suffix, "InstalledAfter50ms" + suffix});
    }
    return RunBenchmarks(argc, argv, "per_lookup", std::move(comparisons));
}

} // namespace typeglass::bench

int main(int argc, char **argv)
{
    return typeglass::bench::Main(argc, argv);
}
