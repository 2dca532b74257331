// The cost of a selection in the font list: from the user's choice of a font
// to its sample's pixels being ready (name read, installed lookup and the
// installed files compared with the selected one, the file's own face drawn),
// for a font installed (looked up through fontconfig) and one that is not;
// then the same with the window's repainting of what the selection changed;
// beside them the floor, FreeType loading the same file and rendering the
// same text at the same size; and repaints of the window beside a selection.
// Beside them, what the first selection of an identical copy of an installed
// font adds (both files compared; later selections keep the answer). A repaint
// shows the sample the selection drew and reads no file: each
// repaint iteration checks that the sample is the one from before, and the
// opens of the font file (counted by the kernel, whoever opens it) are
// reported per iteration. The window reads and draws its sample on a worker,
// so a selection is timed until the window says it has shown it, the event
// loop running meanwhile; each selection iteration checks that a new sample
// is there by then.
#include "ratioreporter.h"
#include "shownwindow.h"
#include "temporarydirectory.h"

#include "drawing/renderings.h"
#include "fontfiles/filerelation.h"
#include "platform/fontconfigprofile.h"
#include "platform/memoryprofile.h"
#include "tests/support/opencounter.h"
#include "tests/drawing/drawnsample.h"
#include "ui/main/sampleview.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace typeglass::bench {

namespace {

constexpr const char *DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char *NotoFolder = "/usr/share/fonts/truetype/noto";
// Another font, with another name, for the line the user comes from.
constexpr const char *OtherFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// The folder's lines, as the font list sorts them.
constexpr const char *OtherFile = "other.ttf";
constexpr const char *SampleFile = "sample.ttf";
constexpr int OtherRow = 0;
constexpr int SampleRow = 1;
// The window's sample lies this many pixels inside its frame on every side.
constexpr int SampleInset = 2;

struct Font {
    std::string label;  // the benchmark's name for it
    std::string system; // the installed file
    std::string folder; // a folder holding a copy of it and of OtherFont
};

enum class Lookup { Installed, NotInstalled };

const char *NameOf(Lookup lookup)
{
    return lookup == Lookup::Installed ? "Installed" : "NotInstalled";
}

// Whether FreeType finds outlines in the file, which the floor can draw at
// any size; a face of bitmaps alone (colour emoji) has none.
bool HasOutlines(const std::string &path)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    const bool scalable = FT_New_Face(library, path.c_str(), 0, &face) == 0 && FT_IS_SCALABLE(face);
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return scalable;
}

// The largest file ending in ".ttf" in `folder` that has outlines.
std::string LargestTrueTypeFile(const std::string &folder)
{
    std::string largest;
    std::uintmax_t largestSize = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".ttf" && entry.file_size() > largestSize
            && HasOutlines(entry.path().string())) {
            largest = entry.path().string();
            largestSize = entry.file_size();
        }
    }
    if (largest.empty())
        throw std::runtime_error("no .ttf file in " + folder);
    return largest;
}

// A copy of the font beside a copy of another, so that the user can move to
// it from another line, whose name differs.
Font MakeFontFolder(const std::string &parent, std::string label, const std::string &system)
{
    const std::filesystem::path folder = std::filesystem::path(parent) / label;
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(system, folder / SampleFile);
    std::filesystem::copy_file(OtherFont, folder / OtherFile);
    return {std::move(label), system, folder.string()};
}

// The installed-font profile of each case: fontconfig's, where the fonts of
// /usr/share/fonts are installed, or an empty one.
Profile &ProfileFor(Lookup lookup)
{
    static FontconfigProfile installed;
    static MemoryProfile none;
    if (lookup == Lookup::Installed)
        return installed;
    return none;
}

// The window over the font's folder, with the font's line selected by the
// user once, so the profile and Qt have made what they keep between selections.
struct SampleDesk {
    SampleDesk(const Font &font, Lookup lookup)
        : shown(font.folder, ProfileFor(lookup)), fontList(shown.Find<QListWidget>("fontList")),
          sample(shown.Find<SampleView>("sample")), installed(shown.Find<QCheckBox>("installed"))
    {
        if (fontList->count() != 2 || fontList->item(SampleRow)->text() != SampleFile)
            throw std::runtime_error("the font list does not show the folder's two fonts");
        SelectOther();
        fontList->setCurrentRow(SampleRow);
        shown.WaitForSelection();
        QCoreApplication::processEvents();
    }

    // The user goes to the other font's line, and the window shows it.
    void SelectOther()
    {
        fontList->setCurrentRow(OtherRow);
        shown.WaitForSelection();
        QCoreApplication::processEvents();
    }

    // The sample the window should show for the font's line: the file's own.
    QImage Expected(const Font &font) const
    {
        const std::string face = font.folder + "/" + SampleFile;
        const QRect rect = sample->rect().adjusted(SampleInset, SampleInset, -SampleInset, -SampleInset);
        return test::DrawnSample(face, shown.Find<QLineEdit>("sampleText")->text(), rect).image;
    }

    ShownWindow shown;
    QListWidget *fontList;
    SampleView *sample;
    QCheckBox *installed;
};

// After the timed call: a sample drawn by it, not one left from before.
bool DrewNewSample(const SampleView &sample, qint64 before)
{
    return !sample.Image().isNull() && sample.Image().cacheKey() != before;
}

// Whether the window's state after the runs is what the case means.
void CheckOutcome(benchmark::State &state, const SampleDesk &desk, const Font &font, Lookup lookup)
{
    if (desk.installed->isChecked() != (lookup == Lookup::Installed))
        state.SkipWithError("the installed state shown is not the profile's");
    else if (desk.sample->Image() != desk.Expected(font))
        state.SkipWithError("the sample is not the font's own drawing");
}

// The user moves the selection from the other font's line to the font's; the
// list tells the window as it does for a click or an arrow key, and the time
// runs until the window shows the selection. With `andPaint`, it runs on
// until the window has repainted what changed.
void Select(benchmark::State &state, const Font &font, Lookup lookup, bool andPaint)
{
    try {
        SampleDesk desk(font, lookup);
        for (auto _ : state) {
            desk.SelectOther();
            const qint64 before = desk.sample->Image().cacheKey();
            TimeIteration(state, [&] {
                desk.fontList->setCurrentRow(SampleRow);
                desk.shown.WaitForSelection();
                if (andPaint)
                    QCoreApplication::processEvents();
            });
            if (!DrewNewSample(*desk.sample, before)) {
                state.SkipWithError("the selection was shown before its sample was drawn");
                break;
            }
            QCoreApplication::processEvents();
        }
        CheckOutcome(state, desk, font, lookup);
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
    state.counters["per_sample"] = PerItem(1);
}

// After a timed repaint: still the sample the selection drew.
bool KeptTheSample(const SampleView &sample, qint64 before)
{
    return !sample.Image().isNull() && sample.Image().cacheKey() == before;
}

// Times `paint` over and over on a window showing the font, checking that it
// keeps the selection's sample, and counts the opens of the font file.
template <typename Paint>
void TimePaints(benchmark::State &state, const Font &font, Lookup lookup, Paint &&paint)
{
    test::OpenCounter opens(font.folder + "/" + SampleFile);
    int opened = 0;
    try {
        SampleDesk desk(font, lookup);
        if (!opens.Watching())
            throw std::runtime_error("the font file's opens cannot be counted");
        opens.OpensSinceLastAsked();
        const qint64 before = desk.sample->Image().cacheKey();
        for (auto _ : state) {
            TimeIteration(state, [&] { paint(desk); });
            if (!KeptTheSample(*desk.sample, before)) {
                state.SkipWithError("the repaint changed the sample");
                break;
            }
            QCoreApplication::processEvents();
        }
        opened = opens.OpensSinceLastAsked();
        CheckOutcome(state, desk, font, lookup);
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
    state.counters["per_sample"] = PerItem(1);
    state.counters["opens"] = benchmark::Counter(double(opened), benchmark::Counter::kAvgIterations);
}

// The whole window repainted at once, its controls and the sample.
void Repaint(benchmark::State &state, const Font &font, Lookup lookup)
{
    TimePaints(state, font, lookup, [](SampleDesk &desk) { desk.shown.Window().repaint(); });
}

// The window's own response to a paint message alone, without the painting
// of its controls that a repaint brings.
void PaintEvent(benchmark::State &state, const Font &font, Lookup lookup)
{
    TimePaints(state, font, lookup, [](SampleDesk &desk) {
        TFontWindow &window = desk.shown.Window();
        QPaintEvent event(window.rect());
        QCoreApplication::sendEvent(&window, &event);
    });
}

// The sample text box alone repainted, as when its cursor blinks.
void RepaintSampleText(benchmark::State &state, const Font &font, Lookup lookup)
{
    TimePaints(state, font, lookup, [](SampleDesk &desk) { desk.shown.Find<QLineEdit>("sampleText")->repaint(); });
}

// The sample frame alone repainted, as when the pointer passes over it or a
// window that covered it goes.
void RepaintSample(benchmark::State &state, const Font &font, Lookup lookup)
{
    TimePaints(state, font, lookup, [](SampleDesk &desk) { desk.sample->repaint(); });
}

// What the first selection of an identical copy of an installed font adds to
// a selection: both files read and compared, with nothing kept from before.
void CompareWithInstalled(benchmark::State &state, const Font &font)
{
    const std::string copy = font.folder + "/" + SampleFile;
    for (auto _ : state) {
        FileRelations relations;
        FileRelation relation = FileRelation::OtherFile;
        TimeIteration(state, [&] { relation = relations.Between(copy, font.system); });
        if (relation != FileRelation::IdenticalCopy) {
            state.SkipWithError("the copy was not found identical");
            break;
        }
    }
    state.counters["per_sample"] = PerItem(1);
}

// An 8-bit coverage image the size of the window's sample.
struct Coverage {
    int width;
    int height;
    std::vector<unsigned char> pixels;

    void Clear() { std::fill(pixels.begin(), pixels.end(), 0); }

    // Lays `bitmap` on with its top left corner at (left, top), cut at the edges.
    void Draw(const FT_Bitmap &bitmap, int left, int top)
    {
        for (int row = std::max(0, -top); row < int(bitmap.rows) && top + row < height; ++row) {
            const unsigned char *source = bitmap.buffer + row * bitmap.pitch;
            unsigned char *target = pixels.data() + std::size_t(top + row) * std::size_t(width);
            for (int column = std::max(0, -left); column < int(bitmap.width) && left + column < width; ++column)
                target[left + column] = std::max(target[left + column], source[column]);
        }
    }
};

// The least any program does to show the text in the file's face: FreeType
// opens the file, sets the size that makes the Windows ascent plus descent
// 50 pixels, renders the text a character at a time and closes the face.
// `shaped`: the text shaped by HarfBuzz first, as a program that shapes it
// must, and its glyphs rendered at the positions shaping gave.
bool RenderWithFreeType(FT_Library library, const std::string &path, const std::u32string &text, Coverage &image,
                        bool shaped = false)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        return false;
    const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const int cell = os2 ? os2->usWinAscent + os2->usWinDescent : 0;
    bool drawn = cell > 0;
    if (drawn) {
        const double pixelSize = double(SampleCellHeight) * face->units_per_EM / cell;
        drawn = FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixelSize * 64)), 72, 72) == 0;
        image.Clear();
        // Where the window puts the first character cell, in the sample's pixels.
        double pen = SampleOriginX - SampleInset;
        const int baseline = SampleOriginY - SampleInset + int(std::lround(pixelSize * os2->usWinAscent / face->units_per_EM));
        if (shaped && drawn) {
            hb_font_t *font = hb_ft_font_create_referenced(face);
            hb_buffer_t *buffer = hb_buffer_create();
            hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t *>(text.data()), int(text.size()), 0, int(text.size()));
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(font, buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
            const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, &count);
            for (unsigned i = 0; i < count && drawn; ++i) {
                drawn = FT_Load_Glyph(face, infos[i].codepoint, FT_LOAD_DEFAULT) == 0
                    && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0;
                const FT_GlyphSlot glyph = face->glyph;
                if (drawn)
                    image.Draw(glyph->bitmap, int(std::lround(pen + positions[i].x_offset / 64.0)) + glyph->bitmap_left,
                               baseline - glyph->bitmap_top - int(std::lround(positions[i].y_offset / 64.0)));
                pen += positions[i].x_advance / 64.0;
            }
            hb_buffer_destroy(buffer);
            hb_font_destroy(font);
        }
        for (const char32_t character : shaped ? std::u32string() : text) {
            if (!drawn || FT_Load_Char(face, FT_ULong(character), FT_LOAD_DEFAULT) != 0
                || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
                drawn = false;
                break;
            }
            const FT_GlyphSlot glyph = face->glyph;
            image.Draw(glyph->bitmap, int(std::lround(pen)) + glyph->bitmap_left, baseline - glyph->bitmap_top);
            pen += glyph->advance.x / 64.0;
        }
    }
    FT_Done_Face(face);
    return drawn;
}

void Floor(benchmark::State &state, const Font &font, bool shaped)
{
    // The sample's size and text, from a window like the others'.
    QSize size;
    std::u32string text;
    try {
        ShownWindow shown(font.folder, ProfileFor(Lookup::NotInstalled));
        size = shown.Find<SampleView>("sample")->rect().adjusted(SampleInset, SampleInset, -SampleInset, -SampleInset).size();
        text = shown.Find<QLineEdit>("sampleText")->text().toStdU32String();
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
        return;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        state.SkipWithError("FreeType did not start");
        return;
    }
    Coverage image{size.width(), size.height(),
                   std::vector<unsigned char>(std::size_t(size.width()) * std::size_t(size.height()))};
    for (auto _ : state) {
        bool drawn = false;
        TimeIteration(state, [&] { drawn = RenderWithFreeType(library, font.system, text, image, shaped); });
        benchmark::DoNotOptimize(image.pixels.data());
        if (!drawn) {
            state.SkipWithError("FreeType could not draw the text");
            break;
        }
    }
    if (std::none_of(image.pixels.begin(), image.pixels.end(), [](unsigned char value) { return value != 0; }))
        state.SkipWithError("FreeType drew nothing");
    FT_Done_FreeType(library);
    state.counters["per_sample"] = PerItem(1);
}

// The drawing layer alone, from the file: the face loaded from one read of
// it and the sample drawn, what a selection costs beyond the window's own
// work.
void Engine(benchmark::State &state, const std::string &path)
{
    QRect rect;
    QString text;
    try {
        ShownWindow shown(std::filesystem::path(path).parent_path().string(), ProfileFor(Lookup::NotInstalled));
        rect = shown.Find<SampleView>("sample")->rect().adjusted(SampleInset, SampleInset, -SampleInset, -SampleInset);
        text = shown.Find<QLineEdit>("sampleText")->text();
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
        return;
    }
    for (auto _ : state) {
        SampleRendering rendering;
        TimeIteration(state, [&] { rendering = test::DrawnSample(path, text, rect); });
        if (rendering.image.isNull()) {
            state.SkipWithError(qPrintable(rendering.error));
            break;
        }
    }
    state.counters["per_sample"] = PerItem(1);
}

// The specimen's waterfall: the sample text in a face loaded once, at the
// sixteen sizes from 8 to 68 pixels, redrawn as after a change of a feature.
void Waterfall(benchmark::State &state, const std::string &path)
{
    const FaceLoad loaded = LoadedFace::FromFile(path, 0, RenderingChoice{});
    if (!loaded.face) {
        state.SkipWithError(qPrintable(loaded.error));
        return;
    }
    const QList<FeatureSetting> features = {{QStringLiteral("kern"), 1}};
    for (auto _ : state) {
        bool drawn = true;
        TimeIteration(state, [&] {
            for (int size = 8; size <= 68; size += 4) {
                DrawBudget budget;
                drawn = !RenderLine(*loaded.face, QStringLiteral("AaBbCcEeRrSs"), size, features, {}, {800}, budget).image.isNull()
                        && drawn;
            }
        });
        if (!drawn) {
            state.SkipWithError("a line of the waterfall was not drawn");
            break;
        }
    }
    state.counters["per_sample"] = PerItem(1);
}

// A screen of the character grid: 200 cells of 48 pixels, from U+0021 on.
void GlyphCells(benchmark::State &state, const std::string &path)
{
    const FaceLoad loaded = LoadedFace::FromFile(path, 0, RenderingChoice{});
    if (!loaded.face) {
        state.SkipWithError(qPrintable(loaded.error));
        return;
    }
    for (auto _ : state) {
        TimeIteration(state, [&] {
            for (char32_t character = 0x21; character < 0x21 + 200; ++character) {
                DrawBudget budget;
                benchmark::DoNotOptimize(RenderGlyphCell(*loaded.face, character, 48, {}, budget).image.constBits());
            }
        });
    }
    state.counters["per_sample"] = PerItem(1);
}

} // namespace

int Main(int argc, char **argv)
{
    const OffscreenApplication application(argv[0]);
    const TemporaryDirectory directory;
    // Registered benchmarks keep pointers to their arguments: the fonts live
    // until the run is over.
    const std::vector<Font> fonts = {
        MakeFontFolder(directory.Path(), "DejaVuSans", DejaVuSans),
        MakeFontFolder(directory.Path(), "NotoLargest", LargestTrueTypeFile(NotoFolder)),
    };
    std::vector<Comparison> comparisons;
    for (const Font &font : fonts) {
        std::printf("%s: %s\n", font.label.c_str(), font.system.c_str());
        const std::string floor = "Floor/" + font.label;
        benchmark::RegisterBenchmark(floor.c_str(), Floor, font, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
        const std::string shapedFloor = "ShapedFloor/" + font.label;
        benchmark::RegisterBenchmark(shapedFloor.c_str(), Floor, font, true)->UseManualTime()->Unit(benchmark::kMicrosecond);
        const std::string compare = "CompareWithInstalled/" + font.label;
        benchmark::RegisterBenchmark(compare.c_str(), CompareWithInstalled, font)
            ->UseManualTime()->Unit(benchmark::kMicrosecond);
        comparisons.push_back({compare, "Select/" + font.label + "/Installed"});
        const std::string engine = "Engine/" + font.label;
        benchmark::RegisterBenchmark(engine.c_str(), Engine, font.folder + "/" + SampleFile)
            ->UseManualTime()->Unit(benchmark::kMicrosecond);
        comparisons.push_back({engine, floor});
        const std::string waterfall = "Waterfall/" + font.label;
        benchmark::RegisterBenchmark(waterfall.c_str(), Waterfall, font.system)->UseManualTime()->Unit(benchmark::kMicrosecond);
        comparisons.push_back({waterfall, engine});
        const std::string cells = "GlyphCells/" + font.label;
        benchmark::RegisterBenchmark(cells.c_str(), GlyphCells, font.system)->UseManualTime()->Unit(benchmark::kMicrosecond);
        comparisons.push_back({cells, engine});
        for (const Lookup lookup : {Lookup::Installed, Lookup::NotInstalled}) {
            const std::string suffix = "/" + font.label + "/" + NameOf(lookup);
            benchmark::RegisterBenchmark(("Select" + suffix).c_str(), Select, font, lookup, false)
                ->UseManualTime()->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("SelectAndPaint" + suffix).c_str(), Select, font, lookup, true)
                ->UseManualTime()->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("Repaint" + suffix).c_str(), Repaint, font, lookup)
                ->UseManualTime()->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("PaintEvent" + suffix).c_str(), PaintEvent, font, lookup)
                ->UseManualTime()->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("RepaintSample" + suffix).c_str(), RepaintSample, font, lookup)
                ->UseManualTime()->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("RepaintSampleText" + suffix).c_str(), RepaintSampleText, font, lookup)
                ->UseManualTime()->Unit(benchmark::kMicrosecond);
            comparisons.push_back({"Select" + suffix, floor});
            comparisons.push_back({"Select" + suffix, shapedFloor});
            comparisons.push_back({"SelectAndPaint" + suffix, floor});
            comparisons.push_back({"Repaint" + suffix, "Select" + suffix});
            comparisons.push_back({"PaintEvent" + suffix, "Select" + suffix});
            comparisons.push_back({"RepaintSample" + suffix, "Select" + suffix});
            comparisons.push_back({"RepaintSampleText" + suffix, "Select" + suffix});
            comparisons.push_back({"Repaint" + suffix, "SelectAndPaint" + suffix});
        }
    }
    return RunBenchmarks(argc, argv, "per_sample", std::move(comparisons));
}

} // namespace typeglass::bench

int main(int argc, char **argv)
{
    return typeglass::bench::Main(argc, argv);
}
