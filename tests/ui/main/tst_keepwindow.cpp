// Keep: each click opens a window of its own with the sample as the frame
// showed it, which later browsing leaves as it is; copying it, saving it as
// a PNG file, and the failures of saving.
#include "tests/drawing/drawnsample.h"
#include "tests/ui/fontdesk.h"

#include "platform/memorygroupstore.h"
#include "tests/support/filesizelimit.h"
#include "ui/main/keepwindow.h"

#include <QClipboard>
#include <QFileDialog>

using namespace typeglass;
using test::FontDesk;
using test::ModalAnswers;

namespace {

constexpr int FrameInset = 2;

QList<KeepWindow *> Kept(const FontDesk &desk)
{
    return desk.window->findChildren<KeepWindow *>(Qt::FindDirectChildrenOnly);
}

// Keeps the sample the frame shows now; the window that opened.
KeepWindow *Keep(const FontDesk &desk)
{
    const auto before = Kept(desk).size();
    desk.Click("keep");
    const auto kept = Kept(desk);
    if (kept.size() != before + 1)
        return nullptr;
    if (!QTest::qWaitForWindowExposed(kept.back()))
        return nullptr;
    return kept.back();
}

// The picture the window shows inside its frame, and the kept picture, up
// to where a cut sample fades out.
std::pair<QImage, QImage> ShownAndKept(KeepWindow &kept)
{
    auto *view = kept.findChild<SampleView *>("sample");
    QRect picture = kept.Sample().rect();
    if (view->FadesOut())
        picture.setRight(picture.right() - SampleView::FadeWidth);
    const QImage shown = view->grab().toImage().copy(picture.translated(FrameInset, FrameInset));
    return {shown.convertToFormat(kept.Sample().format()), kept.Sample().copy(picture)};
}

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Saves the kept picture through the file dialog as `path`.
void SaveAs(KeepWindow &kept, ModalAnswers &answers)
{
    QTest::mouseClick(kept.findChild<QPushButton *>("save"), Qt::LeftButton);
    QVERIFY(answers.Done());
}

} // namespace

class TstKeepWindow : public QObject {
    Q_OBJECT

private slots:
    void eachKeepOpensAWindowThatStaysAsItWas();
    void keptWindowsCloseWithTheMainWindow();
    void copyPutsThePictureOnTheClipboard();
    void saveWritesAPngAndReplacesOnlyWhenAsked();
    void aFailedSaveSaysWhyAndKeepsTheOldFile();
    void keepWithoutASampleSaysSo();
    void titleShowsTheFileNameAsItIs_data();
    void titleShowsTheFileNameAsItIs();
};

void TstKeepWindow::eachKeepOpensAWindowThatStaysAsItWas()
{
    FontDesk desk;
    MemoryGroupStore groups;
    desk.Open(groups);
    desk.ClickFont(1);
    const QImage serif = desk.Sample()->Image();
    KeepWindow *first = Keep(desk);
    QVERIFY(first);
    QVERIFY(first->isWindow());
    QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(first->windowTitle(), QString("Liberation Serif — %1serif.ttf").arg(QString::fromStdString(desk.a)));
    QCOMPARE(first->Sample(), serif);
    QCOMPARE(ShownAndKept(*first).first, ShownAndKept(*first).second);

    // Another font and another text: a second window, the first unchanged.
    desk.ClickFont(0);
    auto *text = desk.Control<QLineEdit>("sampleText");
    text->selectAll();
    QTest::keyClicks(text, "Hamburgefonts");
    desk.WaitForSelection();
    desk.window->repaint();
    KeepWindow *second = Keep(desk);
    QVERIFY(second);
    QCOMPARE(second->Sample(), test::DrawnSample(desk.a + "sans.ttf", "Hamburgefonts", desk.Sample()->Image().rect().translated(2, 2)).image);
    QCOMPARE(second->windowTitle(), QString("DejaVu Sans — %1sans.ttf").arg(QString::fromStdString(desk.a)));
    QCOMPARE(first->Sample(), serif);
    QCOMPARE(ShownAndKept(*first).first, ShownAndKept(*first).second);
    // One below the other, not on top of each other.
    QVERIFY(second->frameGeometry().top() > first->frameGeometry().bottom());

    // Browsing on leaves both open and as they were.
    desk.DoubleClickDirectory("[..]");
    desk.DoubleClickDirectory("[B]");
    QCOMPARE(desk.FontName(), QString("DejaVu Sans Bold"));
    QVERIFY(first->isVisible() && second->isVisible());
    QCOMPARE(ShownAndKept(*first).first, ShownAndKept(*first).second);
}

void TstKeepWindow::keptWindowsCloseWithTheMainWindow()
{
    FontDesk desk;
    MemoryGroupStore groups;
    desk.Open(groups);
    const QPointer<KeepWindow> first = Keep(desk);
    const QPointer<KeepWindow> second = Keep(desk);
    QVERIFY(first && second);
    // Closing one leaves the other.
    QTest::mouseClick(first->findChild<QPushButton *>("close"), Qt::LeftButton);
    QTRY_VERIFY(!first);
    QVERIFY(second->isVisible());
    desk.Click("close");
    QTRY_VERIFY(!second);
}

void TstKeepWindow::copyPutsThePictureOnTheClipboard()
{
    FontDesk desk;
    MemoryGroupStore groups;
    desk.Open(groups);
    KeepWindow *kept = Keep(desk);
    QVERIFY(kept);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(kept->findChild<QPushButton *>("copy"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(kept->Sample().format()), kept->Sample());
}

void TstKeepWindow::saveWritesAPngAndReplacesOnlyWhenAsked()
{
    FontDesk desk;
    MemoryGroupStore groups;
    desk.Open(groups);
    KeepWindow *sans = Keep(desk);
    desk.ClickFont(1);
    KeepWindow *serif = Keep(desk);
    QVERIFY(sans && serif);
    QTemporaryDir out;
    const QString path = out.filePath("kept.png");

    {
        // A name without its suffix gets it.
        ModalAnswers answers;
        answers.Enter("QFileDialog", out.filePath("kept"));
        SaveAs(*sans, answers);
    }
    QCOMPARE(QImage(path).convertToFormat(sans->Sample().format()), sans->Sample());
    const QByteArray saved = Bytes(path);

    QString asked;
    {
        // Declining the replacement returns to the dialog; leaving it saves nothing.
        ModalAnswers answers;
        answers.Enter("QFileDialog", path).Press(QMessageBox::No, &asked).Escape("QFileDialog");
        SaveAs(*serif, answers);
    }
    QVERIFY2(asked.contains("already exists"), qPrintable(asked));
    QCOMPARE(Bytes(path), saved);

    {
        ModalAnswers answers;
        answers.Enter("QFileDialog", path).Press(QMessageBox::Yes);
        SaveAs(*serif, answers);
    }
    QCOMPARE(QImage(path).convertToFormat(serif->Sample().format()), serif->Sample());
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{"kept.png"});
}

// The disk fills up half-way through the picture.
void TstKeepWindow::aFailedSaveSaysWhyAndKeepsTheOldFile()
{
    FontDesk desk;
    MemoryGroupStore groups;
    desk.Open(groups);
    KeepWindow *kept = Keep(desk);
    QVERIFY(kept);
    QTemporaryDir out;
    // A name that reads as placeholders is shown as it is.
    const QString path = out.filePath("old %2%1.png");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older picture");
    }
    QString said;
    {
        const test::FileSizeLimit limit(64);
        QVERIFY(limit.Applied());
        ModalAnswers answers;
        answers.Enter("QFileDialog", path).Press(QMessageBox::Yes).Press(QMessageBox::Ok, &said);
        SaveAs(*kept, answers);
    }
    QVERIFY2(said.contains("could not be saved") && said.contains(path) && said.contains("File too large"), qPrintable(said));
    QCOMPARE(Bytes(path), QByteArray("an older picture"));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{"old %2%1.png"});
}

void TstKeepWindow::keepWithoutASampleSaysSo()
{
    FontDesk desk;
    MemoryGroupStore groups;
    desk.Open(groups);
    desk.DoubleClickDirectory("[..]");
    desk.DoubleClickDirectory("[empty]");
    // With no font there is no sample: Keep is off.
    QVERIFY(!desk.Control<QPushButton>("keep")->isEnabled());
    desk.Click("keep");
    QVERIFY(Kept(desk).isEmpty());
}

void TstKeepWindow::titleShowsTheFileNameAsItIs_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("file");
    // Qt takes "[*]" in a title for the mark of unsaved changes.
    QTest::newRow("unsaved mark") << "Odd" << "/fonts/odd [*].ttf";
    QTest::newRow("placeholders") << "%2 Odd %1" << "/fonts/%1%2/%2.ttf";
}

void TstKeepWindow::titleShowsTheFileNameAsItIs()
{
    QFETCH(QString, fullName);
    QFETCH(QString, file);
    QWidget owner;
    KeepWindow kept(QImage(10, 10, QImage::Format_RGB32), {}, fullName, file, owner);
    kept.show();
    QCOMPARE(kept.windowHandle()->title(), fullName + " — " + file);
}

QTEST_MAIN(TstKeepWindow)
#include "tst_keepwindow.moc"
