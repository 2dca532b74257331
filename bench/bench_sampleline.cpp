// A row of the sheet drawn with the sample text, beside the same row drawn
// with the line ChooseSampleLine gives (its choice included), for DejaVu
// Sans (which keeps the sample text) and Noto Kufi Arabic (which maps none
// of it and is drawn with Arabic letters), per row:
//
//   Row/Plain, Row/Chosen    the face loaded from the file, its line at 32
//                            pixels, 896 wide, as the sheet draws a row
//   Line/Plain, Line/Chosen  the line alone, from a face loaded once
//   Choose                   the choice alone, from the file's bytes in
//                            memory (its character map and name ID 19 read)
//   ChooseFromFacts          the choice alone from the face's facts, read
//                            once, as the sheet holds them
//
// and for Inter (variable), a row drawn with one feature on (ss01) and one
// axis value (wght 700) beside the plain row:
//
//   Row/Styled, Line/Styled  as Row/Plain and Line/Plain, with them
//
// The exemplar letters are looked up once, before the runs, as a sheet
// looks them up once per script.
#include "ratioreporter.h"

#include "drawing/renderings.h"
#include "texts/sampleline.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace typeglass::bench {

namespace {

const QString SampleText = QStringLiteral("AaBbCcEeRrSs");
constexpr double RowPixels = 32;
constexpr int RowWidth = 896;

// What a styled row is drawn with: a stylistic set and a weight.
const QList<FeatureSetting> StyledFeatures = {{QStringLiteral("ss01"), 1}};
const QList<AxisSetting> StyledAxes = {{QStringLiteral("wght"), 700}};

bool DrawRow(const LoadedFace &face, const QString &text, bool styled = false)
{
    DrawBudget budget;
    return !RenderLine(face, text, RowPixels, styled ? StyledFeatures : QList<FeatureSetting>(), styled ? StyledAxes : QList<AxisSetting>(),
                       {RowWidth, false, {}, true}, budget)
                .image.isNull();
}

QString LineFor(const FontBytes &file, bool chosen)
{
    return chosen ? ChooseSampleLine(file, 0, SampleText).text : SampleText;
}

void Row(benchmark::State &state, const std::string &font, bool chosen)
{
    for (auto _ : state) {
        const FaceLoad load = LoadedFace::FromFile(font, 0, RenderingChoice{});
        if (!load.face || !DrawRow(*load.face, LineFor(*load.file, chosen))) {
            state.SkipWithError("the row was not drawn");
            break;
        }
    }
    state.counters["per_row"] = PerItem(1);
}

void Line(benchmark::State &state, const std::string &font, bool chosen)
{
    const FaceLoad load = LoadedFace::FromFile(font, 0, RenderingChoice{});
    if (!load.face) {
        state.SkipWithError("the face was not loaded");
        return;
    }
    for (auto _ : state) {
        if (!DrawRow(*load.face, LineFor(*load.file, chosen))) {
            state.SkipWithError("the line was not drawn");
            break;
        }
    }
    state.counters["per_row"] = PerItem(1);
}

// The row and the line alone, plain or styled, of the sample text.
void StyledRow(benchmark::State &state, const std::string &font, bool styled)
{
    for (auto _ : state) {
        const FaceLoad load = LoadedFace::FromFile(font, 0, RenderingChoice{});
        if (!load.face || !DrawRow(*load.face, SampleText, styled)) {
            state.SkipWithError("the row was not drawn");
            break;
        }
    }
    state.counters["per_row"] = PerItem(1);
}

void StyledLine(benchmark::State &state, const std::string &font, bool styled)
{
    const FaceLoad load = LoadedFace::FromFile(font, 0, RenderingChoice{});
    if (!load.face) {
        state.SkipWithError("the face was not loaded");
        return;
    }
    for (auto _ : state) {
        if (!DrawRow(*load.face, SampleText, styled)) {
            state.SkipWithError("the line was not drawn");
            break;
        }
    }
    state.counters["per_row"] = PerItem(1);
}

void Choose(benchmark::State &state, const std::string &font)
{
    const FaceLoad load = LoadedFace::FromFile(font, 0, RenderingChoice{});
    if (!load.face) {
        state.SkipWithError("the face was not loaded");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ChooseSampleLine(*load.file, 0, SampleText));
    state.counters["per_row"] = PerItem(1);
}

void ChooseFromFacts(benchmark::State &state, const std::string &font)
{
    const std::uint32_t face = 0;
    const FileSummary facts = FaceSummaryReader().Read(font, {&face, 1});
    if (facts.faces.empty() || facts.faces.front().problem != SummaryProblem::None) {
        state.SkipWithError("the face's facts were not read");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ChooseSampleLine(facts.faces.front(), SampleText));
    state.counters["per_row"] = PerItem(1);
}

} // namespace

int Main(int argc, char **argv)
{
    const std::pair<std::string, std::string> fonts[] = {
        {"DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"NotoKufiArabic", "/usr/share/fonts/truetype/noto/NotoKufiArabic-Regular.ttf"}};
    std::vector<Comparison> comparisons;
    for (const auto &[label, font] : fonts) {
        if (!std::filesystem::exists(font))
            continue;
        // The exemplars of its script, looked up as the first row of a sheet does.
        const FaceLoad load = LoadedFace::FromFile(font, 0, RenderingChoice{});
        if (load.face)
            ChooseSampleLine(*load.file, 0, SampleText);
        for (const char *kind : {"Row", "Line"}) {
            const auto run = std::string(kind) == "Row" ? Row : Line;
            const std::string plain = std::string(kind) + "/Plain/" + label;
            const std::string chosen = std::string(kind) + "/Chosen/" + label;
            benchmark::RegisterBenchmark(plain.c_str(), run, font, false)->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(chosen.c_str(), run, font, true)->Unit(benchmark::kMicrosecond);
            comparisons.push_back({chosen, plain});
        }
        benchmark::RegisterBenchmark(("Choose/" + label).c_str(), Choose, font)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ChooseFromFacts/" + label).c_str(), ChooseFromFacts, font)->Unit(benchmark::kMicrosecond);
        comparisons.push_back({"Choose/" + label, "Row/Plain/" + label});
        comparisons.push_back({"ChooseFromFacts/" + label, "Row/Plain/" + label});
    }
    const std::string inter = "/usr/share/fonts/truetype/inter-vf/Inter.var.ttf";
    if (std::filesystem::exists(inter)) {
        for (const char *kind : {"Row", "Line"}) {
            const auto run = std::string(kind) == "Row" ? StyledRow : StyledLine;
            const std::string plain = std::string(kind) + "/Plain/Inter";
            const std::string styled = std::string(kind) + "/Styled/Inter";
            benchmark::RegisterBenchmark(plain.c_str(), run, inter, false)->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(styled.c_str(), run, inter, true)->Unit(benchmark::kMicrosecond);
            comparisons.push_back({styled, plain});
        }
    }
    return RunBenchmarks(argc, argv, "per_row", std::move(comparisons));
}

} // namespace typeglass::bench

int main(int argc, char **argv)
{
    return typeglass::bench::Main(argc, argv);
}
