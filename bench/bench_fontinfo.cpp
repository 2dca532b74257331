// Opening the font information window for the largest .ttf of Debian's
// fonts-noto-core (its colour emoji left out), beside reading that file from
// disk once: the file read, parsed and shown in the window, painted. And the
// specimen drawn again at a new size and a new feature setting, for DejaVu
// Sans and that Noto font, beside the main window's drawing of its sample.
// The window reads its font on another thread, so every figure is wall-clock
// time.
#include "ratioreporter.h"

#include "fontfiles/fontinfo.h"
#include "ui/characterspage.h"
#include "ui/fontfacts.h"
#include "ui/fontinfodialog.h"
#include "ui/specimenpage.h"
#include "ui/fontinfotext.h"
#include "ui/samplerenderer.h"

#include <QApplication>
#include <QListWidget>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace typeglass::bench {

namespace {

std::string LargestNotoFont()
{
    std::string largest;
    std::uintmax_t size = 0;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator("/usr/share/fonts/truetype/noto", error)) {
        // fonts-noto-color-emoji installs its bitmap font beside the outline fonts.
        if (entry.path().filename().string().starts_with("NotoColorEmoji"))
            continue;
        if (entry.path().extension() == ".ttf" && entry.file_size(error) > size) {
            size = entry.file_size(error);
            largest = entry.path().string();
        }
    }
    return largest;
}

// open, one read of the whole file into a buffer of its size, close.
void ReadOnce(benchmark::State &state, const std::string &path)
{
    const auto size = std::filesystem::file_size(path);
    std::vector<char> buffer(size);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
        ::close(fd);
        benchmark::ClobberMemory();
    }
    state.counters["per_item"] = PerItem(1);
}

const QString Sample = QStringLiteral("AaBbCcEeRrSs");
const std::string DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Waits for the window to show the font asked about, then for its paint.
void WaitUntilShown(FontInfoDialog &dialog)
{
    while (!dialog.Facts())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

// What the Info button does: the file read and parsed, the window shown and
// painted; the first time in a new window, later in the one made before.
void ShowInfo(FontInfoDialog *&dialog, const std::string &path)
{
    if (!dialog)
        dialog = new FontInfoDialog(nullptr);
    dialog->Show(path, 0, Sample, [](int) { return QStringLiteral("not installed"); });
    WaitUntilShown(*dialog);
}

void OpenInfoWindow(benchmark::State &state, const std::string &path)
{
    for (auto _ : state) {
        FontInfoDialog *dialog = nullptr;
        ShowInfo(dialog, path);
        delete dialog;
    }
    state.counters["per_item"] = PerItem(1);
}

// The window is still open from the font asked about before.
void UpdateInfoWindow(benchmark::State &state, const std::string &path)
{
    FontInfoDialog *dialog = nullptr;
    ShowInfo(dialog, path);
    for (auto _ : state)
        ShowInfo(dialog, path);
    delete dialog;
    state.counters["per_item"] = PerItem(1);
}

void ReopenInfoWindow(benchmark::State &state, const std::string &path)
{
    FontInfoDialog *dialog = nullptr;
    ShowInfo(dialog, path);
    for (auto _ : state) {
        dialog->hide();
        ShowInfo(dialog, path);
    }
    delete dialog;
    state.counters["per_item"] = PerItem(1);
}

// The parts of it, one by one.
void ReadFontFileOnly(benchmark::State &state, const std::string &path)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFontFile(path));
    state.counters["per_item"] = PerItem(1);
}

void ParseOnly(benchmark::State &state, const std::string &path)
{
    const QByteArray file = ReadFontFile(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFontInfo(std::span(reinterpret_cast<const std::uint8_t *>(file.constData()), std::size_t(file.size()))));
    state.counters["per_item"] = PerItem(1);
}

// What Copy All puts into words, now only when asked.
void TextOnly(benchmark::State &state, const std::string &path)
{
    const QByteArray file = ReadFontFile(path);
    const FontInfo info = ReadFontInfo(std::span(reinterpret_cast<const std::uint8_t *>(file.constData()), std::size_t(file.size())));
    for (auto _ : state)
        benchmark::DoNotOptimize(FontInfoText(info, QString::fromStdString(path), Sample));
    state.counters["per_item"] = PerItem(1);
}

// Everything the window reads off its thread: the file, its information,
// its scripts and the engine's face with its features and axes.
void FactsOnly(benchmark::State &state, const std::string &path)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFontFacts(path, 0));
    state.counters["per_item"] = PerItem(1);
}

// The window, shown and painted again with nothing changed: what any paint
// of it costs on this platform.
void RepaintOnly(benchmark::State &state, const std::string &path)
{
    FontInfoDialog *dialog = nullptr;
    ShowInfo(dialog, path);
    for (auto _ : state)
        dialog->repaint();
    delete dialog;
    state.counters["per_item"] = PerItem(1);
}

// A window shown on a tab, the font read before.
struct OnTab {
    OnTab(const std::string &path, const char *tab)
    {
        ShowInfo(dialog, path);
        auto *tabs = dialog->findChild<QTabWidget *>("infoTabs");
        tabs->setCurrentWidget(dialog->findChild<QWidget *>(tab));
        QCoreApplication::processEvents();
    }
    ~OnTab() { delete dialog; }
    FontInfoDialog *dialog = nullptr;
};

// The Characters page filled for a font and painted, every visible cell's
// glyph drawn anew.
void CharactersPage(benchmark::State &state, const std::string &path)
{
    OnTab shown(path, "charactersTab");
    auto *page = shown.dialog->findChild<typeglass::CharactersPage *>("characters");
    const std::shared_ptr<const FontFacts> facts = ReadFontFacts(path, 0);
    SampleFace &face = *facts->face;
    const CharacterGrid::GlyphDrawer drawer = [&face](char32_t c, QSize cell) { return RenderGlyphCell(face, c, cell.width()).image; };
    for (auto _ : state) {
        page->Show(MappedCharacters(facts->info), Sample, drawer, {});
        page->repaint();
    }
    state.counters["per_item"] = PerItem(1);
}

// The main window's drawing of its sample: the face loaded from the file,
// the sample text shaped and drawn.
void MainSample(benchmark::State &state, const std::string &path)
{
    const QRect sampleRect(0, 0, 420, 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderFaceSample(path, 0, Sample, sampleRect));
    state.counters["per_item"] = PerItem(1);
}

// The waterfall drawn again and painted after a feature is switched: the
// face's first feature, on and off in turn.
void SpecimenNewFeature(benchmark::State &state, const std::string &path)
{
    OnTab shown(path, "specimenTab");
    auto *page = shown.dialog->findChild<SpecimenPage *>("specimen");
    const auto *features = shown.dialog->findChild<QListWidget *>("featureList");
    if (features->count() == 0) {
        state.SkipWithError("the font has no layout features");
        return;
    }
    const QString tag = features->item(0)->data(Qt::UserRole).toString();
    bool on = features->item(0)->checkState() == Qt::Checked;
    for (auto _ : state) {
        on = !on;
        page->SetFeature(tag, on);
        QCoreApplication::processEvents();
    }
    state.counters["per_item"] = PerItem(1);
}

// One size added to the waterfall, drawn and painted; the others are kept.
void SpecimenNewSize(benchmark::State &state, const std::string &path)
{
    OnTab shown(path, "specimenTab");
    auto *page = shown.dialog->findChild<SpecimenPage *>("specimen");
    const std::vector<int> sizes = page->Sizes();
    int added = 0;
    for (auto _ : state) {
        std::vector<int> more = sizes;
        more.push_back(90 + added++ % 50);
        page->SetSizes(more);
        QCoreApplication::processEvents();
    }
    state.counters["per_item"] = PerItem(1);
}

} // namespace

int Main(int argc, char **argv)
{
    const std::string font = LargestNotoFont();
    if (font.empty())
        return 1;
    benchmark::RegisterBenchmark("ReadOnce", ReadOnce, font)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("OpenInfoWindow", OpenInfoWindow, font)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("ReopenInfoWindow", ReopenInfoWindow, font)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("UpdateInfoWindow", UpdateInfoWindow, font)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("Parts/ReadFontFile", ReadFontFileOnly, font)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("Parts/ReadFontInfo", ParseOnly, font)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("Parts/ReadFontFacts", FactsOnly, font)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("Parts/FontInfoText", TextOnly, font)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("Parts/Repaint", RepaintOnly, font)->Unit(benchmark::kMicrosecond)->UseRealTime();
    std::vector<Comparison> comparisons = {
        {"OpenInfoWindow", "ReadOnce"}, {"ReopenInfoWindow", "ReadOnce"}, {"UpdateInfoWindow", "ReadOnce"},
        {"Parts/ReadFontFile", "ReadOnce"}, {"Parts/ReadFontInfo", "ReadOnce"}, {"Parts/ReadFontFacts", "ReadOnce"},
        {"Parts/FontInfoText", "ReadOnce"}, {"Parts/Repaint", "ReadOnce"}};
    for (const auto &[name, path] : {std::pair{std::string("DejaVuSans"), DejaVuSans}, std::pair{std::string("Noto"), font}}) {
        benchmark::RegisterBenchmark(("MainSample/" + name).c_str(), MainSample, path)->Unit(benchmark::kMicrosecond)->UseRealTime();
        benchmark::RegisterBenchmark(("Specimen/NewFeature/" + name).c_str(), SpecimenNewFeature, path)->Unit(benchmark::kMicrosecond)->UseRealTime();
        benchmark::RegisterBenchmark(("Specimen/NewSize/" + name).c_str(), SpecimenNewSize, path)->Unit(benchmark::kMicrosecond)->UseRealTime();
        benchmark::RegisterBenchmark(("CharactersPage/" + name).c_str(), CharactersPage, path)->Unit(benchmark::kMicrosecond)->UseRealTime();
        comparisons.push_back({"Specimen/NewFeature/" + name, "MainSample/" + name});
        comparisons.push_back({"Specimen/NewSize/" + name, "MainSample/" + name});
        comparisons.push_back({"CharactersPage/" + name, "MainSample/" + name});
    }
    // The window reads its font on another thread: every figure is wall-clock time.
    std::printf("font: %s (%ju bytes)\n", font.c_str(), std::uintmax_t(std::filesystem::file_size(font)));
    return RunBenchmarks(argc, argv, "per_item", comparisons);
}

} // namespace typeglass::bench

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    return typeglass::bench::Main(argc, argv);
}
