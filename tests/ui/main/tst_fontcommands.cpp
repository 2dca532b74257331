// The Info and Install buttons end to end: the main window over the Linux
// directory search, a fontconfig configuration of the test's own and the
// user font installer, with a temporary user font folder.
#include "tests/ui/fixturefonts.h"
#include "tests/ui/modalanswers.h"
#include "tests/ui/windowdriver.h"

#include "platform/fontconfigprofile.h"
#include "platform/fixedrenderingsettings.h"
#include "platform/fontconfiglanguages.h"
#include "platform/memorygroupstore.h"
#include "platform/memoryfontswitch.h"
#include "platform/memoryvolumes.h"
#include "platform/memoryworkingdirectory.h"
#include "platform/posixdirectorysearch.h"
#include "platform/userfontinstaller.h"
#include "tests/support/fontconfigsandbox.h"
#include "ui/info/fontinfodialog.h"
#include "ui/main/fontwindow.h"
#include "ui/main/sampleview.h"
#include "ui/sheet/fontsheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace typeglass;

namespace {

// Answers the modal boxes that show, one after the other, with `buttons`,
// noting the text of each; `atEachBox` looks at the window behind each.
// The boxes show once a worker's work is done, so they are answered as
// they come; the answers go once the last is given.
void AnswerModals(QList<QMessageBox::StandardButton> buttons, QStringList *texts, std::function<void()> atEachBox = {})
{
    auto *answers = new test::ModalAnswers;
    for (qsizetype n = 0; n < buttons.size(); ++n) {
        answers->Then("QMessageBox", [answers, button = buttons[n], last = n + 1 == buttons.size(), texts, atEachBox](QWidget *modal) {
            auto *box = static_cast<QMessageBox *>(modal);
            texts->append(box->text());
            if (atEachBox)
                atEachBox();
            if (last)
                answers->deleteLater();
            QTest::mouseClick(box->button(button), Qt::LeftButton);
        });
    }
}

struct Desk : test::WindowDriver {
    test::FontconfigSandbox sandbox;
    QTemporaryDir folder;
    std::string top;
    PosixDirectorySearch search;
    FontconfigProfile profile;
    UserFontInstaller installer{profile};
    MemoryFontSwitch fontSwitch;
    std::unique_ptr<MemoryWorkingDirectory> workingDirectory;
    MemoryVolumes volumes{{"/"}};
    MemoryGroupStore groups;
    FixedRenderingSettings rendering;
    FontconfigLanguages languages;

    // `files`: name in the folder -> the font copied there; a name with no
    // font is written as text. `systemFonts` go into the system's folder.
    explicit Desk(const QList<QPair<QString, QString>> &files, const QStringList &systemFonts = {})
    {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(std::filesystem::path(sandbox.fontDir()).parent_path().string()));
        for (const QString &font : systemFonts)
            QVERIFY(fixtures::CopyFont(font, QString::fromStdString(sandbox.systemDir()), QFileInfo(font).fileName()));
        profile.Reload(); // the sandbox's configuration, not the one Qt loaded
        top = folder.path().toStdString() + '/';
        for (const auto &[name, font] : files) {
            if (font.isEmpty()) {
                QFile text(folder.filePath(name));
                QVERIFY(text.open(QIODevice::WriteOnly));
                text.write("this is no font");
            } else {
                QVERIFY(fixtures::CopyFont(font, folder.path(), name));
            }
        }
        workingDirectory = std::make_unique<MemoryWorkingDirectory>(folder.path().toStdString());
        Show(std::make_unique<TFontWindow>(search, profile, *workingDirectory, volumes, installer, fontSwitch, groups, rendering, languages));
    }
    // The window goes before the platform objects it uses.
    ~Desk() { Close(); }

    bool Ticked() const { return Installed()->isChecked(); }
    QStringList UserFonts() const { return QDir(QString::fromStdString(sandbox.fontDir())).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

class TstFontCommands : public QObject {
    Q_OBJECT

private slots:
    void installThenUninstall();
    void refusesWhatItCannotInstall();
    void leavesSystemFontsAlone();
    void infoShowsTheFileAndWhatTheSampleLacks();
    void folderOfOnlySubfoldersSaysWhatLiesBelow();
    void infoOnBrokenAndVanishedFiles();
};

void TstFontCommands::installThenUninstall()
{
    Desk desk({{"Serif.ttf", fixtures::LiberationSerif}});
    desk.ClickFont(0);
    QCOMPARE(desk.InstallCaption(), QString("&Install"));
    QVERIFY(!desk.Ticked());

    // Each message shows over the state it tells of, not the one before.
    QStringList texts;
    QStringList captions;
    const auto noteCaption = [&] { captions << desk.InstallCaption(); };
    AnswerModals({QMessageBox::Ok}, &texts, noteCaption);
    desk.ClickInstall();
    QCOMPARE(texts.size(), 1);
    QCOMPARE(captions, QStringList{"&Uninstall"});
    QVERIFY2(texts[0].contains("“Liberation Serif” is installed"), qPrintable(texts[0]));
    QVERIFY2(texts[0].contains(QString::fromStdString(desk.sandbox.fontDir()) + "/Serif.ttf"), qPrintable(texts[0]));
    QVERIFY(texts[0].contains("restart"));
    QCOMPARE(desk.UserFonts(), QStringList{"Serif.ttf"});
    QCOMPARE(desk.InstallCaption(), QString("&Uninstall"));
    QVERIFY(desk.Ticked());

    // Declining the confirmation removes nothing.
    texts.clear();
    AnswerModals({QMessageBox::No}, &texts);
    desk.ClickInstall();
    QVERIFY2(texts[0].contains("Remove “Liberation Serif”"), qPrintable(texts[0]));
    QCOMPARE(desk.UserFonts(), QStringList{"Serif.ttf"});
    QVERIFY(desk.Ticked());

    texts.clear();
    captions.clear();
    AnswerModals({QMessageBox::Yes, QMessageBox::Ok}, &texts, noteCaption);
    desk.ClickInstall();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(captions, (QStringList{"&Uninstall", "&Install"}));
    QVERIFY2(texts[1].contains("“Liberation Serif” was removed"), qPrintable(texts[1]));
    QVERIFY(desk.UserFonts().isEmpty());
    QCOMPARE(desk.InstallCaption(), QString("&Install"));
    QVERIFY(!desk.Ticked());
}

void TstFontCommands::refusesWhatItCannotInstall()
{
    Desk desk({{"fake.ttf", QString()}, {"Sans.ttf", fixtures::DejaVuSans}});
    desk.ClickFont(0);
    QStringList texts;
    AnswerModals({QMessageBox::Ok}, &texts);
    desk.ClickInstall();
    // Refused by what the window knows of the file, before the installer is asked.
    QVERIFY2(texts[0].contains("fake.ttf was not installed: not a font file") && texts[0].contains("Nothing was changed."),
             qPrintable(texts[0]));
    QVERIFY(desk.UserFonts().isEmpty());
    QCOMPARE(desk.InstallCaption(), QString("&Install"));

    // A user font folder that cannot be made: a file stands in its place.
    QTemporaryDir dataHome;
    QFile blocker(dataHome.filePath("fonts"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    desk.ClickFont(1);
    texts.clear();
    AnswerModals({QMessageBox::Ok}, &texts);
    desk.ClickInstall();
    QVERIFY2(texts[0].contains("was not installed") && texts[0].contains("Nothing was changed"), qPrintable(texts[0]));
    QCOMPARE(QDir(dataHome.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"fonts"});
    QCOMPARE(desk.InstallCaption(), QString("&Install"));
}

void TstFontCommands::leavesSystemFontsAlone()
{
    // Uninstall is offered by its caption and refused by its button, before
    // anything is asked; the reason names fontconfig's system folder.
    Desk desk({{"Sans.ttf", fixtures::DejaVuSans}}, {fixtures::DejaVuSans});
    desk.ClickFont(0);
    QCOMPARE(desk.InstallCaption(), QString("&Uninstall"));
    const auto *button = desk.Control<QPushButton>("install");
    QVERIFY(!button->isEnabled());
    const QString systemDir = QString::fromStdString(desk.sandbox.systemDir());
    QCOMPARE(button->toolTip(), QString("Cannot be uninstalled here: installed for every user in %1; only an administrator can remove it.")
                                    .arg(systemDir));
    QCOMPARE(desk.window->Selection().installed.nameMark, QString("a copy in %1").arg(systemDir));
    desk.Click("install");
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(QFile::exists(systemDir + "/DejaVuSans.ttf"));
    QVERIFY(desk.Ticked());
}

void TstFontCommands::infoShowsTheFileAndWhatTheSampleLacks()
{
    Desk desk({{"Sans.ttf", fixtures::DejaVuSans}});
    desk.ClickFont(0);
    desk.Control<QLineEdit>("sampleText")->setText(QString::fromUtf8("Ab中"));
    desk.WaitForSelection();
    desk.Click("info");
    auto *dialog = desk.window->findChild<FontInfoDialog *>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->Facts());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("Font Information: DejaVu Sans"));
    QVERIFY(dialog->findChild<QLabel *>("overview-file")->text().contains(desk.folder.filePath("Sans.ttf")));

    QTest::mouseClick(dialog->findChild<QPushButton *>("copyAll"), Qt::LeftButton);
    const QString text = QGuiApplication::clipboard()->text();
    for (const char *expected : {"Full name", "DejaVu Sans", "Units per em", "2048", "TrueType",
                                 "Basic Latin: 95 of 128", "the font lacks 1 character(s):", "U+4E2D 中",
                                 "Installable embedding", "holds"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    QVERIFY(!text.contains("does not match"));

    // Closed and asked again: the same window shows the new sample's coverage.
    dialog->close();
    QVERIFY(!dialog->isVisible());
    desk.Control<QLineEdit>("sampleText")->setText("Ab");
    desk.WaitForSelection();
    desk.Click("info");
    QCOMPARE(desk.window->findChildren<FontInfoDialog *>().size(), 1);
    QTRY_VERIFY(dialog->Facts());
    QVERIFY(dialog->isVisible());
    QTest::mouseClick(dialog->findChild<QPushButton *>("copyAll"), Qt::LeftButton);
    QVERIFY(QGuiApplication::clipboard()->text().contains("every character is in the font"));
}

void TstFontCommands::infoOnBrokenAndVanishedFiles()
{
    Desk desk({{"broken.ttf", QString()}, {"gone.ttf", fixtures::DejaVuSans}});
    desk.ClickFont(0);
    desk.Click("info");
    auto *dialog = desk.window->findChild<FontInfoDialog *>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->Facts());
    QTest::mouseClick(dialog->findChild<QPushButton *>("copyAll"), Qt::LeftButton);
    const QString text = QGuiApplication::clipboard()->text();
    QVERIFY2(text.contains("Names (name): missing"), qPrintable(text));
    QVERIFY(text.contains("Size"));
    dialog->close();

    QVERIFY(QFile::remove(desk.folder.filePath("gone.ttf")));
    desk.ClickFont(1);
    desk.Click("info");
    QTRY_VERIFY(dialog->Facts());
    const QString status = dialog->findChild<QLabel *>("infoStatus")->text();
    QVERIFY2(status.contains("cannot be read: No such file or directory"), qPrintable(status));
    // A FIFO and a folder named as fonts are said to be no files to read,
    // not shown as empty fonts.
    QVERIFY(::mkfifo(QFile::encodeName(desk.folder.filePath("fifo.ttf")).constData(), 0600) == 0);
    QVERIFY(QDir(desk.folder.path()).mkdir("folder.ttf"));
    QVERIFY(desk.WaitForOpened([&](TFontWindow::FolderOpened opened) { desk.window->OpenFolder(desk.top, {}, opened); }).Ok());
    for (const int row : {1, 2}) {
        desk.ClickFont(row);
        desk.Click("info");
        QTRY_VERIFY(dialog->Facts() && dialog->Facts()->path == desk.window->Selection().path);
        const QString status = dialog->findChild<QLabel *>("infoStatus")->text();
        QVERIFY2(status.contains("cannot be read: not a regular file"), qPrintable(status));
    }
}

// A folder that lists no font says how many its subfolders hold, counted
// as typeglass-list -r walks them, to every depth.
void TstFontCommands::folderOfOnlySubfoldersSaysWhatLiesBelow()
{
    Desk desk({});
    const QString top = QString::fromStdString(desk.top);
    QVERIFY(fixtures::CopyFont(fixtures::DejaVuSans, top + "tree/a", "sans.ttf"));
    QVERIFY(fixtures::CopyFont(fixtures::DejaVuSansBold, top + "tree/a/deeper", "bold.ttf"));
    QVERIFY(fixtures::CopyFont(fixtures::LiberationSerif, top + "tree/b", "serif.ttf"));
    const auto open = [&desk](const std::string &folder) {
        return desk.WaitForOpened([&](TFontWindow::FolderOpened opened) { desk.window->OpenFolder(folder, {}, opened); });
    };
    QVERIFY(open(desk.top + "tree").Ok());
    QCOMPARE(desk.FontList()->count(), 0);
    QTRY_COMPARE(desk.Sample()->Reason(),
                 "No font files in " + top + "tree/ itself; 3 in its subfolders: Ctrl+F shows them all.");
    // As the note says, the sheet then shows the faces below.
    FontSheet &sheet = desk.window->OpenSheet();
    QCOMPARE(sheet.Source(), SheetSource::FolderAndBelow);
    QTRY_COMPARE(sheet.windowTitle(), "Fonts in " + top + "tree and below");
    sheet.close();
    // A folder of fonts leaves the note behind.
    QVERIFY(open(desk.top + "tree/a").Ok());
    QVERIFY(desk.Sample()->Reason().isEmpty());
}

QTEST_MAIN(TstFontCommands)
#include "tst_fontcommands.moc"
