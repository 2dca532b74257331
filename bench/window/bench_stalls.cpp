// The longest time the window's thread is kept from its events while the
// user goes through a folder of hostile fonts beside a real one (among them
// faces of 65,535 and of 18,149 name records): 60
// selections, and for every fourth the information window opened on it with
// each of its tabs looked at. A timer on the window's thread ticks every
// millisecond; the longest gap between two ticks, less the interval, is the
// longest stall. Prints it, where it happened, and the whole run's time.
#include "shownwindow.h"
#include "temporarydirectory.h"

#include "platform/memoryprofile.h"
#include "tests/support/craftedfonts.h"
#include "tests/support/hostilefonts.h"
#include "tests/support/sfntbuilder.h"
#include "ui/info/fontinfodialog.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

using namespace typeglass;

namespace {

void WriteFolder(const std::string &folder)
{
    using namespace typeglass::test;
    WriteFile(folder + "/DejaVuSans.ttf", ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    WriteFile(folder + "/sbix-bomb.ttf", SbixBomb(30000, 30000));
    WriteFile(folder + "/huge-outlines.ttf", HugeOutlines(94));
    WriteFile(folder + "/colour-layers.ttf", ColourLayerBomb(65535));
    WriteFile(folder + "/axes-16000.ttf", ManyAxes(16000));
    WriteFile(folder + "/graphite.ttf", GraphiteDirectory(MostSilfRecords));
    WriteFile(folder + "/random.ttf", RandomBytes(65536, 1));
    WriteFile(folder + "/names-65535.ttf", NamesSharingOneString());
    WriteFile(folder + "/names-sliding.ttf", NamesSlidingOverEachOther());
}

// Spins the event loop for `milliseconds`.
void Spin(int milliseconds)
{
    QElapsedTimer spun;
    spun.start();
    while (spun.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char **argv)
{
    bench::OffscreenApplication application(argv[0]);
    static_cast<void>(argc);
    try {
        bench::TemporaryDirectory folder;
        WriteFolder(folder.Path());
        MemoryProfile profile;
        bench::ShownWindow shown(folder.Path(), profile);
        auto *list = shown.Find<QListWidget>("fontList");

        constexpr int Interval = 1;
        QElapsedTimer sinceTick;
        qint64 longest = 0;
        std::string during = "start";
        std::string now = "start";
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 gap = sinceTick.nsecsElapsed() / 1000000 - Interval;
            if (gap > longest) {
                longest = gap;
                during = now;
            }
            sinceTick.restart();
        });
        sinceTick.start();
        ticker.start(Interval);
        QElapsedTimer run;
        run.start();
        for (int n = 0; n < 60; ++n) {
            const int row = n % list->count();
            now = "selecting " + list->item(row)->text().toStdString();
            list->setCurrentRow(row);
            shown.WaitForSelection();
            if (n % 4 != 0)
                continue;
            now = "opening the information window on " + list->item(row)->text().toStdString();
            shown.Find<QPushButton>("info")->click();
            Spin(50);
            auto *tabs = shown.Window().findChild<QTabWidget *>("infoTabs");
            for (int tab = 0; tabs && tab < tabs->count(); ++tab) {
                now = "tab " + std::to_string(tab) + " of " + list->item(row)->text().toStdString();
                tabs->setCurrentIndex(tab);
                Spin(40);
            }
        }
        now = "end";
        Spin(20);
        std::printf("longest stall of the window's thread: %lld ms (%s); 60 selections in %lld ms\n",
                    static_cast<long long>(std::max<qint64>(longest, 0)), during.c_str(),
                    static_cast<long long>(run.elapsed()));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_stalls: %s\n", error.what());
        return 1;
    }
    return 0;
}
