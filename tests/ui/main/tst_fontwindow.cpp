// The main window over fake platform objects and a temporary folder of real
// fonts, driven with real clicks and keys.
#include "tests/drawing/drawnsample.h"
#include "tests/ui/fixturefonts.h"
#include "tests/ui/modalanswers.h"
#include "tests/support/craftedfonts.h"
#include "tests/support/opencounter.h"
#include "tests/ui/windowdriver.h"
#include "tests/ui/workersdelivered.h"
#include "ui/common/workerpool.h"

#include "platform/fixedrenderingsettings.h"
#include "platform/fontconfigemoji.h"
#include "platform/memoryfontlanguages.h"
#include "platform/memorydirectorysearch.h"
#include "platform/memoryfontinstaller.h"
#include "platform/memoryfontswitch.h"
#include "platform/memorygroupstore.h"
#include "platform/memoryprofile.h"
#include "platform/memoryvolumes.h"
#include "platform/memoryworkingdirectory.h"
#include "app/commandline.h"
#include "app/startpath.h"
#include "ui/main/aboutdialog.h"
#include "ui/info/fontinfodialog.h"
#include "ui/main/fontwindow.h"
#include "ui/main/keepwindow.h"
#include "ui/main/sampleview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <sys/stat.h>
#include <memory>

using namespace typeglass;

namespace {

using Entry = MemoryDirectorySearch::Entry;
using namespace FileAttribute;

const QString NotoColorEmoji = QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
const QString NotoKufiArabic = QStringLiteral("/usr/share/fonts/truetype/noto/NotoKufiArabic-Regular.ttf");

// Random bytes, an empty file, a font cut short, a FIFO and a folder, each
// named as a font file.
void MakeFilesThatAreNoFonts(const QString &folder)
{
    QDir().mkpath(folder + "/folder.ttf");
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(folder + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    QByteArray random(4000, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    write("random.ttf", random);
    write("empty.ttf", {});
    write("cut.ttf", test::FileBytes(fixtures::DejaVuSans.toStdString()).left(2000));
    QCOMPARE(::mkfifo(QFile::encodeName(folder + "/fifo.ttf").constData(), 0600), 0);
}

// A folder with two fonts, a subfolder with one, an empty subfolder, a
// hidden one and one the search cannot open; and the window over it.
struct Desk : test::WindowDriver {
    QTemporaryDir temp;
    std::string top;
    MemoryDirectorySearch search;
    MemoryProfile profile;
    std::unique_ptr<MemoryWorkingDirectory> workingDirectory;
    MemoryVolumes volumes{{"/", "/media/usb"}};
    MemoryFontInstaller installer;
    MemoryFontSwitch fontSwitch;
    MemoryGroupStore groups;
    FixedRenderingSettings rendering;
    MemoryFontLanguages languages;

    Desk()
    {
        top = temp.path().toStdString() + '/';
        const QString folder = temp.path();
        QVERIFY(fixtures::CopyFont(fixtures::LiberationSerif, folder, "Serif.TTF"));
        QVERIFY(fixtures::CopyFont(fixtures::DejaVuSans, folder, "sans.ttf"));
        QVERIFY(fixtures::CopyFont(fixtures::DejaVuSansBold, folder + "/Sub", "bold.ttf"));
        search.AddDirectory(top, {{"Serif.TTF", 0}, {"notes.txt", 0}, {"Sub", Directory}, {"empty", Directory},
                                  {".hidden", Directory | Hidden}, {"locked", Directory}, {"sans.ttf", 0},
                                  {"odd", Directory}, {"%1%2", Directory}});
        search.AddDirectory(top + "Sub/", {{"bold.ttf", 0}});
        search.AddDirectory(top + "empty/", {});
        search.AddDirectory(top + "%1%2/", {});
        MakeFilesThatAreNoFonts(folder + "/odd");
        // Two fonts of none of the sample's characters: one of colour
        // bitmaps alone, with no missing-glyph box to draw, and one that has one.
        QFile::copy(NotoColorEmoji, folder + "/odd/emoji.ttf");
        QFile::copy(NotoKufiArabic, folder + "/odd/kufi.ttf");
        search.AddDirectory(top + "odd/", {{"random.ttf", 0}, {"empty.ttf", 0}, {"cut.ttf", 0}, {"fifo.ttf", 0},
                                           {"folder.ttf", Directory}, {"emoji.ttf", 0}, {"kufi.ttf", 0}});
        search.FailDirectory(top + "locked/", EACCES);
        search.AddDirectory("/", {});
        workingDirectory = std::make_unique<MemoryWorkingDirectory>(temp.path().toStdString());
    }
    // The window goes before the platform objects it uses.
    ~Desk() { Close(); }

    TFontWindow &Open(WorkerPool &pool = WorkerPool::Program())
    {
        return Show(std::make_unique<TFontWindow>(search, profile, *workingDirectory, volumes, installer, fontSwitch, groups, rendering,
                                                  languages, nullptr, pool));
    }

    QRect SampleRect() const { return Sample()->rect().adjusted(2, 2, -2, -2); }
    QStringList Lines(QListWidget *list) const
    {
        QStringList lines;
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
        return lines;
    }
    QImage Expected(const QString &font, const QString &text) const
    {
        return test::DrawnSample(font.toStdString(), text, SampleRect()).image;
    }
};

// Whether the name line shows `name (mark)`, either of them shortened where
// the two do not fit: the name to no less than its first letters, the mark
// in its middle.
bool NameAndMarkShown(const QString &line, const QString &name, const QString &mark)
{
    const QString ellipsis(QChar(0x2026));
    const qsizetype open = line.indexOf(" (");
    if (open < 0 || !line.endsWith(')'))
        return false;
    const QString shownName = line.left(open);
    const QString shownMark = line.mid(open + 2).chopped(1);
    const bool nameShown = shownName == name || (shownName.endsWith(ellipsis) && shownName.size() > 4 && name.startsWith(shownName.chopped(1)));
    const qsizetype cut = shownMark.indexOf(ellipsis);
    const bool markShown = shownMark == mark
        || (cut > 0 && mark.startsWith(shownMark.left(cut)) && mark.endsWith(shownMark.mid(cut + 1)));
    return nameShown && markShown;
}

// Fontconfig reading its caches, or the names of every installed font, for
// as long as a test holds it: each lookup waits until it is let go, then
// answers from `answers`.
class HeldProfile final : public Profile {
public:
    MemoryProfile answers;

    std::string GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue) override
    {
        std::unique_lock lock(m_lock);
        m_free.wait(lock, [this] { return m_letGo; });
        return answers.GetProfileString(section, key, defaultValue);
    }
    void BringUpToDate() override {}
    void LetGo()
    {
        const std::lock_guard guard(m_lock);
        m_letGo = true;
        m_free.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_free;
    bool m_letGo = false;
};

// Answers the next modal box with `key` once it shows, noting its caption.
void AnswerNextModal(Qt::Key key, QString *caption, QString *kind = nullptr)
{
    QTimer::singleShot(0, [=] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        QWidget *modal = QApplication::activeModalWidget();
        *caption = modal->windowTitle();
        if (kind)
            *kind = modal->metaObject()->className();
        QTest::keyClick(modal, key);
    });
}

} // namespace

class TstFontWindow : public QObject {
    Q_OBJECT

private slots:
    void aDrawingStuckInOneCallIsGivenUpAndItsCommandsAct();
    void aLookupStuckInOneCallKeepsTheSample();
    void theFramesWordsAreInTheWindowsTextColour();
    void setUpShowsTheStartFolder();
    void aNameLookupThatWaitsHoldsUpOnlyTheState();
    void windowIsACaptionedDialogOfTheTemplateSize();
    void largerWindowGivesTheListsAndSampleTheRoom();
    void selectingFollowsClicksAndArrowKeys_data();
    void selectingFollowsClicksAndArrowKeys();
    void checkBoxDoesNotTickItself();
    void tabVisitsTheTabStopsInTemplateOrder();
    void sampleBoxTakesOnlyWhatFits();
    void singleClickInDirectoryListChangesNothing();
    void doubleClickChangesDirectory();
    void stateShowsAtOnceAfterAChangeOfFolder_data();
    void stateShowsAtOnceAfterAChangeOfFolder();
    void aCommandGivenWhileDrawingActsOnTheSelectionShown();
    void installButtonActsOnTheShownState();
    void aFaceTurnedOffIsTurnedOnRatherThanInstalled();
    void installIgnoresAnotherClickUntilItsWorkIsDone();
    void folderThatCannotBeOpenedIsReported();
    void folderTooLargeForTheCatalogueIsSaid();
    void collectionCannotCrowdOutTheFolder();
    void sampleIsDrawnInsideSampleRectOnly();
    void sampleIsDrawnInTheScreensPixels();
    void twoFacesGiveDifferentPictures();
    void eachFaceOfACollectionIsALineOfItsOwn();
    void namesakeIsDrawnInItsOwnFace_data();
    void namesakeIsDrawnInItsOwnFace();
    void systemFontSaysBeforeItCannotBeUninstalled_data();
    void systemFontSaysBeforeItCannotBeUninstalled();
    void fileThatIsNoFontSaysWhy_data();
    void fileThatIsNoFontSaysWhy();
    void faceOfNoneOfTheTextIsDrawnWithItsOwnLine_data();
    void faceOfNoneOfTheTextIsDrawnWithItsOwnLine();
    void newSampleTextIsDrawnAtOnce();
    void repaintsOpenNoFile();
    void escapeAndEnterLeaveTheWindowOpen();
    void aboutBoxIsModalAndClosesOnEnterAndEscape();
    void commandsAnswerWithoutChangingAnything();
    void listsAreReachedByTheirShortcuts();
    void droppedFileOrFolderOpensAsOnTheCommandLine_data();
    void droppedFileOrFolderOpensAsOnTheCommandLine();
    void commandLineOpensAFolderOrAFile_data();
    void commandLineOpensAFolderOrAFile();
    void commandLineArguments();
    void namesThatWouldActOnTheTextShowTheirCodePoints();
};

void TstFontWindow::setUpShowsTheStartFolder()
{
    Desk desk;
    desk.profile.Set("fonts", "DejaVu Sans (TrueType)", desk.top + "sans.ttf");
    desk.Open();
    QCOMPARE(desk.DirText(), QString::fromStdString(desk.top));
    QCOMPARE(desk.Lines(desk.FontList()), QStringList({"sans.ttf", "Serif.TTF"}));
    QCOMPARE(desk.FontList()->currentRow(), 0);
    QCOMPARE(desk.Lines(desk.DirList()), QStringList({"[%1%2]", "[-/-]", "[-/media/usb-]", "[..]", "[empty]", "[locked]", "[odd]", "[Sub]"}));
    QCOMPARE(desk.workingDirectory->Current(), desk.temp.path().toStdString() + '/');
    // The first font's whole state shows at once.
    QCOMPARE(desk.FontName(), QString("DejaVu Sans"));
    QVERIFY(desk.Installed()->isChecked());
    QCOMPARE(desk.InstallCaption(), QString("&Uninstall"));
    QCOMPARE(desk.Sample()->Image(), desk.Expected(fixtures::DejaVuSans, "AaBbCcEeRrSs"));
}

// Whether the name is installed is asked on a worker: while fontconfig
// keeps the answer, the window shows the sample, its name marked as being
// checked, and Install waits; the state shows once the answer comes.
void TstFontWindow::aNameLookupThatWaitsHoldsUpOnlyTheState()
{
    HeldProfile profile; // outlives the desk, whose window's workers ask it
    Desk desk;
    profile.answers.Set("fonts", "DejaVu Sans (TrueType)", desk.top + "sans.ttf");
    desk.window = std::make_unique<TFontWindow>(desk.search, profile, *desk.workingDirectory, desk.volumes, desk.installer,
                                                desk.fontSwitch, desk.groups, desk.rendering, desk.languages);
    desk.window->show();
    QTRY_COMPARE(desk.FontName(), QString("DejaVu Sans (checking…)"));
    QTRY_COMPARE(desk.Sample()->Image(), desk.Expected(fixtures::DejaVuSans, "AaBbCcEeRrSs"));
    QVERIFY(!desk.Control<QPushButton>("install")->isEnabled());
    QVERIFY(desk.window->SelectionPending());
    // A new text meanwhile is drawn, and the state still comes.
    desk.window->findChild<QLineEdit *>("sampleText")->setText("Other");
    QTRY_COMPARE(desk.Sample()->Image(), desk.Expected(fixtures::DejaVuSans, "Other"));
    QCOMPARE(desk.FontName(), QString("DejaVu Sans (checking…)"));

    profile.LetGo();
    desk.WaitForSelection();
    QCOMPARE(desk.FontName(), QString("DejaVu Sans"));
    QVERIFY(desk.Installed()->isChecked());
    QCOMPARE(desk.InstallCaption(), QString("&Uninstall"));
}

// A lookup stuck inside one call, after the sample was drawn, is given up:
// the sample stands, and Install acts on the name's state as far as known.
void TstFontWindow::aLookupStuckInOneCallKeepsTheSample()
{
    HeldProfile profile; // outlives the desk and the pool, whose workers ask it
    WorkerPool pool(4, std::chrono::milliseconds(100));
    Desk desk;
    profile.answers.Set("fonts", "DejaVu Sans (TrueType)", desk.top + "sans.ttf");
    desk.window = std::make_unique<TFontWindow>(desk.search, profile, *desk.workingDirectory, desk.volumes, desk.installer,
                                                desk.fontSwitch, desk.groups, desk.rendering, desk.languages, nullptr, pool);
    desk.window->show();
    desk.WaitForSelection();
    QCOMPARE(desk.Sample()->Image(), desk.Expected(fixtures::DejaVuSans, "AaBbCcEeRrSs"));
    QVERIFY(desk.window->Selection().face);
    QCOMPARE(desk.FontName(), QString("DejaVu Sans"));
    for (const char *command : {"info", "install", "keep"})
        QVERIFY2(desk.Control<QPushButton>(command)->isEnabled(), command);
    profile.LetGo();
    desk.window.reset();
    // The given-up worker, let go, still uses the desk's installer: it has
    // left its job before the desk goes.
    QTRY_VERIFY_WITH_TIMEOUT(pool.Finish(), 10000);
}

// A drawing stuck inside one call (here waiting for the face the test holds,
// as a thread inside a call that never returns holds it) is given up: the
// frame says why, the face is never used again, and Info, Install and Keep
// are enabled as for a file that cannot be drawn.
void TstFontWindow::aDrawingStuckInOneCallIsGivenUpAndItsCommandsAct()
{
    WorkerPool pool(4, std::chrono::milliseconds(100));
    Desk desk;
    TFontWindow &window = desk.Open(pool);
    desk.WaitForSelection();
    const std::shared_ptr<LoadedFace> face = window.Selection().face;
    QVERIFY(face);
    {
        const LoadedFace::LockedEngine held = face->Lock();
        window.findChild<QLineEdit *>("sampleText")->setText("Stuck");
        QTRY_COMPARE(desk.Sample()->Reason(), QString("Drawing this face never finished."));
        QVERIFY(!window.Selection().face);
        QCOMPARE(window.Selection().loadError, QString("drawing this face never finished"));
        for (const char *command : {"info", "install", "keep"})
            QVERIFY2(window.findChild<QPushButton *>(command)->isEnabled(), command);
    }
    // Once the face is let go, the given-up worker's drawing comes to no one.
    QVERIFY(pool.WaitUntilIdle(std::chrono::seconds(10)));
    QCOMPARE(desk.Sample()->Reason(), QString("Drawing this face never finished."));
}

// A reason in the frame stands on the window's colour in the window's text
// colour: light on a dark desktop, never the frame's black.
void TstFontWindow::theFramesWordsAreInTheWindowsTextColour()
{
    SampleView view;
    QPalette dark = view.palette();
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    view.setPalette(dark);
    view.resize(300, 60);
    view.ShowReason(QStringLiteral("Drawing this face never finished."));
    const QImage shown = view.grab(view.rect().adjusted(1, 1, -1, -1)).toImage();
    int lightest = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const int lightness = QColor(shown.pixel(x, y)).lightness();
            QVERIFY2(lightness >= 0x30, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
            lightest = std::max(lightest, lightness);
        }
    QVERIFY(lightest > 0xA0);
}

void TstFontWindow::windowIsACaptionedDialogOfTheTemplateSize()
{
    Desk desk;
    TFontWindow &window = desk.Open();
    QCOMPARE(window.windowTitle(), QString("Typeglass"));
    // It opens at its template's size, the smallest it can be made.
    QCOMPARE(window.size(), window.minimumSize());
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window.windowIcon().availableSizes(), QList<QSize>({QSize(32, 32)}));
    for (QPushButton *button : window.findChildren<QPushButton *>())
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
    // Every text fits its control.
    for (QLabel *label : window.findChildren<QLabel *>())
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
}

// Made larger, the window widens the font list, which then shows whole
// names, and draws the sample across the wider frame; every line's tip
// gives its whole name; a sample cut mid-letter fades out at the edge.
void TstFontWindow::largerWindowGivesTheListsAndSampleTheRoom()
{
    Desk desk;
    TFontWindow &window = desk.Open();
    desk.WaitForSelection();
    QListWidget *list = desk.FontList();
    for (int row = 0; row < list->count(); ++row)
        QCOMPARE(list->item(row)->toolTip(), list->item(row)->text());
    const QSize before = window.size();
    const int listWidth = list->width();
    const int sampleWidth = desk.Sample()->Image().width();
    window.resize(before + QSize(300, 200));
    QCOMPARE(list->width(), listWidth + 180);
    QTRY_COMPARE(desk.Sample()->Image().width(), sampleWidth + 300);
    for (const char *name : {"close", "sample", "fontName"})
        QVERIFY2(window.findChild<QWidget *>(name)->geometry().right() < window.width(), name);
    window.resize(before - QSize(100, 100));
    QCOMPARE(window.size(), before);
    // A sample cut mid-letter at the frame's edge fades out there.
    auto *sampleText = window.findChild<QLineEdit *>("sampleText");
    sampleText->setText("A");
    QTRY_COMPARE(desk.Sample()->Image().width(), sampleWidth);
    QVERIFY(!desk.Sample()->FadesOut());
    sampleText->setText("WWWWWWWWWW");
    QTRY_VERIFY(desk.Sample()->FadesOut());
}

void TstFontWindow::selectingFollowsClicksAndArrowKeys_data()
{
    QTest::addColumn<bool>("serifInstalled");
    QTest::addColumn<bool>("useKeys");
    QTest::newRow("click, not installed") << false << false;
    QTest::newRow("click, installed") << true << false;
    QTest::newRow("arrow keys, installed") << true << true;
}

void TstFontWindow::selectingFollowsClicksAndArrowKeys()
{
    QFETCH(bool, serifInstalled);
    QFETCH(bool, useKeys);
    Desk desk;
    if (serifInstalled)
        desk.profile.Set("fonts", "Liberation Serif (TrueType)", desk.top + "Serif.TTF");
    desk.Open();
    if (useKeys) {
        desk.ClickFont(0);
        QTest::keyClick(desk.FontList(), Qt::Key_Down);
        desk.WaitForSelection();
    } else {
        desk.ClickFont(1);
    }
    QCOMPARE(desk.FontList()->currentRow(), 1);
    QCOMPARE(desk.FontName(), QString("Liberation Serif"));
    QCOMPARE(desk.Installed()->isChecked(), serifInstalled);
    QCOMPARE(desk.InstallCaption(), serifInstalled ? QString("&Uninstall") : QString("&Install"));

    if (useKeys)
        QTest::keyClick(desk.FontList(), Qt::Key_Up);
    else
        desk.ClickFont(0);
    desk.WaitForSelection();
    QCOMPARE(desk.FontName(), QString("DejaVu Sans"));
    QVERIFY(!desk.Installed()->isChecked());
    QCOMPARE(desk.InstallCaption(), QString("&Install"));

    // A double-click on a font does nothing beyond its first click's selection.
    QTest::mouseDClick(desk.FontList()->viewport(), Qt::LeftButton, {},
                       desk.FontList()->visualItemRect(desk.FontList()->item(0)).center());
    desk.WaitForSelection();
    QCOMPARE(desk.FontName(), QString("DejaVu Sans"));
}

void TstFontWindow::checkBoxDoesNotTickItself()
{
    Desk desk;
    desk.Open();
    QCheckBox *box = desk.Installed();
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isChecked());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(!box->isChecked());
}

void TstFontWindow::tabVisitsTheTabStopsInTemplateOrder()
{
    Desk desk;
    desk.Open();
    const QStringList order = {"installed", "sampleText", "about", "close", "info", "keep", "install"};
    desk.Installed()->setFocus();
    QStringList forward{QApplication::focusWidget()->objectName()};
    for (int step = 0; step < order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forward, order + QStringList{"installed"});

    QStringList backward;
    for (int step = 0; step < order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(backward, order);

    // The lists take the focus only when clicked.
    desk.ClickFont(0);
    QCOMPARE(QApplication::focusWidget(), desk.FontList());
    // Mnemonics reach their buttons: Alt+K clicks Keep; Alt+I, shared by
    // Info and Install, only moves the focus between the two.
    QSignalSpy keep(desk.Control<QPushButton>("keep"), &QPushButton::clicked);
    QTest::keyClick(desk.FontList(), Qt::Key_K, Qt::AltModifier);
    QTRY_COMPARE(keep.count(), 1);
    // Keep opened a window of its own; back to the main window.
    for (KeepWindow *kept : desk.window->findChildren<KeepWindow *>())
        kept->close();
    desk.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(desk.window.get()));
    QSignalSpy install(desk.Control<QPushButton>("install"), &QPushButton::clicked);
    QTest::keyClick(desk.FontList(), Qt::Key_I, Qt::AltModifier);
    QVERIFY(QStringList({"info", "install"}).contains(QApplication::focusWidget()->objectName()));
    QCOMPARE(install.count(), 0);

}

void TstFontWindow::sampleBoxTakesOnlyWhatFits()
{
    Desk desk;
    desk.Open();
    QLineEdit *box = desk.Control<QLineEdit>("sampleText");
    QCOMPARE(box->text(), QString("AaBbCcEeRrSs"));
    box->setFocus();
    box->end(false);
    QTest::keyClicks(box, QString(60, 'W'));
    QVERIFY(box->text().startsWith("AaBbCcEeRrSs"));
    QVERIFY(box->text().size() < 12 + 60);
    QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) < box->width());
    // Room made by deleting is taken again.
    const QString full = box->text();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "WW");
    QCOMPARE(box->text(), full);
}

void TstFontWindow::singleClickInDirectoryListChangesNothing()
{
    Desk desk;
    desk.Open();
    QListWidget *list = desk.DirList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->findItems("[Sub]", Qt::MatchExactly).front()).center());
    QCOMPARE(desk.DirText(), QString::fromStdString(desk.top));
    QCOMPARE(desk.FontList()->count(), 2);
}

void TstFontWindow::doubleClickChangesDirectory()
{
    Desk desk;
    desk.Open();
    desk.DoubleClickDirectory("[Sub]");
    QCOMPARE(desk.DirText(), QString::fromStdString(desk.top + "Sub/"));
    // Whole in the tooltip, where the label is too narrow for a long path.
    QCOMPARE(desk.Control<QLabel>("directory")->toolTip(), desk.DirText());
    QCOMPARE(desk.workingDirectory->Current(), desk.top + "Sub/");
    QCOMPARE(desk.Lines(desk.FontList()), QStringList({"bold.ttf"}));
    QCOMPARE(desk.FontList()->currentRow(), 0);
    QVERIFY(desk.Lines(desk.DirList()).contains("[..]"));

    desk.DoubleClickDirectory("[..]");
    QCOMPARE(desk.DirText(), QString::fromStdString(desk.top));
    QCOMPARE(desk.FontList()->count(), 2);

    // Enter opens the highlighted folder as a double-click does.
    QListWidget *list = desk.DirList();
    list->setFocus();
    list->setCurrentItem(list->findItems("[Sub]", Qt::MatchExactly).front());
    QTest::keyClick(list, Qt::Key_Return);
    desk.WaitForSelection();
    QCOMPARE(desk.DirText(), QString::fromStdString(desk.top + "Sub/"));

    desk.DoubleClickDirectory("[-/-]");
    QCOMPARE(desk.DirText(), QString("/"));
    QVERIFY(!desk.Lines(desk.DirList()).contains("[..]"));
}

// After a change of folder the first font's name, box, caption and sample
// show once it is read; an empty folder clears them and the commands on a font.
void TstFontWindow::stateShowsAtOnceAfterAChangeOfFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("name");
    QTest::newRow("installed first font") << "[Sub]" << true << "DejaVu Sans Bold";
    QTest::newRow("not installed first font") << "[Sub]" << false << "DejaVu Sans Bold";
    QTest::newRow("empty folder") << "[empty]" << false << "";
}

void TstFontWindow::stateShowsAtOnceAfterAChangeOfFolder()
{
    QFETCH(QString, folder);
    QFETCH(bool, installed);
    QFETCH(QString, name);
    Desk desk;
    // The font the user comes from shows the other state. The installed one
    // is the user's, so that it can be uninstalled.
    desk.installer.userFolder = desk.top + "Sub";
    if (installed)
        desk.profile.Set("fonts", "DejaVu Sans Bold (TrueType)", desk.top + "Sub/bold.ttf");
    else
        desk.profile.Set("fonts", "DejaVu Sans (TrueType)", desk.top + "sans.ttf");
    desk.Open();
    QCOMPARE(desk.Installed()->isChecked(), !installed);
    desk.DoubleClickDirectory(folder);
    QCOMPARE(desk.FontName(), name);
    QCOMPARE(desk.Installed()->isChecked(), installed);
    QCOMPARE(desk.InstallCaption(), installed ? QString("&Uninstall") : QString("&Install"));
    const bool any = !name.isEmpty();
    QCOMPARE(desk.Sample()->Image().isNull(), !any);
    for (const char *button : {"install", "info", "keep"})
        QCOMPARE(desk.Control<QPushButton>(button)->isEnabled(), any);
    if (any)
        QCOMPARE(desk.Sample()->Image(), desk.Expected(fixtures::DejaVuSansBold, "AaBbCcEeRrSs"));
}

// The button does what its caption says, for the font the window shows, and
// only once it has looked the state up again.
// Info pressed before the selection is shown opens on that selection once
// it is; Info pressed for a selection left at once acts on none.
void TstFontWindow::aCommandGivenWhileDrawingActsOnTheSelectionShown()
{
    Desk desk;
    desk.Open();
    QListWidget *list = desk.FontList();
    const int sans = desk.Lines(list).indexOf("sans.ttf");
    QVERIFY(sans >= 0);
    list->setCurrentRow(1 - sans);
    list->setCurrentRow(sans);
    QVERIFY(desk.window->SelectionPending());
    desk.Click("info");
    desk.WaitForSelection();
    auto *info = desk.window->findChild<FontInfoDialog *>();
    QVERIFY(info);
    QTRY_VERIFY(info->Facts() != nullptr);
    QCOMPARE(info->Facts()->path, desk.top + "sans.ttf");

    info->hide();
    list->setCurrentRow(1 - sans);
    desk.Click("info");
    list->setCurrentRow(sans);
    desk.WaitForSelection();
    QVERIFY(test::WorkersDelivered()); // a reading of the selection left would have come by now
    QVERIFY(!info->isVisible());
}

// A face turned off whose name nothing else provides is installed already:
// the install button turns it back on and copies nothing.
void TstFontWindow::aFaceTurnedOffIsTurnedOnRatherThanInstalled()
{
    Desk desk;
    QVERIFY(desk.fontSwitch.TurnOff({desk.top + "sans.ttf", std::nullopt}).Ok());
    desk.Open();
    QCOMPARE(desk.Selected(), QString("sans.ttf"));
    QCOMPARE(desk.window->Selection().installed.nameMark, QString("turned off"));
    QVERIFY(!desk.Installed()->isChecked());
    QCOMPARE(desk.InstallCaption(), QString("Turn &On"));
    QVERIFY(!desk.Control<QPushButton>("install")->toolTip().isEmpty());
    desk.ClickInstall();
    QVERIFY(desk.fontSwitch.TurnedOff().fonts.empty());
    QVERIFY(desk.installer.installed.empty());
    QCOMPARE(desk.window->Selection().installed.nameMark, QString());
    QCOMPARE(desk.InstallCaption(), QString("&Install"));
}

// Install's file work runs on a worker: the button is disabled until its
// outcome is shown, so a second click copies and says nothing more.
void TstFontWindow::installIgnoresAnotherClickUntilItsWorkIsDone()
{
    Desk desk;
    desk.installer.installResult = {InstallResult::Outcome::Copied, desk.installer.userFolder + "/Serif.TTF", {}, true};
    desk.Open();
    QCOMPARE(desk.InstallCaption(), QString("&Install"));
    QSignalSpy finished(desk.window.get(), &TFontWindow::InstallFinished);
    test::ModalAnswers answers;
    answers.Press(QMessageBox::Ok);
    desk.Click("install");
    QVERIFY(!desk.Control<QPushButton>("install")->isEnabled());
    desk.Click("install");
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QVERIFY(answers.Done());
    QCOMPARE(desk.installer.installed.size(), 1u);
    QVERIFY(desk.Control<QPushButton>("install")->isEnabled());
}

void TstFontWindow::installButtonActsOnTheShownState()
{
    Desk desk;
    desk.profile.Set("fonts", "DejaVu Sans Bold (TrueType)", desk.top + "Sub/bold.ttf");
    desk.installer.files["DejaVu Sans Bold"] = {desk.installer.userFolder + "/bold.ttf"};
    desk.installer.uninstallResult.outcome = UninstallResult::Outcome::Removed;
    desk.Open();
    desk.DoubleClickDirectory("[Sub]");
    QCOMPARE(desk.InstallCaption(), QString("&Uninstall"));
    test::ModalAnswers answers;
    answers.Press(QMessageBox::Yes).Press(QMessageBox::Ok);
    desk.ClickInstall();
    QVERIFY(answers.Done());
    QVERIFY(desk.installer.installed.empty());
    QCOMPARE(desk.installer.uninstalled, std::vector<std::string>{desk.installer.userFolder + "/bold.ttf"});

    // Installed meanwhile by someone else: the window says so, shows it and
    // copies nothing.
    desk.installer.uninstalled.clear();
    desk.DoubleClickDirectory("[..]");
    QCOMPARE(desk.InstallCaption(), QString("&Install"));
    desk.profile.Set("fonts", "DejaVu Sans (TrueType)", "/usr/share/fonts/sans.ttf");
    QString said;
    test::ModalAnswers meanwhile;
    meanwhile.Press(QMessageBox::Ok, &said);
    desk.ClickInstall();
    QVERIFY(meanwhile.Done());
    QVERIFY2(said.contains("was installed meanwhile") && said.contains("Nothing was done"), qPrintable(said));
    QVERIFY(desk.installer.installed.empty());
    QVERIFY(desk.Installed()->isChecked());
    QCOMPARE(desk.InstallCaption(), QString("&Uninstall"));
}

void TstFontWindow::folderThatCannotBeOpenedIsReported()
{
    Desk desk;
    desk.Open();
    QString caption;
    test::ModalAnswers refused;
    refused.Then("QMessageBox", [&caption](QWidget *modal) {
        caption = modal->windowTitle();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    desk.DoubleClickDirectory("[locked]");
    QVERIFY(refused.Done());
    QCOMPARE(caption, QString("Typeglass"));
    QCOMPARE(desk.DirText(), QString::fromStdString(desk.top));
    QCOMPARE(desk.workingDirectory->Current(), desk.top);
    QCOMPARE(desk.Lines(desk.FontList()), QStringList({"sans.ttf", "Serif.TTF"}));
    QVERIFY(desk.Lines(desk.DirList()).contains("[locked]"));

    // A folder the working directory refuses is reported the same way; a
    // name with "%1%2" in it is shown as it is.
    desk.workingDirectory->FailDirectory(desk.top + "%1%2/", ENOTDIR);
    QString said;
    test::ModalAnswers answers;
    answers.Press(QMessageBox::Ok, &said);
    desk.DoubleClickDirectory("[%1%2]");
    QVERIFY(answers.Done());
    QCOMPARE(said, "The folder " + QString::fromStdString(desk.top) + "%1%2/ cannot be opened: Not a directory.");
    QCOMPARE(desk.DirText(), QString::fromStdString(desk.top));
}

void TstFontWindow::folderTooLargeForTheCatalogueIsSaid()
{
    Desk desk;
    std::vector<Entry> many;
    for (int i = 0; i < TFontCollection::MaxCount + 10; ++i)
        many.push_back({std::to_string(i) + ".ttf", 0});
    desk.search.AddDirectory(desk.top + "%1%2/", many);
    desk.Open();
    // The notice comes once the scan is over; it is answered from within its
    // own modal loop, since it opens inside the waits below.
    QString text;
    test::ModalAnswers answer;
    answer.Press(QMessageBox::Ok, &text);
    desk.DoubleClickDirectory("[%1%2]");
    QCOMPARE(desk.FontList()->count(), TFontCollection::MaxCount);
    QTRY_VERIFY(!text.isEmpty());
    QCOMPARE(text, "The folder " + QString::fromStdString(desk.top)
                       + "%1%2/ holds more than 16380 fonts; only the first 16380 are listed.");
}

// A collection that only claims faces is one line, one of more faces than a
// file may list is cut and said to be, and a font beside them is listed
// and chosen from the command line.
void TstFontWindow::collectionCannotCrowdOutTheFolder()
{
    Desk desk;
    const QString crowd = desk.temp.filePath("crowd");
    QVERIFY(fixtures::CopyFont(fixtures::DejaVuSans, crowd, "DejaVuSans.ttf"));
    const test::Bytes face = test::FontWithNames(test::MacRomanNames("Face"));
    test::WriteFile((crowd + "/hostile.ttc").toStdString(), test::FacesSharingOneFont(face));
    test::WriteFile((crowd + "/big.ttc").toStdString(), test::DirectoriesSharingOneFont(face, 300));
    desk.search.AddDirectory(desk.top + "crowd/", {{"hostile.ttc", 0}, {"big.ttc", 0}, {"DejaVuSans.ttf", 0}});
    desk.Open();
    QString text;
    test::ModalAnswers answer;
    answer.Press(QMessageBox::Ok, &text);
    QVERIFY(desk.WaitForOpened([&](PathOpened opened) { OpenStartPath(*desk.window, desk.top + "crowd/DejaVuSans.ttf", opened); }).Ok());
    QCOMPARE(desk.Selected(), QString("DejaVuSans.ttf"));
    QCOMPARE(desk.FontList()->count(), 258);
    QCOMPARE(desk.Lines(desk.FontList()).mid(255), QStringList({"big.ttc#255", "DejaVuSans.ttf", "hostile.ttc"}));
    QTRY_VERIFY(!text.isEmpty());
    QCOMPARE(text, "The collection " + QString::fromStdString(desk.top)
                       + "crowd/big.ttc holds 300 faces; only the first 256 are listed.");
}

// On a scaled screen the face is rasterised at the screen's resolution, not
// drawn at the frame's and blown up; run again at twice the scale.
void TstFontWindow::sampleIsDrawnInTheScreensPixels()
{
    Desk desk;
    desk.Open();
    desk.ClickFont(0);
    const qreal scale = desk.Sample()->devicePixelRatioF();
    const QImage drawn = desk.Sample()->Image();
    QCOMPARE(drawn.devicePixelRatio(), scale);
    QCOMPARE(drawn.size(), (QSizeF(desk.SampleRect().size()) * scale).toSize());
    DrawBudget budget = test::AmpleBudget();
    QCOMPARE(drawn, RenderSample(*test::LoadFace(fixtures::DejaVuSans.toStdString()), "AaBbCcEeRrSs", desk.SampleRect(), budget, scale).image);
}

void TstFontWindow::sampleIsDrawnInsideSampleRectOnly()
{
    Desk desk;
    desk.Open();
    QLineEdit *box = desk.Control<QLineEdit>("sampleText");
    box->setText("WWWWWWWW");
    desk.WaitForSelection();
    desk.ClickFont(0);
    const QImage shown = desk.Sample()->grab().toImage();
    const QRect inside = desk.SampleRect();
    int inked = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const bool border = x == 0 || y == 0 || x == shown.width() - 1 || y == shown.height() - 1;
            const QRgb pixel = shown.pixel(x, y);
            if (inside.contains(x, y))
                inked += qGray(pixel) < 128;
            else if (!border)
                QVERIFY2(pixel == desk.Sample()->palette().window().color().rgb(), qPrintable(QString("%1,%2").arg(x).arg(y)));
        }
    }
    QVERIFY(inked > 100);
    // The text runs past the right edge, so the drawing's last column is
    // inked somewhere, and the frame fades it out there.
    const QImage drawn = desk.Sample()->Image();
    bool edgeInked = false;
    for (int y = 0; y < drawn.height(); ++y)
        edgeInked |= qGray(drawn.pixel(drawn.width() - 1, y)) < 128;
    QVERIFY(edgeInked);
    QVERIFY(desk.Sample()->FadesOut());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        QCOMPARE(shown.pixel(inside.right(), y), qRgb(255, 255, 255));
}

void TstFontWindow::twoFacesGiveDifferentPictures()
{
    Desk desk;
    desk.Open();
    desk.ClickFont(0);
    const QImage sans = desk.Sample()->Image();
    desk.ClickFont(1);
    const QImage serif = desk.Sample()->Image();
    QVERIFY(sans != serif);
    QCOMPARE(sans, desk.Expected(fixtures::DejaVuSans, "AaBbCcEeRrSs"));
    QCOMPARE(serif, desk.Expected(fixtures::LiberationSerif, "AaBbCcEeRrSs"));
}

// Each face of a collection is a line of its own, with its own name and its
// own sample.
void TstFontWindow::eachFaceOfACollectionIsALineOfItsOwn()
{
    const QString wqy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    if (!QFile::exists(wqy))
        QSKIP("fonts-wqy-microhei is not installed");
    Desk desk;
    QVERIFY(QDir().mkpath(desk.temp.filePath("empty")));
    QVERIFY(QFile::copy(wqy, desk.temp.filePath("empty/faces.ttc")));
    desk.search.AddDirectory(desk.top + "empty/", {{"faces.ttc", 0}});
    desk.Open();
    desk.DoubleClickDirectory("[empty]");
    QTRY_COMPARE(desk.Lines(desk.FontList()), QStringList({"faces.ttc#0", "faces.ttc#1"}));
    desk.WaitForSelection();
    QCOMPARE(desk.FontName(), QString("WenQuanYi Micro Hei"));
    const QImage first = desk.Sample()->Image();
    desk.ClickFont(1);
    QCOMPARE(desk.FontName(), QString("WenQuanYi Micro Hei Mono"));
    QVERIFY(!desk.Sample()->Image().isNull());
    QVERIFY(desk.Sample()->Image() != first);

    // Uninstalling one face deletes the file and says the other goes with it.
    desk.installer.userFolder = desk.temp.filePath("user").toStdString();
    QVERIFY(QDir().mkpath(desk.temp.filePath("user")));
    QVERIFY(QFile::copy(wqy, desk.temp.filePath("user/faces.ttc")));
    desk.installer.files["WenQuanYi Micro Hei Mono"] = {desk.installer.userFolder + "/faces.ttc"};
    desk.profile.Set("fonts", "WenQuanYi Micro Hei Mono (TrueType)", desk.installer.userFolder + "/faces.ttc");
    desk.ClickFont(0);
    desk.ClickFont(1);
    QCOMPARE(desk.InstallCaption(), QString("&Uninstall"));
    QString asked;
    test::ModalAnswers answers;
    answers.Press(QMessageBox::No, &asked);
    desk.ClickInstall();
    QVERIFY(answers.Done());
    QVERIFY2(asked.contains("deleted with every face it holds"), qPrintable(asked));
}

// A file that claims an installed font's name is drawn in its own face, and
// the window says which file, and which face of it, the installed one is.
void TstFontWindow::namesakeIsDrawnInItsOwnFace_data()
{
    QTest::addColumn<QString>("installedFile"); // relative to the folder
    QTest::addColumn<int>("installedFace");     // the face fontconfig lists for the name
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("note");
    // The mark names the font folder the installed file lies in: here the
    // folder above the test's.
    QTest::newRow("another file") << "Serif.TTF" << 0 << "another file in %1" << "Installed from another file: %1Serif.TTF";
    QTest::newRow("an identical copy") << "Sub/sans-copy.ttf" << 0 << "a copy in %1" << "Installed from an identical copy of this file: %1Sub/sans-copy.ttf.";
    QTest::newRow("this very file") << "sans.ttf" << 0 << "" << "Installed from this very file (%1sans.ttf).";
    QTest::newRow("another face of this very file") << "sans.ttf" << 1 << "another face in %1" << "Installed from another face of this very file: %1sans.ttf#1.";
    QTest::newRow("another face of a copy") << "Sub/sans-copy.ttf" << 2 << "another face in %1" << "Installed from another face of an identical copy of this file: %1Sub/sans-copy.ttf#2.";
}

void TstFontWindow::namesakeIsDrawnInItsOwnFace()
{
    QFETCH(QString, installedFile);
    QFETCH(int, installedFace);
    QFETCH(QString, mark);
    QFETCH(QString, note);
    Desk desk;
    QVERIFY(fixtures::CopyFont(fixtures::DejaVuSans, desk.temp.path() + "/Sub", "sans-copy.ttf"));
    const QString top = QString::fromStdString(desk.top);
    desk.profile.Set("fonts", "DejaVu Sans (TrueType)", (top + installedFile).toStdString());
    desk.installer.faces["DejaVu Sans"] = {{(top + installedFile).toStdString(), std::uint32_t(installedFace)}};
    const QString fontFolder = QFileInfo(desk.temp.path()).absolutePath();
    desk.installer.fontFolders = {fontFolder.toStdString()};
    desk.Open();
    QCOMPARE(desk.window->Selection().installed.nameMark, mark.arg(fontFolder));
    QVERIFY(mark.isEmpty() ? desk.FontName() == "DejaVu Sans" : NameAndMarkShown(desk.FontName(), "DejaVu Sans", mark.arg(fontFolder)));
    QVERIFY(desk.Installed()->isChecked());
    QVERIFY2(desk.Installed()->toolTip().contains(note.arg(top)), qPrintable(desk.Installed()->toolTip()));
    QCOMPARE(desk.Control<QLabel>("fontName")->toolTip(), desk.Installed()->toolTip());
    QVERIFY(desk.Control<QLabel>("fontName")->fontMetrics().horizontalAdvance(desk.FontName()) <= desk.Control<QLabel>("fontName")->width());
    const QImage own = desk.Expected(fixtures::DejaVuSans, "AaBbCcEeRrSs");
    QCOMPARE(desk.Sample()->Image(), own);
    QVERIFY(own != desk.Expected(fixtures::LiberationSerif, "AaBbCcEeRrSs"));
}

// Another version of a font installed for every user: the box is ticked and
// the caption says Uninstall, as for any installed font, but the button is
// disabled before anything is asked, its tooltip says why, and the name's
// mark says where the installed file is. The user's own is offered.
void TstFontWindow::systemFontSaysBeforeItCannotBeUninstalled_data()
{
    QTest::addColumn<bool>("system");
    QTest::newRow("installed for every user") << true;
    QTest::newRow("in the user's folder") << false;
}

void TstFontWindow::systemFontSaysBeforeItCannotBeUninstalled()
{
    QFETCH(bool, system);
    Desk desk;
    const std::string folder = system ? "/usr/share/fonts" : QDir::homePath().toStdString() + "/.local/share/fonts";
    const std::string installed = folder + "/truetype/liberation/LiberationSerif-Regular.ttf";
    desk.installer.fontFolders = {"/usr/share/fonts"};
    desk.installer.userFolder = QDir::homePath().toStdString() + "/.local/share/fonts";
    desk.profile.Set("fonts", "Liberation Serif (TrueType)", installed);
    desk.installer.files["Liberation Serif"] = {installed};
    desk.Open();
    desk.ClickFont(1);
    const QString mark = QString("another file in %1").arg(system ? QString::fromStdString(folder) : QString("~/.local/share/fonts"));
    QCOMPARE(desk.window->Selection().installed.nameMark, mark);
    QVERIFY2(NameAndMarkShown(desk.FontName(), "Liberation Serif", mark), qPrintable(desk.FontName()));
    QVERIFY(desk.Installed()->isChecked());
    QCOMPARE(desk.InstallCaption(), QString("&Uninstall"));
    auto *button = desk.Control<QPushButton>("install");
    QCOMPARE(button->isEnabled(), !system);
    QCOMPARE(button->toolTip(), system ? QString("Cannot be uninstalled here: installed for every user in /usr/share/fonts; "
                                                 "only an administrator can remove it.")
                                       : QString());
    // The next font is another's to say.
    desk.ClickFont(0);
    QVERIFY(button->isEnabled());
    QVERIFY(button->toolTip().isEmpty());
}

// A file that cannot be drawn says why in the frame; Install and Keep refuse
// it with that reason.
void TstFontWindow::fileThatIsNoFontSaysWhy_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("random bytes") << "random.ttf" << "Not a font file: FreeType cannot load a face from it.";
    QTest::newRow("zero bytes") << "empty.ttf" << "Not a font file: the file is empty.";
    QTest::newRow("cut short") << "cut.ttf" << "Not a font file: the face is damaged or the file cut short.";
    QTest::newRow("FIFO") << "fifo.ttf" << "Cannot be read: not a regular file.";
    QTest::newRow("folder") << "folder.ttf" << "Cannot be read: not a regular file.";
}

void TstFontWindow::fileThatIsNoFontSaysWhy()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    Desk desk;
    desk.Open();
    desk.DoubleClickDirectory("[odd]");
    const int row = desk.Lines(desk.FontList()).indexOf(file);
    QVERIFY(row >= 0);
    desk.ClickFont(row);
    QCOMPARE(desk.Sample()->Reason(), reason);
    QVERIFY(desk.Sample()->Image().isNull());
    const QString path = QString::fromStdString(desk.top) + "odd/" + file;
    desk.installer.installResult = {InstallResult::Outcome::Copied, "/home/user/.local/share/fonts/" + file.toStdString(), {}, true};
    QString lowered = reason;
    lowered[0] = lowered[0].toLower();
    for (const char *button : {"keep", "install"}) {
        QString said;
        test::ModalAnswers answers;
        answers.Press(QMessageBox::Ok, &said);
        desk.Click(button);
        // Install compares the files on a worker before it says why not.
        QTRY_VERIFY(answers.Done());
        QVERIFY2(said.contains(path) && said.contains(lowered.chopped(1)), qPrintable(said));
    }
    QVERIFY(desk.installer.installed.empty());
    QVERIFY(desk.window->findChildren<KeepWindow *>().isEmpty());
}

// A face that maps none of the sample text is drawn with a line of its
// own below a note saying so, whether or not its missing glyph is blank;
// Keep keeps the line and the note. Given a character it maps, it draws
// the text, its boxes telling what it lacks.
void TstFontWindow::faceOfNoneOfTheTextIsDrawnWithItsOwnLine_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("mapped");
    QTest::newRow("colour bitmaps") << "emoji.ttf" << NotoColorEmoji << "its emoji:" << QString::fromUtf8("A\U0001F600");
    QTest::newRow("a box for what it lacks") << "kufi.ttf" << NotoKufiArabic << "its own script, Arabic:" << QString::fromUtf8("A\u0627");
}

void TstFontWindow::faceOfNoneOfTheTextIsDrawnWithItsOwnLine()
{
    QFETCH(QString, file);
    QFETCH(QString, original);
    QFETCH(QString, note);
    QFETCH(QString, mapped);
    if (!QFile::exists(original))
        QSKIP("the Noto fonts are not installed");
    Desk desk;
    desk.Open();
    desk.DoubleClickDirectory("[odd]");
    desk.ClickFont(int(desk.Lines(desk.FontList()).indexOf(file)));
    const QString sampleText = desk.Control<QLineEdit>("sampleText")->text();
    QVERIFY(desk.Sample()->Reason().isEmpty());
    QVERIFY2(desk.Sample()->Note().startsWith("None of ") && desk.Sample()->Note().endsWith(note), qPrintable(desk.Sample()->Note()));
    QVERIFY(desk.Sample()->toolTip().contains(desk.Sample()->Note()));
    QVERIFY(desk.Sample()->Image() != desk.Expected(original, sampleText));
    QVERIFY(desk.Sample()->Image() != desk.Expected(original, " "));

    desk.Click("keep");
    const QList<KeepWindow *> kept = desk.window->findChildren<KeepWindow *>();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.front()->Sample(), desk.Sample()->Image());
    QCOMPARE(kept.front()->Note(), desk.Sample()->Note());
    QCOMPARE(kept.front()->findChild<SampleView *>("sample")->Note(), desk.Sample()->Note());

    desk.Control<QLineEdit>("sampleText")->setText(mapped);
    desk.WaitForSelection();
    QVERIFY(desk.Sample()->Note().isEmpty());
    QCOMPARE(desk.Sample()->Image(), desk.Expected(original, mapped));
}

void TstFontWindow::newSampleTextIsDrawnAtOnce()
{
    Desk desk;
    desk.Open();
    QLineEdit *box = desk.Control<QLineEdit>("sampleText");
    box->selectAll();
    QTest::keyClicks(box, "Qz");
    desk.WaitForSelection();
    QCOMPARE(desk.Sample()->Image(), desk.Expected(fixtures::DejaVuSans, "Qz"));
    QCOMPARE(desk.FontName(), QString("DejaVu Sans"));
    // The box shows emoji typed in the desktop's emoji family, once its
    // text is more than ASCII.
    const QString emoji = QString::fromStdString(EmojiFamily());
    QVERIFY(emoji.isEmpty() || !box->font().families().contains(emoji));
    box->insert(QString::fromUtf8("\U0001F600"));
    desk.WaitForSelection();
    QVERIFY(emoji.isEmpty() || box->font().families().contains(emoji));
    // A text the face has part of keeps its missing-glyph boxes; one it
    // lacks entirely draws a line of the face's own, and says so.
    box->setText(QString::fromUtf8("Q中文"));
    desk.WaitForSelection();
    QVERIFY(desk.Sample()->Reason().isEmpty());
    QVERIFY(desk.Sample()->Note().isEmpty());
    QCOMPARE(desk.Sample()->Image(), desk.Expected(fixtures::DejaVuSans, QString::fromUtf8("Q中文")));
    box->setText(QString::fromUtf8("中文"));
    desk.WaitForSelection();
    QVERIFY(desk.Sample()->Note().startsWith(QString::fromUtf8("None of 中文 is in this font")));
    QVERIFY(desk.Sample()->Image() != desk.Expected(fixtures::DejaVuSans, QString::fromUtf8("中文")));
    QVERIFY(desk.Sample()->Image() != desk.Expected(fixtures::DejaVuSans, " "));
    // An empty text draws nothing, and still knows the file is a font.
    box->clear();
    desk.WaitForSelection();
    QVERIFY(!desk.Sample()->Image().isNull());
    QVERIFY(desk.Sample()->Reason().isEmpty());
}

// Repaints of every kind paint what the selection holds and open no file;
// the selection itself does (the counter sees it).
void TstFontWindow::repaintsOpenNoFile()
{
    Desk desk;
    test::OpenCounter opens(desk.top + "Serif.TTF");
    QVERIFY(opens.Watching());
    desk.Open();
    desk.ClickFont(1);
    QVERIFY(opens.OpensSinceLastAsked() > 0);
    const QImage shown = desk.Sample()->Image();
    QLineEdit *box = desk.Control<QLineEdit>("sampleText");
    box->setFocus();
    for (int round = 0; round < 20; ++round) {
        desk.window->repaint();
        desk.Sample()->repaint();
        box->repaint(); // as the cursor blinks
        QTest::mouseMove(desk.Control<QPushButton>("install"));
        QTest::mouseMove(desk.Control<QPushButton>("keep"));
        desk.window->update();
        QCoreApplication::processEvents();
    }
    desk.window->hide();
    desk.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(desk.window.get()));
    QCOMPARE(opens.OpensSinceLastAsked(), 0);
    QCOMPARE(desk.Sample()->Image(), shown);
}

void TstFontWindow::escapeAndEnterLeaveTheWindowOpen()
{
    Desk desk;
    TFontWindow &window = desk.Open();
    for (QWidget *focus : {static_cast<QWidget *>(desk.Control<QLineEdit>("sampleText")),
                           static_cast<QWidget *>(desk.Control<QPushButton>("about"))}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY(window.isVisible());
    }
    QTest::mouseClick(desk.Control<QPushButton>("close"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

void TstFontWindow::aboutBoxIsModalAndClosesOnEnterAndEscape()
{
    Desk desk;
    desk.Open();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        QString caption;
        QString kind;
        AnswerNextModal(key, &caption, &kind);
        QTest::mouseClick(desk.Control<QPushButton>("about"), Qt::LeftButton);
        QCOMPARE(caption, QString("About Typeglass"));
        QCOMPARE(kind, QString("typeglass::TAboutDialog"));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!desk.window->findChild<TAboutDialog *>());
        QCOMPARE(desk.FontName(), QString("DejaVu Sans"));
    }
    QCOMPARE(TAboutDialog::LogoRect(300), QRect(68, 33, 164, 70));
}

void TstFontWindow::commandsAnswerWithoutChangingAnything()
{
    Desk desk;
    desk.Open();
    desk.ClickFont(1);
    QTest::mouseClick(desk.Control<QPushButton>("keep"), Qt::LeftButton);
    desk.Control<QAction>("group")->trigger();
    QCOMPARE(desk.FontName(), QString("Liberation Serif"));
    QCOMPARE(desk.FontList()->currentRow(), 1);
    QVERIFY(!QApplication::activeModalWidget());
}

// `typeglass PATH`, PATH as given on the command line started in the
// folder: the folder and font listed after it, or the problem said on
// standard error and in a message box, the window as it started.
// Neither list is a tab stop; a shortcut each takes the keyboard there, and
// the font list's menu lists both with their keys.
void TstFontWindow::listsAreReachedByTheirShortcuts()
{
    Desk desk;
    desk.Open();
    for (QListWidget *list : {desk.FontList(), desk.DirList()})
        QVERIFY(!(list->focusPolicy() & Qt::TabFocus));
    desk.Control<QLineEdit>("sampleText")->setFocus();
    QTest::keyClick(desk.window.get(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), desk.DirList());
    QTest::keyClick(desk.window.get(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), desk.FontList());
    QTest::keyClick(desk.FontList(), Qt::Key_Down);
    desk.WaitForSelection();
    QCOMPARE(desk.Selected(), QString("Serif.TTF"));

    QStringList menu;
    for (const QAction *action : desk.FontList()->actions())
        menu << action->text() + ' ' + action->shortcut().toString();
    QVERIFY2(menu.contains("Go to the &Font List Ctrl+L") && menu.contains("Go to the &Directory List Ctrl+D"),
             qPrintable(menu.join('|')));
    QCOMPARE(desk.FontList()->contextMenuPolicy(), Qt::ActionsContextMenu);
}

void TstFontWindow::droppedFileOrFolderOpensAsOnTheCommandLine_data()
{
    QTest::addColumn<QString>("dropped"); // below the top folder
    QTest::addColumn<QString>("folder");  // listed afterwards
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("said");       // a problem said in a message box
    QTest::newRow("font file") << "Sub/bold.ttf" << "Sub/" << "bold.ttf" << false;
    QTest::newRow("folder") << "Sub" << "Sub/" << "bold.ttf" << false;
    QTest::newRow("gone") << "gone.ttf" << "" << "sans.ttf" << true;
}

// A file or folder dropped from a file manager opens as `typeglass PATH`
// does; a web address is not taken.
void TstFontWindow::droppedFileOrFolderOpensAsOnTheCommandLine()
{
    QFETCH(QString, dropped);
    QFETCH(QString, folder);
    QFETCH(QString, selected);
    QFETCH(bool, said);
    Desk desk;
    desk.Open();
    OpenDroppedPaths(*desk.window);
    const auto drop = [&](const QUrl &url) {
        QMimeData data;
        data.setUrls({url});
        const QPoint at = desk.Sample()->geometry().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(desk.window.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(desk.window.get(), &dropped);
        return true;
    };
    QVERIFY(!drop(QUrl("https://example.org/font.ttf")));
    QString box;
    test::ModalAnswers answers;
    if (said)
        answers.Press(QMessageBox::Ok, &box);
    QVERIFY(drop(QUrl::fromLocalFile(desk.temp.filePath(dropped))));
    desk.WaitForSelection();
    QVERIFY(answers.Done());
    QVERIFY2(said == box.contains("cannot be opened: No such file or directory"), qPrintable(box));
    QCOMPARE(desk.DirText(), QString::fromStdString(desk.top) + folder);
    QCOMPARE(desk.Selected(), selected);
}

void TstFontWindow::commandLineOpensAFolderOrAFile_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("folder"); // listed afterwards, below the top folder
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("problem"); // said, after the path; empty for none
    QTest::newRow("folder") << "Sub" << "Sub/" << "bold.ttf" << "";
    QTest::newRow("font file") << "Sub/../Serif.TTF" << "" << "Serif.TTF" << "";
    QTest::newRow("absolute font file") << "%top%/sans.ttf" << "" << "sans.ttf" << "";
    QTest::newRow("missing") << "missing.ttf" << "" << "sans.ttf" << "No such file or directory";
    QTest::newRow("folder that cannot be read") << "locked" << "" << "sans.ttf" << "Permission denied";
    QTest::newRow("no font file") << "notes.txt" << "" << "sans.ttf" << "its folder does not list it as a font file";
    QTest::newRow("missing, named with controls") << QString::fromUtf8("gone\x1b[7m\n\u202e.ttf") << "" << "sans.ttf"
                                                  << "No such file or directory";
}

void TstFontWindow::commandLineOpensAFolderOrAFile()
{
    QFETCH(QString, argument);
    QFETCH(QString, folder);
    QFETCH(QString, selected);
    QFETCH(QString, problem);
    Desk desk;
    QDir(desk.temp.path()).mkdir("locked");
    QFile notes(desk.temp.filePath("notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    desk.Open();
    argument.replace("%top%", desk.temp.path());
    const CommandLine line = ReadCommandLine({argument.toStdString()}, desk.temp.path().toStdString());
    QVERIFY(line.error.empty());
    const Status opened = desk.WaitForOpened([&](PathOpened done) { OpenStartPath(*desk.window, line.path, done); });
    QCOMPARE(QString::fromStdString(opened.Error()), problem);
    QCOMPARE(desk.DirText(), QString::fromStdString(desk.top) + folder);
    QCOMPARE(desk.Selected(), selected);
    QCOMPARE(QString::fromStdString(desk.window->Selection().FileName), selected);
    if (opened.Ok())
        return;
    std::FILE *errors = std::tmpfile();
    QString boxed;
    test::ModalAnswers answers;
    answers.Press(QMessageBox::Ok, &boxed);
    ReportStartProblem(*desk.window, PathProblem(line.path, opened.Error()), errors);
    QVERIFY(answers.Done());
    // The message box shows a character that would act on the text around
    // it by its code point.
    const QString expected = QString::fromStdString(line.path)
                                 .replace(QChar(0x1B), "<U+001B>")
                                 .replace(QChar('\n'), "<U+000A>")
                                 .replace(QChar(0x202E), "<U+202E>")
                             + " cannot be opened: " + problem + '.';
    QCOMPARE(boxed, expected);
    char said[512] = {};
    std::rewind(errors);
    QVERIFY(std::fgets(said, sizeof said, errors));
    std::fclose(errors);
    // The terminal gets the same one line, nothing in it acting on the terminal.
    QCOMPARE(QString::fromUtf8(said), "typeglass: " + expected + '\n');
}

// The path the window opens; the options and bad usage end to end in
// tst_typeglass.
void TstFontWindow::commandLineArguments()
{
    using Request = CommandLine::Request;
    const struct {
        std::vector<std::string> arguments;
        std::string path;
        std::string error;
        Request request;
    } cases[] = {
        {{}, "", "", Request::Window},
        {{"a/./b/../c.ttf"}, "/home/u/a/c.ttf", "", Request::Window},
        {{"/fonts/"}, "/fonts/", "", Request::Window},
        {{"--", "-odd.ttf"}, "/home/u/-odd.ttf", "", Request::Window},
        {{"-"}, "/home/u/-", "", Request::Window},
        {{"a.ttf", "-h"}, "", "", Request::Help},
        {{"-x"}, "", "unknown option '-x'", Request::Window},
        {{"a", "b"}, "", "one FOLDER or FONT FILE at most, not 2", Request::Window},
        {{""}, "", "an empty path names no folder or file", Request::Window},
    };
    for (const auto &c : cases) {
        const CommandLine line = ReadCommandLine(c.arguments, "/home/u");
        QCOMPARE(line.path, c.path);
        QCOMPARE(line.error, c.error);
        QCOMPARE(line.request, c.request);
    }
}

QTEST_MAIN(TstFontWindow)
// A file name with a line break, a bidirectional control or a character
// that shows as nothing shows them by their code points: the line stays one,
// nothing after them is reordered and no character hides.
void TstFontWindow::namesThatWouldActOnTheTextShowTheirCodePoints()
{
    Desk desk;
    const QString name = QString::fromUtf8("a\nb\u202Ec\u200B\uFEFF\u2064.ttf");
    QVERIFY(fixtures::CopyFont(fixtures::DejaVuSans, desk.temp.path() + "/empty", name));
    desk.search.AddDirectory(desk.top + "empty/", {{name.toStdString(), 0}});
    desk.Open();
    desk.DoubleClickDirectory("[empty]");
    QVERIFY2(desk.Lines(desk.FontList()).contains("a<U+000A>b<U+202E>c<U+200B><U+FEFF><U+2064>.ttf"), qPrintable(desk.Lines(desk.FontList()).join('|')));
}

#include "tst_fontwindow.moc"
