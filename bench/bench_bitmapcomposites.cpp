// The composite walk a glyph painter makes before each bitmap glyph it hands
// to FreeType, beside FreeType's own load of that glyph and beside both
// together: every glyph of Noto Color Emoji's strike (CBDT), from memory.
#include "ratioreporter.h"

#include "fontfiles/bitmapcomposites.h"
#include "fontfiles/bytesource.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <benchmark/benchmark.h>

#include <string>

namespace typeglass::bench {

namespace {

constexpr const char *NotoColorEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Holds the font for all the benchmarks. FreeType reads the face straight from `file.bytes`
// without copying, so the bytes must stay in place until the face is done.
struct EmojiFace {
    WholeFile file = ReadWholeFile(NotoColorEmoji, LargestFontFileSize);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    EmbeddedBitmaps bitmaps;

    EmojiFace()
    {
        // Stops at the first step that fails and leaves `bitmaps` empty. A failed FT_Select_Size
        // still leaves `face` set, which is why Glyphs tests both.
        if (!file.Ok() || FT_Init_FreeType(&library) != 0
            || FT_New_Memory_Face(library, file.bytes.data(), FT_Long(file.bytes.size()), 0, &face) != 0
            || FT_Select_Size(face, 0) != 0)
            return;
        bitmaps = FindEmbeddedBitmaps(ByteReader(file.bytes), 0);
    }
    ~EmojiFace()
    {
        // The face goes before the library, which would otherwise free it first. Either may be
        // null after an early return.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

// One iteration covers the whole range of glyphs; `walk` and `load` choose the work done for each,
// the walk coming first when both are set.
void Glyphs(benchmark::State &state, EmojiFace &emoji, bool walk, bool load)
{
    if (!emoji.face || emoji.bitmaps.Empty()) {
        state.SkipWithError("Noto Color Emoji is not installed");
        return;
    }
    const std::size_t strike = *EmbeddedStrikeOfSize(emoji.bitmaps.locations, 0);
    // The cap keeps the count within 16 bits: 65536 glyphs would otherwise turn into 0 and the
    // loop would do nothing.
    const auto glyphs = std::uint16_t(std::min<FT_Long>(emoji.face->num_glyphs, 0xFFFF));
    for (auto _ : state) {
        for (std::uint16_t glyph = 0; glyph < glyphs; ++glyph) {
            if (walk)
                benchmark::DoNotOptimize(WalkBitmapComposite(emoji.bitmaps, strike, glyph));
            if (load)
                benchmark::DoNotOptimize(FT_Load_Glyph(emoji.face, glyph, FT_LOAD_COLOR));
        }
    }
    state.counters["per_glyph"] = PerItem(glyphs);
}

int Main(int argc, char **argv)
{
    // Must outlive RunBenchmarks, as the benchmarks hold it by reference; a copy would release the
    // same FreeType handles twice.
    EmojiFace emoji;
    benchmark::RegisterBenchmark("Walk/NotoColorEmoji", Glyphs, std::ref(emoji), true, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Load/NotoColorEmoji", Glyphs, std::ref(emoji), false, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WalkAndLoad/NotoColorEmoji", Glyphs, std::ref(emoji), true, true)
        ->Unit(benchmark::kMillisecond);
    // The pairs repeat the names registered above, so a renamed benchmark has to be changed here
    // too.
    return RunBenchmarks(argc, argv, "per_glyph",
                         {{"Walk/NotoColorEmoji", "Load/NotoColorEmoji"},
                          {"WalkAndLoad/NotoColorEmoji", "Load/NotoColorEmoji"}});
}

} // namespace

} // namespace typeglass::bench

int main(int argc, char **argv)
{
    return typeglass::bench::Main(argc, argv);
}
