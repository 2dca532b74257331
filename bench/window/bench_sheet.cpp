// The sheet of every font of a folder, over a folder of 16,380 faces of real
// fonts (links to every font file under /usr/share/fonts, made again under
// other names until the catalogue is full), the page cache warm, on Qt's
// offscreen platform, with fontconfig's profile of the installed fonts:
//
//   FirstScreen  from opening the sheet to every row in view drawn, or
//                said why not, over folders of 32 faces (a bare start: more
//                than a screen of rows), 1,000, 4,000 and 16,380 faces, each
//                made as the full one is and shown by a main window of its
//                own; how much more each takes than the bare start, per
//                face more
//   Keystroke    one key typed in the search field (or a backspace), every
//                fact read, until the list has repainted
//   Reading      from opening the sheet to every fact read and the
//                duplicates found, beside TypeglassList, the typeglass-list
//                process over the same folder, per face
//   Languages    from opening the sheet to every face's languages read,
//                which follows the facts
//   Scroll       the list taken from top to bottom in 300 steps 16 ms
//                apart, as a dragged scroll bar does, every fact read; the
//                longest the window's thread went without turning to its
//                events (longest_gap_ms: a timer of 1 ms that could not fire)
//   Installed    from choosing every installed font (fontconfig's list of
//                this machine, given to the window's installer) to every
//                fact read, beside InstalledAsFolder, a folder of links to
//                the same files, one each, shown as the folder's source
//   Row          one row drawn as the sheet draws it (the face loaded from
//                the file, its line at 32 pixels, 896 wide) beside
//                MainSample, the main window's reading and drawing of one
//                selection's sample (ReadSelection), for DejaVu Sans and the
//                first face of Noto Sans CJK (a 20 MB collection)
//
// Every benchmark reports the process's peak memory so far (peak_MiB).
#include "ratioreporter.h"
#include "shownwindow.h"
#include "temporarydirectory.h"

#include "app/memorysettings.h"
#include "drawing/renderings.h"
#include "fontfiles/directoryscan.h"
#include "fontfiles/heldfaces.h"
#include "platform/fontconfigprofile.h"
#include "platform/userfontinstaller.h"
#include "ui/main/fontselection.h"
#include "ui/common/workerpool.h"
#include "ui/sheet/fontsheet.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef TYPEGLASS_LIST
#define TYPEGLASS_LIST "typeglass-list"
#endif

namespace typeglass::bench {

namespace {

constexpr const char *FontsRoot = "/usr/share/fonts";
constexpr const char *DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char *NotoSansCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char *SampleText = "AaBbCcEeRrSs";
constexpr int ScrollSteps = 300;
constexpr int ScrollStepMilliseconds = 16;

double PeakMiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

// Links to every font file under /usr/share/fonts, under names that sort
// apart ("007-DejaVuSans.ttf"), made again until their faces number
// `wanted` (or a little more, the last file's faces whole), at most a full
// catalogue; how many faces that is.
int MakeFolder(const std::string &folder, int wanted = TFontCollection::MaxCount)
{
    wanted = std::min(wanted, TFontCollection::MaxCount);
    std::vector<std::filesystem::path> fonts;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(FontsRoot)) {
        std::string extension = entry.path().extension().string();
        std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (entry.is_regular_file() && (extension == ".ttf" || extension == ".otf" || extension == ".ttc" || extension == ".otc"))
            fonts.push_back(entry.path());
    }
    // In the order of the links' names, so that every folder's first screen
    // shows the same fonts: a smaller folder holds the first of them.
    std::ranges::sort(fonts, [](const std::filesystem::path &a, const std::filesystem::path &b) {
        return std::pair(a.filename(), a) < std::pair(b.filename(), b);
    });
    if (fonts.empty())
        throw std::runtime_error("no font files under /usr/share/fonts");
    std::filesystem::create_directory(folder);
    int faces = 0;
    for (int round = 0; faces < wanted; ++round) {
        for (const auto &font : fonts) {
            if (faces >= wanted)
                break;
            char prefix[16];
            std::snprintf(prefix, sizeof prefix, "%03d-", round);
            std::filesystem::create_symlink(font, std::filesystem::path(folder) / (prefix + font.filename().string()));
            faces += int(ReadHeldFaces(font.string(), MaxFacesPerFile).faces.size());
        }
    }
    return std::min(faces, TFontCollection::MaxCount);
}

// Runs the event loop until `signal` of `sender` comes, or `done` holds
// already; throws after a minute.
template <typename Sender, typename Signal>
void WaitFor(Sender *sender, Signal signal, const std::function<bool()> &done)
{
    if (done())
        return;
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, [&loop, &done] {
        if (done())
            loop.exit(0);
    });
    QTimer::singleShot(std::chrono::minutes(1), &loop, [&loop] { loop.exit(1); });
    if (loop.exec() != 0)
        throw std::runtime_error("the sheet did not answer within a minute");
}

// The main window over the folder, its sheet opened and shown.
struct ShownSheet {
    ShownWindow &shown;
    FontSheet *sheet = nullptr;

    explicit ShownSheet(ShownWindow &window) : shown(window) {}
    ~ShownSheet() { Close(); }

    FontSheet &Open()
    {
        shown.Window().OpenSheet();
        sheet = shown.Window().findChild<FontSheet *>();
        if (!sheet)
            throw std::runtime_error("the sheet did not open");
        return *sheet;
    }
    void WaitForView() { WaitFor(sheet, &FontSheet::AllInViewDrawn, [this] { return sheet->ViewDrawn(); }); }
    void WaitForFacts() { WaitFor(sheet, &FontSheet::AllFactsRead, [this] { return sheet->FactsRead(); }); }
    void WaitForLanguages() { WaitFor(sheet, &FontSheet::AllLanguagesRead, [this] { return sheet->LanguagesRead(); }); }
    // Closed, deleted, and its workers' last work done.
    void Close()
    {
        if (!sheet)
            return;
        sheet->close();
        sheet = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        static_cast<void>(WorkerPool::Program().WaitUntilIdle(std::chrono::minutes(1)));
        QCoreApplication::processEvents();
    }
};

struct Folder {
    std::string path;
    int faces = 0;
};

void FirstScreen(benchmark::State &state, const Folder *folder, ShownWindow *window)
{
    try {
        for (auto _ : state) {
            ShownSheet sheet(*window);
            TimeIteration(state, [&] {
                sheet.Open();
                sheet.WaitForView();
            });
        }
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
    state.counters["faces"] = folder->faces;
    state.counters["per_item"] = PerItem(1);
    state.counters["peak_MiB"] = PeakMiB();
}

void Reading(benchmark::State &state, const Folder *folder, ShownWindow *window)
{
    try {
        for (auto _ : state) {
            ShownSheet sheet(*window);
            TimeIteration(state, [&] {
                sheet.Open();
                sheet.WaitForFacts();
            });
        }
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
    state.counters["per_item"] = PerItem(folder->faces);
    state.counters["peak_MiB"] = PeakMiB();
}

void Languages(benchmark::State &state, const Folder *folder, ShownWindow *window)
{
    try {
        for (auto _ : state) {
            ShownSheet sheet(*window);
            TimeIteration(state, [&] {
                sheet.Open();
                sheet.WaitForLanguages();
            });
        }
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
    state.counters["per_item"] = PerItem(folder->faces);
    state.counters["peak_MiB"] = PeakMiB();
}

void TypeglassList(benchmark::State &state, const Folder *folder)
{
    for (auto _ : state) {
        QProcess list;
        list.setStandardOutputFile(QProcess::nullDevice());
        TimeIteration(state, [&] {
            list.start(TYPEGLASS_LIST, {QString::fromStdString(folder->path)});
            list.waitForFinished(-1);
        });
        if (list.exitStatus() != QProcess::NormalExit || list.exitCode() != 0) {
            state.SkipWithError("typeglass-list failed");
            break;
        }
    }
    state.counters["per_item"] = PerItem(folder->faces);
}

void Keystroke(benchmark::State &state, const Folder *, ShownWindow *window)
{
    try {
        ShownSheet sheet(*window);
        sheet.Open();
        sheet.WaitForFacts();
        auto *search = sheet.sheet->findChild<QLineEdit *>("search");
        auto *rows = sheet.sheet->findChild<QListView *>("rows");
        const QString typed = QStringLiteral("noto sans");
        int at = 0;
        for (auto _ : state) {
            // Typed on to the end of the text, then taken back key by key.
            const bool forward = at < typed.size();
            TimeIteration(state, [&] {
                if (forward)
                    QTest::keyClick(search, typed[at].toLatin1());
                else
                    QTest::keyClick(search, Qt::Key_Backspace);
                rows->viewport()->repaint();
            });
            at = (at + 1) % (2 * int(typed.size()));
            QCoreApplication::processEvents();
        }
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
    state.counters["peak_MiB"] = PeakMiB();
}

void Scroll(benchmark::State &state, const Folder *, ShownWindow *window)
{
    double longestGap = 0;
    try {
        ShownSheet sheet(*window);
        sheet.Open();
        sheet.WaitForFacts();
        sheet.WaitForView();
        QScrollBar *bar = sheet.sheet->findChild<QListView *>("rows")->verticalScrollBar();
        for (auto _ : state) {
            bar->setValue(0);
            sheet.WaitForView();
            QEventLoop loop;
            QElapsedTimer since;
            QTimer watchdog;
            watchdog.setTimerType(Qt::PreciseTimer);
            watchdog.setInterval(1);
            QObject::connect(&watchdog, &QTimer::timeout, [&] {
                longestGap = std::max(longestGap, double(since.nsecsElapsed()) / 1e6);
                since.restart();
            });
            QTimer steps;
            steps.setTimerType(Qt::PreciseTimer);
            steps.setInterval(ScrollStepMilliseconds);
            int step = 0;
            QObject::connect(&steps, &QTimer::timeout, [&] {
                bar->setValue(int(std::lround(double(bar->maximum()) * ++step / ScrollSteps)));
                if (step == ScrollSteps)
                    loop.exit(0);
            });
            TimeIteration(state, [&] {
                since.start();
                watchdog.start();
                steps.start();
                loop.exec();
                sheet.WaitForView();
            });
        }
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["peak_MiB"] = PeakMiB();
}

// The sheet of `source`: chosen once the sheet is open, timed from there to
// every fact read. The sheet is left on the folder's source, which it
// remembers for the next benchmark.
void Source(benchmark::State &state, const Folder *folder, ShownWindow *window, SheetSource source)
{
    try {
        for (auto _ : state) {
            ShownSheet sheet(*window);
            sheet.Open().ShowSource(SheetSource::Folder);
            sheet.WaitForFacts();
            TimeIteration(state, [&] {
                sheet.sheet->ShowSource(source);
                sheet.WaitForFacts();
            });
            sheet.sheet->ShowSource(SheetSource::Folder);
        }
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
    state.counters["per_item"] = PerItem(folder->faces);
    state.counters["peak_MiB"] = PeakMiB();
}

// Links to the files of the installed faces, one each, under names that
// sort apart; how many faces fontconfig lists of them.
int MakeInstalledFolder(const std::string &folder, const std::vector<ListedFace> &installed)
{
    std::filesystem::create_directory(folder);
    int file = 0;
    for (std::size_t face = 0; face < installed.size(); ++face) {
        if (face > 0 && installed[face].file == installed[face - 1].file)
            continue;
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%04d-", file++);
        const std::filesystem::path target(installed[face].file);
        std::filesystem::create_symlink(target, std::filesystem::path(folder) / (prefix + target.filename().string()));
    }
    return int(installed.size());
}

// One row as the sheet draws it: the face loaded, its line drawn.
void Row(benchmark::State &state, const std::string &font)
{
    for (auto _ : state) {
        bool drawn = false;
        TimeIteration(state, [&] {
            FaceLoad load = LoadedFace::FromFile(font, 0, RenderingChoice{});
            DrawBudget budget;
            drawn = load.face && !RenderLine(*load.face, SampleText, 32, {}, {}, {896, false, {}, true}, budget).image.isNull();
        });
        if (!drawn) {
            state.SkipWithError("the row was not drawn");
            break;
        }
    }
    state.counters["per_item"] = PerItem(1);
}

// The main window's sample of the same font, read and drawn as a selection is.
void MainSample(benchmark::State &state, const std::string &font, ShownWindow *window)
{
    // The main window's sample lies two pixels inside its frame on every side.
    const QRect sampleRect = window->Find<QWidget>("sample")->rect().adjusted(2, 2, -2, -2);
    for (auto _ : state) {
        bool drawn = false;
        TimeIteration(state, [&] {
            DrawBudget budget;
            drawn = !ReadSelection(font, 0, SampleText, sampleRect, RenderingChoice{}, budget).sample.isNull();
        });
        if (!drawn) {
            state.SkipWithError("the sample was not drawn");
            break;
        }
    }
    state.counters["per_item"] = PerItem(1);
}

} // namespace

int Main(int argc, char **argv)
{
    // As the program sets it, before any thread.
    ReturnLargeBuffersToTheSystem();
    const TemporaryDirectory directory;
    // What the sheet remembers stays out of the user's configuration, and a
    // size remembered there changes nothing measured.
    ::setenv("XDG_CONFIG_HOME", (directory.Path() + "/config").c_str(), 1);
    const OffscreenApplication application(argv[0]);
    static Folder folder;
    folder.path = directory.Path() + "/fonts";
    folder.faces = MakeFolder(folder.path);
    FontconfigProfile profile;
    ShownWindow window(folder.path, profile);
    using Run = void (*)(benchmark::State &, const Folder *, ShownWindow *);
    const std::pair<const char *, Run> sheetRuns[] = {
        {"Sheet/FirstScreen/16380", FirstScreen}, {"Sheet/Reading", Reading},   {"Sheet/Languages", Languages},
        {"Sheet/Keystroke", Keystroke},           {"Sheet/Scroll", Scroll}};
    for (const auto &[name, run] : sheetRuns)
        benchmark::RegisterBenchmark(name, run, &folder, &window)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TypeglassList", TypeglassList, &folder)->UseManualTime()->Unit(benchmark::kMillisecond);
    std::vector<Comparison> comparisons{{"Sheet/Reading", "TypeglassList"}};
    // The first screen over smaller folders of the same fonts, each beside
    // the bare start and the next smaller one.
    constexpr int SmallerSizes[] = {32, 1000, 4000};
    static std::vector<Folder> smaller(std::size(SmallerSizes));
    std::vector<std::unique_ptr<ShownWindow>> smallerWindows;
    std::vector<std::pair<std::string, const Folder *>> growing;
    for (std::size_t size = 0; size < smaller.size(); ++size) {
        smaller[size].path = directory.Path() + "/fonts-" + std::to_string(SmallerSizes[size]);
        smaller[size].faces = MakeFolder(smaller[size].path, SmallerSizes[size]);
        smallerWindows.push_back(std::make_unique<ShownWindow>(smaller[size].path, profile));
        growing.emplace_back("Sheet/FirstScreen/" + std::to_string(SmallerSizes[size]), &smaller[size]);
        benchmark::RegisterBenchmark(growing.back().first.c_str(), FirstScreen, &smaller[size], smallerWindows.back().get())
            ->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    growing.emplace_back("Sheet/FirstScreen/16380", &folder);
    std::vector<Growth> growths;
    for (std::size_t size = 1; size < growing.size(); ++size) {
        const auto &[name, faces] = growing[size];
        growths.push_back({name, growing.front().first, double(faces->faces - growing.front().second->faces)});
        if (size > 1)
            growths.push_back({name, growing[size - 1].first, double(faces->faces - growing[size - 1].second->faces)});
    }
    // The installed faces, and a folder of the same files.
    static Folder installedFolder;
    installedFolder.path = directory.Path() + "/installed";
    const std::vector<ListedFace> installed = UserFontInstaller(profile).EveryInstalledFace();
    installedFolder.faces = MakeInstalledFolder(installedFolder.path, installed);
    ShownWindow installedWindow(installedFolder.path, profile);
    installedWindow.Installer().everyFace = installed;
    benchmark::RegisterBenchmark("Sheet/Installed", Source, &installedFolder, &installedWindow, SheetSource::Installed)
        ->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Sheet/InstalledAsFolder", Source, &installedFolder, &installedWindow, SheetSource::Folder)
        ->UseManualTime()->Unit(benchmark::kMillisecond);
    comparisons.push_back({"Sheet/Installed", "Sheet/InstalledAsFolder"});
    const std::pair<std::string, std::string> fonts[] = {{"DejaVuSans", DejaVuSans}, {"NotoSansCJK", NotoSansCjk}};
    for (const auto &[label, font] : fonts) {
        if (!std::filesystem::exists(font))
            continue;
        benchmark::RegisterBenchmark(("Row/" + label).c_str(), Row, font)->UseManualTime()->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("MainSample/" + label).c_str(), MainSample, font, &window)->UseManualTime()->Unit(benchmark::kMicrosecond);
        comparisons.push_back({"Row/" + label, "MainSample/" + label});
    }
    return RunBenchmarks(argc, argv, "per_item", std::move(comparisons), std::move(growths));
}

} // namespace typeglass::bench

int main(int argc, char **argv)
{
    return typeglass::bench::Main(argc, argv);
}
