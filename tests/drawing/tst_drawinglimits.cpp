// The drawing layer against small hostile faces built in code: each claim a
// file makes (a bitmap's declared size, an outline's reach, a layer count,
// thousands of axes, Graphite directories) is bounded, and what a limit left
// out is said. Then the work off the window's thread: a newer request
// cancels an older one, and the information window shows the file it
// names or nothing.
#include "tests/ui/fixturefonts.h"

#include "drawing/facequeries.h"
#include "drawing/facereasons.h"
#include "drawing/renderings.h"
#include "tests/support/craftedfonts.h"
#include "tests/support/hostilefonts.h"
#include "tests/ui/workersdelivered.h"
#include "platform/memoryfontlanguages.h"
#include "ui/info/fontinfodialog.h"
#include "ui/common/latestwork.h"
#include "ui/info/specimenpage.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <atomic>
#include <functional>

using namespace typeglass;
using namespace typeglass::test;

namespace {

using Builder = std::function<Bytes()>;

// The bytes are handed over by move, since a built font can be large and the caller has no further
// use for it.
std::shared_ptr<const FontBytes> Shared(Bytes bytes)
{
    return std::make_shared<const FontBytes>(std::move(bytes));
}

// Counts the pixels that are not pure white. The mask drops alpha, so the faintest blended edge
// counts as ink, and a null image, having no rows, counts as 0.
int InkedPixels(const QImage &image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return inked;
}

// Every drawing the windows make of a face, with the sentences its limits
// gave, and whether any drew ink.
struct Drawings {
    // Each sentence once, however many of the drawings gave it.
    QStringList notes;
    // One entry for each drawing that failed, repeats kept.
    QStringList errors;
    bool inked = false;
};

// Draws the face as a sample, a line and a character cell, and merges the outcomes. 'A' is in all
// three, so a face that spoils that glyph is met on each path.
Drawings DrawEveryWay(const LoadedFace &face)
{
    Drawings drawings;
    const auto add = [&drawings](const Rendering &rendering) {
        for (const QString &note : rendering.notes)
            if (!drawings.notes.contains(note))
                drawings.notes << note;
        if (!rendering.error.isEmpty())
            drawings.errors << rendering.error;
        drawings.inked = drawings.inked || InkedPixels(rendering.image) > 0;
    };
    // Each drawing gets a budget of its own, so that one which spends its time cannot make the
    // next fail.
    DrawBudget sample;
    add(RenderSample(face, QStringLiteral("AaBb"), QRect(0, 0, 300, 60), sample));
    DrawBudget line;
    // The heaviest weight is asked for whether or not the face has such an axis; a face without
    // one must still draw without an error.
    add(RenderLine(face, QStringLiteral("AaBb"), 80, {}, {{QStringLiteral("wght"), 900}}, {400}, line));
    DrawBudget cell;
    add(RenderGlyphCell(face, U'A', 48, {}, cell));
    return drawings;
}

} // namespace

class DrawingLimitsTest final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with the slot of the same name less "_data", and runs that slot once for
    // each row added here.
    void hostileFacesAreDrawnWithinTheirLimits_data();
    void hostileFacesAreDrawnWithinTheirLimits();
    void aFaceOfThousandsOfAxesOffersNoneAndSaysWhy();
    void aDrawingOutOfTimeStopsAndSaysSo();
    void aNewerRequestCancelsAnOlderOne();
    void theInformationWindowShowsANonFontAsNothingButItsPathAndSize();
};

void DrawingLimitsTest::hostileFacesAreDrawnWithinTheirLimits_data()
{
    // The column holds a function, not a font, so a row's bytes are built when the row runs and
    // the table never holds all of them at once.
    QTest::addColumn<Builder>("build");
    QTest::addColumn<int>("face");
    QTest::addColumn<QString>("note");   // a sentence the limits must say; empty for none
    QTest::addColumn<bool>("inked");     // whether something is still drawn
    // The declared picture would be 900 million pixels, 3.6 GB at four bytes each.
    const QString bitmap = reasons::BitmapTooLarge(30000, 30000, SbixPixelsPerEm);
    QTest::newRow("sbix picture declaring 30000 x 30000") << Builder([] { return SbixBomb(30000, 30000); }) << 0 << bitmap << false;
    // Neither a sentence nor ink is expected here: the size is within bounds, so the blank drawing
    // must not be put down to it.
    QTest::newRow("sbix picture of its strike's size") << Builder([] { return SbixBombDeflated(16, 16); }) << 0 << QString() << false;
    // 32767 / 16 is about 2048 em: with an em of 80 pixels, such a point lies some 163,800 pixels
    // away.
    QTest::newRow("outlines at +-32767 units of a 16-unit em") << Builder([] { return HugeOutlines(94); }) << 0 << reasons::OutlineTooFar() << false;
    QTest::newRow("65,535 colour layers naming each other")
        << Builder([] { return ColourLayerBomb(65535); }) << 0 << reasons::TooManyLayers(65535, limits::MaxColourLayers) << false;
    // Colour layers as such are not refused: three draw, with nothing left out.
    QTest::newRow("a few colour layers") << Builder([] { return ColourLayerBomb(3); }) << 0 << QString() << true;
    const QString tooDeep = reasons::CompositeBeyondBounds(CompositeState::TooDeep);
    // Followed to the end, two components at each of 99 levels would be about 2 to the 99th
    // glyphs, so the depth has to stop the walk before the work grows.
    QTest::newRow("EBDT composites 99 levels deep, two components each")
        << Builder([] { return BitmapCompositeBomb(EmbeddedBitmapKind::Ebdt); }) << 0 << tooDeep << false;
    QTest::newRow("CBDT composites 99 levels deep, two components each")
        << Builder([] { return BitmapCompositeBomb(EmbeddedBitmapKind::Cbdt); }) << 0 << tooDeep << false;
    QTest::newRow("an EBDT composite its own component")
        << Builder([] { return BitmapComposites({EmbeddedBitmapKind::Ebdt, 3, 2, true}); }) << 0
        << reasons::CompositeBeyondBounds(CompositeState::OwnComponent) << false;
    QTest::newRow("EBDT composites of 1,025 components")
        << Builder([] { return BitmapComposites({EmbeddedBitmapKind::Ebdt, 1, 1025, false}); }) << 0
        << reasons::CompositeBeyondBounds(CompositeState::TooMany) << false;
    // The arguments differ from those of the composite that is its own component only in the last
    // flag, so that row is stopped by its loop and not by its depth or width.
    QTest::newRow("EBDT composites within the bounds")
        << Builder([] { return BitmapComposites({EmbeddedBitmapKind::Ebdt, 3, 2, false}); }) << 0 << QString() << true;
    QTest::newRow("65,525 Graphite records") << Builder([] { return GraphiteDirectory(MostSilfRecords); }) << 0 << QString() << true;
    // Face indexes start at 0, so 4095 is the last of the 4,096.
    QTest::newRow("last of 4,096 faces sharing one Graphite directory")
        << Builder([] { return FacesSharingOneFont(GraphiteDirectory(MostSilfRecords), 4096); }) << 4095 << QString() << true;
}

void DrawingLimitsTest::hostileFacesAreDrawnWithinTheirLimits()
{
    QFETCH(Builder, build);
    QFETCH(int, face);
    QFETCH(QString, note);
    QFETCH(bool, inked);
    const FaceLoad load = LoadedFace::FromBytes(Shared(build()), face, RenderingChoice{});
    // The face itself must load: these limits act on what is drawn, not on whether the file opens.
    QVERIFY2(load.face, qPrintable(load.error));
    const Drawings drawings = DrawEveryWay(*load.face);
    // Reaching a limit is told as a note beside a finished drawing, never as an error.
    QVERIFY2(drawings.errors.isEmpty(), qPrintable(drawings.errors.join('\n')));
    // A row without a sentence allows no notes at all; a row with one needs it among the notes and
    // lets others stand beside it.
    if (note.isEmpty())
        QVERIFY2(drawings.notes.isEmpty(), qPrintable(drawings.notes.join('\n')));
    else
        QVERIFY2(drawings.notes.contains(note), qPrintable(drawings.notes.join('\n')));
    QCOMPARE(drawings.inked, inked);
    // A sample the limits left white says why in its frame.
    DrawBudget budget;
    // Drawn once more because the merged result keeps no blankReason, which belongs to the sample
    // alone.
    const SampleRendering sample = RenderSample(*load.face, QStringLiteral("AaBb"), QRect(0, 0, 300, 60), budget);
    if (!inked && !note.isEmpty())
        QCOMPARE(sample.blankReason, reasons::AsReason(note));
}

void DrawingLimitsTest::aFaceOfThousandsOfAxesOffersNoneAndSaysWhy()
{
    const FaceLoad many = LoadedFace::FromBytes(Shared(ManyAxes(16000)), 0, RenderingChoice{});
    QVERIFY2(many.face, qPrintable(many.error));
    // Exactly one sentence, given by the loaded face before anything is drawn.
    QCOMPARE(many.face->LeftOut(), QStringList{reasons::TooManyAxes(16000, limits::MaxAxes)});
    QCOMPARE(AxesOf(*many.face).total, 0);
    QCOMPARE(NamedInstancesOf(*many.face).total, 0);
    // Losing its axes does not cost the face its drawing.
    QVERIFY(DrawEveryWay(*many.face).inked);

    // The same builder with three axes lists them and two instances, so the zeros above come from
    // the limit and not from how the font is built.
    const FaceLoad few = LoadedFace::FromBytes(Shared(ManyAxes(3)), 0, RenderingChoice{});
    QVERIFY(few.face);
    QVERIFY(few.face->LeftOut().isEmpty());
    QCOMPARE(AxesOf(*few.face).total, 3);
    QCOMPARE(NamedInstancesOf(*few.face).total, 2);
}

void DrawingLimitsTest::aDrawingOutOfTimeStopsAndSaysSo()
{
    const FaceLoad load = LoadedFace::FromFile(fixtures::DejaVuSans.toStdString(), 0, RenderingChoice{});
    QVERIFY(load.face);
    // This budget reports itself cancelled from the first time it is asked, so the outcome does
    // not hang on the machine's speed.
    DrawBudget cancelled([] { return true; });
    const Rendering line = RenderLine(*load.face, QStringLiteral("AaBbCc"), 40, {}, {}, {400}, cancelled);
    // No half-drawn picture is handed out, and cancelling gives the same sentence as running out
    // of time.
    QVERIFY(line.image.isNull());
    QCOMPARE(line.error, reasons::TooLongToDraw());
    // The same request on the same face with an ordinary budget draws, so the stopped drawing left
    // the face usable.
    DrawBudget wanted;
    QVERIFY(InkedPixels(RenderLine(*load.face, QStringLiteral("AaBbCc"), 40, {}, {}, {400}, wanted).image) > 0);
}

void DrawingLimitsTest::aNewerRequestCancelsAnOlderOne()
{
    LatestWork work;
    // Atomic because the work sets and reads these flags on another thread while the test watches
    // them here.
    std::atomic<bool> started = false;
    std::atomic<bool> release = false;
    std::atomic<bool> olderSawItself = false;
    QStringList delivered;
    work.Run<QString>(
        [&](const LatestWork::Cancelled &cancelled) {
            started = true;
            // Holds the older work until the newer result is in, so that cancelled() is asked
            // after it has been replaced.
            while (!release)
                QThread::msleep(1);
            olderSawItself = cancelled();
            return QStringLiteral("older");
        },
        [&](QString result) { delivered << result; });
    // The newer request must find the older one already running; one replaced before it began
    // would never reach its cancelled() call.
    QTRY_VERIFY(started);
    work.Run<QString>([](const LatestWork::Cancelled &) { return QStringLiteral("newer"); },
                      [&](QString result) { delivered << result; });
    // The newer result arrives while the older work is still held, so it does not wait its turn
    // behind it.
    QTRY_COMPARE(delivered, QStringList{"newer"});
    release = true;
    QTRY_VERIFY(olderSawItself);
    QVERIFY(test::WorkersDelivered()); // the older's result would have come by now
    QCOMPARE(delivered, QStringList{"newer"});
    QVERIFY(!work.Pending());
}

void DrawingLimitsTest::theInformationWindowShowsANonFontAsNothingButItsPathAndSize()
{
    QTemporaryDir folder;
    const QString random = folder.filePath("random.ttf");
    WriteFile(random.toStdString(), RandomBytes(5000, 7));
    const MemoryFontLanguages languages; // outlives the dialog and its work
    QWidget owner;
    FontInfoDialog dialog(&owner, languages);
    // Counts from before the first Show, so a count of 1 and then 2 tells which file's facts have
    // arrived.
    QSignalSpy shown(&dialog, &FontInfoDialog::FactsShown);
    auto *tabs = dialog.findChild<QTabWidget *>("infoTabs");
    // A real font is shown first, so that anything of it left behind would be seen once the second
    // file is shown.
    dialog.Show(fixtures::DejaVuSans.toStdString(), 0, QStringLiteral("AaBb"), {});
    QTRY_COMPARE(shown.count(), 1);
    tabs->setCurrentIndex(1);
    auto *specimen = dialog.findChild<SpecimenPage *>();
    auto *waterfall = dialog.findChild<WaterfallView *>("waterfall");
    // Drawing() alone could be false before the work has begun; the lines show that it has also
    // finished.
    QTRY_VERIFY(!specimen->Drawing() && !waterfall->Lines().empty());

    dialog.Show(random.toStdString(), 0, QStringLiteral("AaBb"), {});
    QTRY_COMPARE(shown.count(), 2);
    QTRY_VERIFY(!specimen->Drawing());
    QVERIFY(waterfall->Lines().empty());
    QCOMPARE(dialog.findChild<QLabel *>("specimenError")->text(), reasons::Unloadable());
    tabs->setCurrentIndex(0);
    QCOMPARE(dialog.findChild<QLabel *>("overviewTitle")->text(), random);
    QCOMPARE(dialog.findChild<QLabel *>("overview-problem")->text(), reasons::Unloadable());
    // The size may be written with or without a thousands separator, depending on the locale.
    QVERIFY(dialog.findChild<QLabel *>("overview-file")->text().contains("5,000") || dialog.findChild<QLabel *>("overview-file")->text().contains("5000"));
    // The labels must be gone altogether, not merely emptied.
    QVERIFY(!dialog.findChild<QLabel *>("overview-format"));
    QVERIFY(!dialog.findChild<QLabel *>("overview-family"));
    QVERIFY(test::WorkersDelivered()); // nothing of the dialog's still runs once `languages` goes
}

// Makes the application object the widgets need, then runs the slots. The moc output is included
// after it because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(DrawingLimitsTest)
#include "tst_drawinglimits.moc"
