// The cost of opening a folder from the directory list: what the window does
// on a double-click of the folder's line (the folder scanned, both lists
// refilled, the first font read on a worker and shown), over folders of
// 1,000 and 16,380 font files, beside what a Qt programmer would write
// instead: QDir's list of "*.ttf" sorted without regard to case, put into a
// QListWidget. The files are empty: only their names take part.
#include "ratioreporter.h"
#include "shownwindow.h"
#include "temporarydirectory.h"

#include "platform/memoryprofile.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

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
// Beside the fonts, each folder holds these, which the font list leaves out.
constexpr const char *Subfolders[] = {"Bold", "italic", "Mono", "serif"};
constexpr const char *OtherFiles[] = {"ReadMe.txt", "fonts.dir"};

// "Font-00042.ttf" in one of several spellings of its case, so the sorts
// have to fold letters.
std::string FontFileName(int number, std::mt19937 &random)
{
    static constexpr const char *Spellings[] = {"Font-%05d.ttf", "font-%05d.TTF", "FONT-%05d.Ttf", "Font-%05d.TTF"};
    char name[32];
    std::snprintf(name, sizeof name, Spellings[random() % std::size(Spellings)], number);
    return name;
}

void MakeEmptyFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot make " + path);
    ::close(fd);
}

// A folder of `count` empty font files, made in a random order so that the
// directory does not hand them out sorted, with a few subfolders and other
// files among them.
void MakeFolder(const std::string &folder, int count)
{
    if (::mkdir(folder.c_str(), 0700) != 0)
        throw std::runtime_error("cannot make " + folder);
    for (const char *name : Subfolders) {
        if (::mkdir((folder + "/" + name).c_str(), 0700) != 0)
            throw std::runtime_error("cannot make a folder in " + folder);
    }
    for (const char *name : OtherFiles)
        MakeEmptyFile(folder + "/" + name);
    std::vector<int> numbers(static_cast<std::size_t>(count));
    std::iota(numbers.begin(), numbers.end(), 0);
    std::mt19937 random{static_cast<std::uint32_t>(count)};
    std::shuffle(numbers.begin(), numbers.end(), random);
    for (const int number : numbers)
        MakeEmptyFile(folder + "/" + FontFileName(number, random));
}

QString FolderLine(int count)
{
    return QString("[%1]").arg(count);
}

// A double-click on `line` of the directory list of `shown`, as the list
// receives it. Only the double-click event, which opens the folder, and the
// window's work until it shows the first font (read on a worker) are timed:
// the click before it and the second press, which only select the line, are
// not, nor is the release after it.
void DoubleClick(ShownWindow &shown, const QString &line, benchmark::State *timed)
{
    QListWidget &list = *shown.Find<QListWidget>("dirList");
    QWidget *viewport = list.viewport();
    const QPoint at = CentreOf(list, line);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QMouseEvent event(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    const auto open = [&] {
        QCoreApplication::sendEvent(viewport, &event);
        shown.WaitForSelection();
    };
    if (timed)
        TimeIteration(*timed, open);
    else
        open();
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

// The window starts in `parent`; each iteration opens the folder of `count`
// fonts from there and, untimed, goes back up.
void OpenFolder(benchmark::State &state, const std::string &parent, int count)
{
    try {
        MemoryProfile profile;
        ShownWindow shown(parent, profile);
        auto *fontList = shown.Find<QListWidget>("fontList");
        const QString opened = QString::fromStdString(parent + "/" + std::to_string(count) + "/");
        for (auto _ : state) {
            DoubleClick(shown, FolderLine(count), &state);
            if (fontList->count() != count || shown.Find<QLabel>("directory")->text() != opened) {
                state.SkipWithError("the double-click did not list the folder");
                break;
            }
            QCoreApplication::processEvents();
            DoubleClick(shown, "[..]", nullptr);
            QCoreApplication::processEvents();
        }
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
    state.counters["per_entry"] = PerItem(count);
}

void QtIdiom(benchmark::State &state, const std::string &folder, int count)
{
    QListWidget list;
    list.show();
    if (!QTest::qWaitForWindowExposed(&list)) {
        state.SkipWithError("the list was not shown");
        return;
    }
    const QString path = QString::fromStdString(folder);
    for (auto _ : state) {
        TimeIteration(state, [&] {
            const QStringList names = QDir(path).entryList({"*.ttf"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
            list.clear();
            list.addItems(names);
        });
        if (list.count() != count) {
            state.SkipWithError("QDir did not list every font");
            break;
        }
        QCoreApplication::processEvents();
    }
    state.counters["per_entry"] = PerItem(count);
}

} // namespace

int Main(int argc, char **argv)
{
    const OffscreenApplication application(argv[0]);
    const TemporaryDirectory directory;
    std::vector<Comparison> comparisons;
    for (const int count : FolderSizes) {
        const std::string size = std::to_string(count);
        MakeFolder(directory.Path() + "/" + size, count);
        benchmark::RegisterBenchmark(("OpenFolder/" + size).c_str(), OpenFolder, directory.Path(), count)
            ->UseManualTime()->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("QtIdiom/" + size).c_str(), QtIdiom, directory.Path() + "/" + size, count)
            ->UseManualTime()->Unit(benchmark::kMicrosecond);
        comparisons.push_back({"OpenFolder/" + size, "QtIdiom/" + size});
    }
    return RunBenchmarks(argc, argv, "per_entry", std::move(comparisons));
}

} // namespace typeglass::bench

int main(int argc, char **argv)
{
    return typeglass::bench::Main(argc, argv);
}
