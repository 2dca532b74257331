// Opening the font information window for the largest .ttf of Debian's
// fonts-noto-core (its colour emoji left out), beside reading that file from
// disk once: the file read, parsed and shown in the window, painted. And the
// specimen drawn again at a new size and a new feature setting, for DejaVu
// Sans and that Noto font, beside the main window's drawing of its sample;
// a search of the characters by name, for those and Noto Sans CJK.
// The window reads its font, and draws its lines and glyphs, on other
// threads, so every figure is wall-clock time, taken until what is timed is
// on the screen.
#include "ratioreporter.h"

#include "drawing/renderings.h"
#include "fontfiles/bytesource.h"
#include "fontfiles/fontinfo.h"
#include "platform/fontconfiglanguages.h"
#include "tests/drawing/drawnsample.h"
#include "ui/info/charactersearch.h"
#include "ui/info/characterspage.h"
#include "ui/info/faceinformation.h"
#include "ui/info/fontinfodialog.h"
#include "texts/fontinfotext.h"
#include "ui/info/specimenpage.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QListWidget>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <vector>

namespace typeglass::bench {

namespace {

// The information window judges languages by fontconfig, as the program does.
const FontLanguages &Languages()
{
    static const FontconfigLanguages languages;
    return languages;
}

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

// Runs the event loop until `done`, waking for each event rather than
// polling, so that no interval is added to the time measured; a worker's
// result arrives as an event.
template <typename Done>
void SpinUntil(Done &&done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Waits for the window to show the font asked about, then for its paint.
void WaitUntilShown(FontInfoDialog &dialog)
{
    SpinUntil([&] { return dialog.Facts() != nullptr; });
    QCoreApplication::processEvents();
}

// What the Info button does: the file read and parsed, the window shown and
// painted; the first time in a new window, later in the one made before.
void ShowInfo(FontInfoDialog *&dialog, const std::string &path)
{
    if (!dialog)
        dialog = new FontInfoDialog(nullptr, Languages());
    dialog->Show(path, 0, Sample, [](int) -> FontInfoDialog::NoteWork {
        return [] { return FontInfoDialog::InstalledWords{QStringLiteral("not installed")}; };
    });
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
        benchmark::DoNotOptimize(ReadWholeFile(path, LargestFontFileSize));
    state.counters["per_item"] = PerItem(1);
}

void ParseOnly(benchmark::State &state, const std::string &path)
{
    const WholeFile file = ReadWholeFile(path, LargestFontFileSize);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFontInfo(std::span(file.bytes)));
    state.counters["per_item"] = PerItem(1);
}

// What Copy All puts into words, now only when asked.
void TextOnly(benchmark::State &state, const std::string &path)
{
    const WholeFile file = ReadWholeFile(path, LargestFontFileSize);
    const FontInfo info = ReadFontInfo(std::span(file.bytes));
    for (auto _ : state)
        benchmark::DoNotOptimize(FontInfoText(info, QString::fromStdString(path), Sample));
    state.counters["per_item"] = PerItem(1);
}

// Everything the window reads off its thread: the file, its information,
// its scripts and the drawing layer's face with its features and axes.
void FactsOnly(benchmark::State &state, const std::string &path)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFaceInformation(path, 0, FaceAtHand{}, RenderingChoice{}));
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

// The cells of `grid` that hold a character and show in its viewport.
int CellsInView(const CharacterGrid &grid)
{
    const CharacterGridLayout &layout = grid.Layout();
    const QRect view = grid.viewport()->rect();
    int cells = 0;
    for (std::int64_t row = 0; row < layout.RowCount(); ++row) {
        for (int column = 0; column < layout.Columns(); ++column) {
            const auto character = layout.CharacterAt(row, column);
            if (!character)
                continue;
            const QRect cell = grid.CellRect(*character);
            if (cell.top() > view.bottom())
                return cells;
            cells += cell.intersects(view);
        }
    }
    return cells;
}

// Notes whether a widget was painted once `ready` held: a paint of what
// was ready by then.
class PaintedWhen final : public QObject {
public:
    PaintedWhen(QWidget &widget, std::function<bool()> ready) : m_ready(std::move(ready)) { widget.installEventFilter(this); }
    void Reset() { m_painted = false; }
    bool Painted() const { return m_painted; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_ready())
            m_painted = true;
        return false;
    }

private:
    std::function<bool()> m_ready;
    bool m_painted = false;
};

// The Characters page filled for a font and painted, every visible cell's
// glyph drawn anew: the grid draws the cells in view on a worker and paints
// them once they are drawn.
void CharactersPage(benchmark::State &state, const std::string &path)
{
    OnTab shown(path, "charactersTab");
    auto *page = shown.dialog->findChild<typeglass::CharactersPage *>("characters");
    auto *grid = shown.dialog->findChild<CharacterGrid *>("characterGrid");
    const std::shared_ptr<const FaceInformation> facts = ReadFaceInformation(path, 0, FaceAtHand{}, RenderingChoice{});
    if (!facts->face) {
        state.SkipWithError(qPrintable(facts->faceError));
        return;
    }
    std::shared_ptr<LoadedFace> face = facts->face;
    std::atomic<int> drawn = 0;
    const CharacterGrid::GlyphDrawer drawer = [face, &drawn](char32_t c, QSize cell, const DrawColours &colours, DrawBudget &budget) {
        QImage image = RenderGlyphCell(*face, c, cell.width(), colours, budget).image;
        ++drawn;
        return image;
    };
    int wanted = 0;
    // The grid paints the cells once their glyphs are handed over, after
    // the last is drawn.
    PaintedWhen paints(*grid->viewport(), [&] { return wanted > 0 && drawn.load() >= wanted; });
    for (auto _ : state) {
        drawn = 0;
        wanted = 0;
        paints.Reset();
        page->Show(MappedCharacters(facts->info), Sample, drawer, {});
        page->repaint();
        wanted = CellsInView(*grid);
        if (wanted == 0) {
            state.SkipWithError("no cell is in view");
            break;
        }
        SpinUntil([&] { return paints.Painted(); });
    }
    state.counters["per_item"] = PerItem(1);
}

// The main window's drawing of its sample: the face loaded from the file,
// the sample text shaped and drawn.
void MainSample(benchmark::State &state, const std::string &path)
{
    const QRect sampleRect(0, 0, 420, 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(test::DrawnSample(path, Sample, sampleRect));
    state.counters["per_item"] = PerItem(1);
}

// Until the specimen has drawn every line asked for, on its workers, and
// painted them.
void WaitUntilDrawn(const SpecimenPage &page)
{
    SpinUntil([&] { return !page.Drawing(); });
    QCoreApplication::processEvents();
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
        WaitUntilDrawn(*page);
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
        WaitUntilDrawn(*page);
    }
    state.counters["per_item"] = PerItem(1);
}

// A search of the Characters page, as its worker runs it: the name of
// every character the face maps read and matched against the words typed.
void CharacterSearch(benchmark::State &state, const std::string &path)
{
    const std::shared_ptr<const FaceInformation> facts = ReadFaceInformation(path, 0, FaceAtHand{}, RenderingChoice{});
    const CharacterQuery query = ReadCharacterQuery(QStringLiteral("arrow left"));
    for (auto _ : state)
        benchmark::DoNotOptimize(FindCharacters(MappedCharacters(facts->info), query));
    state.counters["per_item"] = PerItem(1);
    state.counters["characters"] = double(MappedCharacters(facts->info).Count());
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
    benchmark::RegisterBenchmark("Parts/ReadFaceInformation", FactsOnly, font)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("Parts/FontInfoText", TextOnly, font)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("Parts/Repaint", RepaintOnly, font)->Unit(benchmark::kMicrosecond)->UseRealTime();
    std::vector<Comparison> comparisons = {
        {"OpenInfoWindow", "ReadOnce"}, {"ReopenInfoWindow", "ReadOnce"}, {"UpdateInfoWindow", "ReadOnce"},
        {"Parts/ReadFontFile", "ReadOnce"}, {"Parts/ReadFontInfo", "ReadOnce"}, {"Parts/ReadFaceInformation", "ReadOnce"},
        {"Parts/FontInfoText", "ReadOnce"}, {"Parts/Repaint", "ReadOnce"}};
    const std::string cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    for (const auto &[name, path] : {std::pair{std::string("DejaVuSans"), DejaVuSans}, std::pair{std::string("Noto"), font},
                                     std::pair{std::string("NotoSansCJK"), cjk}}) {
        benchmark::RegisterBenchmark(("CharacterSearch/" + name).c_str(), CharacterSearch, path)->Unit(benchmark::kMicrosecond)->UseRealTime();
        comparisons.push_back({"CharacterSearch/" + name, "ReadOnce"});
    }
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
    // What the information window remembers stays out of the user's configuration.
    const QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    QApplication app(argc, argv);
    return typeglass::bench::Main(argc, argv);
}
