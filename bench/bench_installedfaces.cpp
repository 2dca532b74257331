// Every installed face with its languages (UserFontInstaller's
// EveryInstalledFace) over this machine's own fontconfig configuration,
// against fontconfig's bare list of the same faces' files and indices; the
// languages of one face held in memory (FontconfigLanguages) against
// FreeType opening that face from the same bytes; whether each installed
// face supports a language (SupportsLanguage). Per face.
#include "ratioreporter.h"

#include "fontfiles/bytesource.h"
#include "platform/fontconfiglanguages.h"
#include "platform/fontconfigprofile.h"
#include "platform/userfontinstaller.h"

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <numeric>
#include <string>
#include <vector>

namespace typeglass::bench {

namespace {

void EveryInstalledFace(benchmark::State &state)
{
    // Built once outside the timed loop, so setting up the profile and the installer is not
    // charged to the listing.
    FontconfigProfile profile;
    const UserFontInstaller installer(profile);
    std::size_t faces = 0;
    std::size_t tags = 0;
    for (auto _ : state) {
        // The listing is made afresh in each pass and both totals are overwritten, not added up,
        // so the counters describe the last pass alone.
        const std::vector<ListedFace> listed = installer.EveryInstalledFace();
        faces = listed.size();
        // The initial value sets the type of the sum: a plain 0 would narrow it to int at each
        // step.
        tags = std::accumulate(listed.begin(), listed.end(), std::size_t(0),
                               [](std::size_t sum, const ListedFace &face) { return sum + face.languages.size(); });
    }
    state.counters["per_face"] = PerItem(double(faces));
    state.counters["faces"] = double(faces);
    // With no faces installed the quotient would be 0.0 / 0.0, a NaN; 200 faces with 5000 tags
    // between them give 25.
    state.counters["languages_per_face"] = faces ? double(tags) / double(faces) : 0.0;
}

// Fontconfig's list of every face's file and index alone: what any list of
// the installed faces costs at least.
void FcFontListFiles(benchmark::State &state)
{
    // Loads the default configuration before timing starts; the null configuration passed to
    // FcFontList below means this current one.
    FcInit();
    int faces = 0;
    for (auto _ : state) {
        // The query is built and destroyed inside the loop, so its cost counts as part of the
        // listing.
        FcPattern *pattern = FcPatternCreate();
        // Limits the list to outline faces; bitmap-only ones do not match.
        FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
        FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
        FcFontSet *set = FcFontList(nullptr, pattern, objects);
        faces = set ? set->nfont : 0;
        benchmark::DoNotOptimize(set);
        if (set)
            FcFontSetDestroy(set);
        // The pattern and the object set stay the caller's after FcFontList, so each pass must
        // release them along with the result.
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
    }
    state.counters["per_face"] = PerItem(double(faces));
}

void SupportsLanguageOfEveryFace(benchmark::State &state, const std::string &language)
{
    FontconfigProfile profile;
    // Listed once, untimed: the loop measures the language checks alone, over lists already in
    // memory.
    const std::vector<ListedFace> faces = UserFontInstaller(profile).EveryInstalledFace();
    std::size_t supporting = 0;
    for (auto _ : state) {
        // Reset in each pass, or the counter would grow with the number of iterations: 40
        // supporting faces over 3 passes must give 40, not 120.
        supporting = 0;
        for (const ListedFace &face : faces)
            supporting += SupportsLanguage(face.languages, language) ? 1 : 0;
        benchmark::DoNotOptimize(supporting);
    }
    state.counters["per_face"] = PerItem(double(faces.size()));
    state.counters["supporting"] = double(supporting);
}

void LanguagesOf(benchmark::State &state, const std::string &file)
{
    const WholeFile read = ReadWholeFile(file, LargestFontFileSize);
    // A font missing from this machine marks this one benchmark as failed and lets the others run.
    if (!read.Ok()) {
        state.SkipWithError((file + " cannot be read").c_str());
        return;
    }
    const FontconfigLanguages languages;
    for (auto _ : state)
        benchmark::DoNotOptimize(languages.LanguagesOf(read.bytes, 0));
    state.counters["per_face"] = PerItem(1);
    // One more call, after the loop and so untimed, gets the count.
    state.counters["languages"] = double(languages.LanguagesOf(read.bytes, 0).size());
}

void FreeTypeOpens(benchmark::State &state, const std::string &file)
{
    // FreeType does not copy a memory face's bytes, so this buffer has to outlive each face opened
    // below.
    const WholeFile read = ReadWholeFile(file, LargestFontFileSize);
    FT_Library library = nullptr;
    // The file is checked first: if it was not read, the library is never started, and the early
    // return has nothing to release.
    if (!read.Ok() || FT_Init_FreeType(&library) != 0) {
        state.SkipWithError((file + " cannot be read").c_str());
        return;
    }
    for (auto _ : state) {
        FT_Face face = nullptr;
        // Index 0 is the first face, also in a collection. A failed open leaves no face to
        // release.
        if (FT_New_Memory_Face(library, read.bytes.data(), FT_Long(read.bytes.size()), 0, &face) == 0)
            FT_Done_Face(face);
        benchmark::DoNotOptimize(face);
    }
    FT_Done_FreeType(library);
    state.counters["per_face"] = PerItem(1);
}

} // namespace

int Main(int argc, char **argv)
{
    std::vector<Comparison> comparisons;
    benchmark::RegisterBenchmark("EveryInstalledFace", EveryInstalledFace)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FcFontListFiles", FcFontListFiles)->Unit(benchmark::kMillisecond);
    // Comparisons name benchmarks by their registered names, so the strings must match exactly,
    // prefix included, as in "LanguagesOf/DejaVuSans".
    comparisons.push_back({"EveryInstalledFace", "FcFontListFiles"});
    for (const char *language : {"en", "zh-cn"})
        benchmark::RegisterBenchmark((std::string("SupportsLanguage/") + language).c_str(),
                                     SupportsLanguageOfEveryFace, language)
            ->Unit(benchmark::kMicrosecond);
    const std::vector<std::pair<std::string, std::string>> files = {
        {"DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"NotoSansCJK", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
    };
    for (const auto &[name, file] : files) {
        benchmark::RegisterBenchmark(("LanguagesOf/" + name).c_str(), LanguagesOf, file)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("FreeTypeOpens/" + name).c_str(), FreeTypeOpens, file)->Unit(benchmark::kMillisecond);
        comparisons.push_back({"LanguagesOf/" + name, "FreeTypeOpens/" + name});
    }
    // "per_face" is the counter that each benchmark above sets when it runs to its end; a new one
    // needs it too.
    return RunBenchmarks(argc, argv, "per_face", std::move(comparisons));
}

} // namespace typeglass::bench

int main(int argc, char **argv)
{
    return typeglass::bench::Main(argc, argv);
}
