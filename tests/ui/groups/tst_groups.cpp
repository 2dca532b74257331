// Font groups end to end: reached by the shortcut and the font list's context
// menu; groups made, renamed and deleted, fonts added, removed and chosen,
// in the groups file of a temporary XDG_CONFIG_HOME; files gone or replaced;
// saves that fail and files that cannot be used.
#include "tests/drawing/drawnsample.h"
#include "tests/ui/fontdesk.h"
#include "tests/ui/workersdelivered.h"

#include "platform/filegroupstore.h"
#include "platform/memorygroupstore.h"
#include "tests/support/filesizelimit.h"
#include "ui/groups/groupsdialog.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QMenu>
#include <QThread>
#include <QTreeWidget>

#include <atomic>

using namespace typeglass;
using test::FontDesk;
using test::ModalAnswers;

namespace {

// A temporary XDG_CONFIG_HOME and the groups file in it.
struct ConfigHome {
    // The folder and everything in it are deleted with this struct, so it has to outlive the
    // stores and windows that use the groups file.
    QTemporaryDir folder;
    std::string file;

    ConfigHome()
    {
        // Set before the path is asked for, so that the path falls inside this test's folder. The
        // variable belongs to the whole process and is not put back; the next ConfigHome
        // overwrites it.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
        file = DefaultGroupsFile();
    }
    // Reads the file through a store of its own, so a test compares what is on the disk and not
    // what the dialog holds. These reads also bypass OffTheWindowsThread and are not counted
    // there.
    std::vector<FontGroup> Saved() const { return FileGroupStore(file).Load().groups; }
    // The raw file, for checks that it did not change at all. A file that cannot be opened gives
    // the same empty array as an empty one.
    QByteArray Bytes() const
    {
        QFile saved(QString::fromStdString(file));
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    }
};

// A store that notes each call made on the window's thread: the groups file
// may be slow to reach, or held by another copy's lock, so none should be.
class OffTheWindowsThread final : public GroupStore {
public:
    // Keeps only a reference: the wrapped store has to live at least as long as this one.
    explicit OffTheWindowsThread(GroupStore &store) : m_store(store) {}
    // Not counted, unlike Load, Save and Change.
    std::string Location() const override { return m_store.Location(); }
    LoadedGroups Load() override
    {
        // Noted before the call is passed on, so a call that fails counts as well.
        Note();
        return m_store.Load();
    }
    Status Save(const std::vector<FontGroup> &groups) override
    {
        Note();
        return m_store.Save(groups);
    }
    ChangedGroups Change(const GroupsChange &change) override
    {
        Note();
        return m_store.Change(change);
    }
    int CallsOnTheWindowsThread() const { return m_onTheWindowsThread; }

private:
    // The application object lives on the thread that runs the widgets, so a caller on the same
    // thread would hold up the window while the file is read or locked.
    void Note()
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            ++m_onTheWindowsThread;
    }

    GroupStore &m_store;
    std::atomic<int> m_onTheWindowsThread = 0;
};

// Null while no groups window is open. The dialog is found by its type among the main window's
// children, so this relies on there being one at most.
GroupsDialog *GroupsWindow(const FontDesk &desk)
{
    return desk.window->findChild<GroupsDialog *>();
}

// Opens the groups window with its shortcut, answering what it reports.
GroupsDialog *OpenGroups(const FontDesk &desk, ModalAnswers &&answers = ModalAnswers())
{
    // Shortcuts are matched only in the active window, and after an earlier call the groups window
    // may be the active one.
    desk.window->activateWindow();
    // A helper cannot end its caller's test, so a failure comes back as null, which the tests
    // check.
    if (!QTest::qWaitForWindowActive(desk.window.get()))
        return nullptr;
    // Sent to the widget that has the focus, as a key press of the user would be, and to the
    // window itself when nothing has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : desk.window.get(), Qt::Key_G, Qt::ControlModifier);
    // The key click is handled before it returns, so the dialog must exist by now; only its
    // showing and its loading need a wait.
    GroupsDialog *groups = GroupsWindow(desk);
    if (!groups || !QTest::qWaitForWindowExposed(groups))
        return nullptr;
    // The groups file is read and the members' files checked on workers;
    // what went wrong is said after.
    return QTest::qWaitFor([groups] { return !groups->Pending(); }, 20000) && answers.Done() ? groups : nullptr;
}

QListWidget *GroupList(GroupsDialog &groups)
{
    return groups.findChild<QListWidget *>("groupList");
}

QTreeWidget *MemberList(GroupsDialog &groups)
{
    return groups.findChild<QTreeWidget *>("memberList");
}

QStringList GroupNames(GroupsDialog &groups)
{
    // Names come in the order of the rows, so the comparisons in the tests check the order of the
    // groups too.
    QStringList names;
    for (int row = 0; row < GroupList(groups)->count(); ++row)
        names << GroupList(groups)->item(row)->text();
    return names;
}

// Each member line as "full name | state | file".
QStringList Members(GroupsDialog &groups)
{
    QStringList lines;
    QTreeWidget *list = MemberList(groups);
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *line = list->topLevelItem(row);
        lines << line->text(0) + " | " + line->text(1) + " | " + line->text(2);
    }
    return lines;
}

// Clicks a button by its object name and returns when the dialog has no work left, so a test can
// compare the lists and the file straight after. The answers are built before the call, and so
// stand ready before the click opens a box. A failed check here marks the test as failed but
// leaves only this helper.
void Click(GroupsDialog &groups, const char *button, ModalAnswers &&answers = ModalAnswers())
{
    QTest::mouseClick(groups.findChild<QPushButton *>(button), Qt::LeftButton);
    // Files are read on a worker; what it comes to is shown and said after.
    QTRY_VERIFY_WITH_TIMEOUT(!groups.Pending(), 20000);
    QVERIFY2(answers.Done(), button);
}

void ClickGroup(GroupsDialog &groups, const QString &name)
{
    QListWidget *list = GroupList(groups);
    // Exactly one line has to match: none would leave nothing to click, and two would mean that a
    // name was listed twice.
    const auto found = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(name));
    // Item rectangles are in the coordinates of the viewport, so the click goes there and not to
    // the list widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    QTRY_VERIFY_WITH_TIMEOUT(!groups.Pending(), 20000);
}

// The middle of a member's line in viewport coordinates, with rows counted from 0.
QPoint MemberAt(GroupsDialog &groups, int row)
{
    QTreeWidget *list = MemberList(groups);
    return list->visualItemRect(list->topLevelItem(row)).center();
}

// For names that are accepted: no message box is answered here. A name that is refused needs Click
// with a further Press for the message.
void NewGroup(GroupsDialog &groups, const QString &name)
{
    Click(groups, "newGroup", std::move(ModalAnswers().Enter("QInputDialog", name)));
}

} // namespace

// Each test builds its own store, desk and groups window, so the tests do not depend on their
// order. Qt Test calls a slot ending in _data first and then runs the test of that name once for
// each row.
class TstGroups : public QObject {
    Q_OBJECT

private slots:
    void shortcutAndContextMenuOpenOneGroupsWindow();
    void groupsAreMadeRenamedAndDeletedInTheFile();
    void namesThatAreRefused_data();
    void namesThatAreRefused();
    void fontsAreAddedListedChosenAndRemoved();
    void goneAndReplacedFilesAreShownNotDropped();
    void aFileItsFolderDoesNotListIsSaidToBeSo();
    void aChangeThatCannotBeSavedIsNotMade();
    void whatAnotherCopySavedIsKeptAndShown();
    void aChangeThatWouldMakeTheFileTooLargeIsRefused();
    void namesWithPlaceholdersAreShownAsTheyAre_data();
    void namesWithPlaceholdersAreShownAsTheyAre();
    void aSaveInterruptedHalfWayKeepsTheOldFile();
    void aFileThatCannotBeUsedIsReportedAndSetAside();
};

void TstGroups::shortcutAndContextMenuOpenOneGroupsWindow()
{
    FontDesk desk;
    MemoryGroupStore store;
    desk.Open(store);
    // A QPointer turns null when the dialog is deleted, which is how the test sees that closing it
    // destroys it; a plain pointer would be left dangling.
    QPointer<GroupsDialog> groups = OpenGroups(desk);
    QVERIFY(groups);
    // Not modal, because fonts are picked in the main window while the groups window stays open.
    QVERIFY(groups->isWindow() && !groups->isModal());
    QVERIFY(groups->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!groups->geometry().intersects(desk.window->geometry()));
    // Again: the same window.
    QCOMPARE(OpenGroups(desk), groups.data());
    QCOMPARE(desk.window->findChildren<GroupsDialog *>().size(), 1);
    groups->close();
    // The deletion on close happens in the event loop, so it has to be waited for.
    QTRY_VERIFY(!groups);

    // A right click selects the font under it and opens the menu.
    QListWidget *list = desk.FontList();
    const QPoint at = list->visualItemRect(list->item(1)).center();
    // The press and release only select the line. Events made by the test bring no context menu
    // event with them, so one is sent separately below.
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
    desk.WaitForSelection();
    QCOMPARE(desk.FontName(), QString("Liberation Serif"));
    QStringList offered;
    // Queued before the menu is asked for: the sendEvent below returns only when the menu has
    // closed, so reading and clicking the menu has to happen from inside its event loop.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Text, a space and the shortcut. An action without a shortcut keeps the space at its end,
        // as “Turn &Off ” does in the expected list.
        for (QAction *action : menu->actions())
            offered << action->text() + " " + action->shortcut().toString();
        // The first action is “Font &Groups...”; the click also closes the menu and so lets
        // sendEvent return.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().front()).center());
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &menuEvent);
    QCOMPARE(offered, QStringList({"Font &Groups... Ctrl+G", "&Find and Compare Fonts... Ctrl+F", "Turn &Off ", "Go to the &Font List Ctrl+L",
                                   "Go to the &Directory List Ctrl+D"}));
    QTRY_VERIFY(GroupsWindow(desk));
    groups = GroupsWindow(desk);

    // It closes with the main window.
    desk.Click("close");
    QTRY_VERIFY(!groups);
}

void TstGroups::groupsAreMadeRenamedAndDeletedInTheFile()
{
    ConfigHome config;
    FileGroupStore file(config.file);
    // The dialog sees only this wrapper, so the count at the end covers all its loads and changes
    // in this test.
    OffTheWindowsThread store(file);
    FontDesk desk;
    desk.Open(store);
    GroupsDialog *groups = OpenGroups(desk);
    QVERIFY(groups);
    QVERIFY(GroupNames(*groups).isEmpty());
    // With no group there is nothing to rename.
    QVERIFY(!groups->findChild<QPushButton *>("renameGroup")->isEnabled());

    NewGroup(*groups, "Überschriften");
    // The spaces around a name are dropped: “  Body  ” is listed and saved as “Body”. The name
    // before it shows that letters outside ASCII come back from the file unchanged.
    NewGroup(*groups, "  Body  ");
    QCOMPARE(GroupNames(*groups), QStringList({"Überschriften", "Body"}));
    // A group just made becomes the current one, which later steps rely on when they add fonts
    // without choosing a group.
    QCOMPARE(GroupList(*groups)->currentItem()->text(), QString("Body"));
    QCOMPARE(config.Saved(), (std::vector<FontGroup>{{"Überschriften", {}}, {"Body", {}}}));

    ClickGroup(*groups, "Überschriften");
    Click(*groups, "renameGroup", std::move(ModalAnswers().Enter("QInputDialog", "Titles")));
    QCOMPARE(GroupNames(*groups), QStringList({"Titles", "Body"}));
    // Only the case changes: still the same group.
    Click(*groups, "renameGroup", std::move(ModalAnswers().Enter("QInputDialog", "TITLES")));
    // Names are compared without regard to case, so a group has to be left out of its own check;
    // otherwise “TITLES” would be refused because of “Titles”.
    QCOMPARE(config.Saved(), (std::vector<FontGroup>{{"TITLES", {}}, {"Body", {}}}));

    // Deleting asks first.
    QString asked;
    Click(*groups, "deleteGroup", std::move(ModalAnswers().Press(QMessageBox::No, &asked)));
    QCOMPARE(asked, QString("Delete the group “TITLES” with its 0 font(s)? The font files stay where they are."));
    // After “No” both groups are still in the file.
    QCOMPARE(config.Saved().size(), 2u);
    Click(*groups, "deleteGroup", std::move(ModalAnswers().Press(QMessageBox::Yes)));
    QCOMPARE(GroupNames(*groups), QStringList{"Body"});
    QCOMPARE(config.Saved(), (std::vector<FontGroup>{{"Body", {}}}));

    // Cancelling the name changes nothing.
    Click(*groups, "newGroup", std::move(ModalAnswers().Escape("QInputDialog")));
    QCOMPARE(GroupNames(*groups), QStringList{"Body"});

    // The file is changed on a worker, which goes on when the window
    // closes before it is done: the change is saved all the same.
    {
        // Click() is not used here because it waits until nothing is pending, and the window has
        // to be closed without that wait.
        ModalAnswers answers;
        answers.Enter("QInputDialog", "Last");
        QTest::mouseClick(groups->findChild<QPushButton *>("newGroup"), Qt::LeftButton);
        QVERIFY(answers.Done());
    }
    const QPointer<GroupsDialog> closing = groups;
    groups->close();
    QTRY_VERIFY(!closing);
    // The dialog is gone, and Pending() with it, so the workers are waited for in another way
    // before the file is read.
    QVERIFY(test::WorkersDelivered());
    QCOMPARE(config.Saved(), (std::vector<FontGroup>{{"Body", {}}, {"Last", {}}}));
    QCOMPARE(store.CallsOnTheWindowsThread(), 0);
}

void TstGroups::namesThatAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");
    QTest::newRow("blank") << "   " << "A group needs a name.";
    QTest::newRow("taken") << "Body" << "There is already a group named “Body”.";
    // Differs from the saved name in its case and by a space at the end. The message gives the
    // name as it is saved, “Body”, and not as it was typed.
    QTest::newRow("taken in another case") << "BODY " << "There is already a group named “Body”.";
}

void TstGroups::namesThatAreRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, said);
    ConfigHome config;
    FileGroupStore store(config.file);
    FontDesk desk;
    desk.Open(store);
    GroupsDialog *groups = OpenGroups(desk);
    QVERIFY(groups);
    NewGroup(*groups, "Body");
    NewGroup(*groups, "Titles");
    const QByteArray before = config.Bytes();

    QString answer;
    // The answers are used in this order: the name goes into the input dialog, then the refusal is
    // confirmed.
    Click(*groups, "newGroup", std::move(ModalAnswers().Enter("QInputDialog", name).Press(QMessageBox::Ok, &answer)));
    QCOMPARE(answer, said);
    ClickGroup(*groups, "Titles");
    // “Titles” is the current group, so “Body” belongs to another one and is refused here, unlike
    // a group's own name in another case.
    Click(*groups, "renameGroup", std::move(ModalAnswers().Enter("QInputDialog", name).Press(QMessageBox::Ok, &answer)));
    QCOMPARE(answer, said);
    QCOMPARE(GroupNames(*groups), QStringList({"Body", "Titles"}));
    // Compared byte for byte, so a difference in the layout of the file would show as well as one
    // in its groups.
    QCOMPARE(config.Bytes(), before);
}

void TstGroups::fontsAreAddedListedChosenAndRemoved()
{
    ConfigHome config;
    FileGroupStore file(config.file);
    OffTheWindowsThread store(file);
    FontDesk desk;
    // Registered before the window opens, so serif.ttf counts as installed. The bold font is not
    // registered, and the two states are told apart further down.
    desk.profile.Set("fonts", "Liberation Serif (TrueType)", desk.a + "serif.ttf");
    desk.Open(store);
    GroupsDialog *groups = OpenGroups(desk);
    QVERIFY(groups);
    NewGroup(*groups, "Body");

    desk.ClickFont(1);
    Click(*groups, "addFont");
    // Up from A and down into B. bold.ttf is the only font there, so it is selected without a
    // click and is what the next addFont takes.
    desk.DoubleClickDirectory("[..]");
    desk.DoubleClickDirectory("[B]");
    Click(*groups, "addFont");
    const QString a = QString::fromStdString(desk.a);
    const QString b = QString::fromStdString(desk.b);
    QCOMPARE(Members(*groups), QStringList({"Liberation Serif | Present | " + a + "serif.ttf",
                                            "DejaVu Sans Bold | Present | " + b + "bold.ttf"}));
    // The font just added is the one selected.
    QCOMPARE(MemberList(*groups)->currentItem()->text(0), QString("DejaVu Sans Bold"));
    const std::vector<FontGroup> saved = config.Saved();
    QCOMPARE(saved.size(), 1u);
    QCOMPARE(saved[0].members.size(), 2u);
    QCOMPARE(saved[0].members[0].path, desk.a + "serif.ttf");
    QCOMPARE(saved[0].members[0].fullName, std::string("Liberation Serif"));
    // The saved hash is the SHA-256 of the whole file as lower-case hex digits, 64 characters. It
    // is what later tells a replaced file from the one that was added.
    QCOMPARE(QString::fromStdString(saved[0].members[0].sha256),
             QString(QCryptographicHash::hash(test::FileBytes(desk.a + "serif.ttf"), QCryptographicHash::Sha256).toHex()));

    // Once is enough.
    QString said;
    Click(*groups, "addFont", std::move(ModalAnswers().Press(QMessageBox::Ok, &said)));
    QCOMPARE(said, QString("%1bold.ttf is already in the group “Body”.").arg(b));

    // A double-click on a font goes to its folder and selects it, as a
    // change of folder and a selection do: name, installed state, sample.
    QTest::mouseClick(MemberList(*groups)->viewport(), Qt::LeftButton, {}, MemberAt(*groups, 0));
    QTest::mouseDClick(MemberList(*groups)->viewport(), Qt::LeftButton, {}, MemberAt(*groups, 0));
    // The groups window looks for the file on a worker before it asks.
    QTRY_VERIFY(!groups->Pending());
    // Two waits in this order: first the dialog finishes looking for the file, and only then does
    // the main window change folder and selection.
    desk.WaitForSelection();
    QCOMPARE(desk.DirText(), a);
    QCOMPARE(desk.Selected(), QString("serif.ttf"));
    QCOMPARE(desk.FontName(), QString("Liberation Serif"));
    QVERIFY(desk.Control<QCheckBox>("installed")->isChecked());
    QCOMPARE(desk.Control<QPushButton>("install")->text(), QString("&Uninstall"));
    // The expected picture is drawn from the package's own file and not from the copy, so a match
    // shows that the font itself was loaded and not just its name shown.
    QCOMPARE(desk.Sample()->Image(), test::DrawnSample(fixtures::LiberationSerif.toStdString(), "AaBbCcEeRrSs",
                                                       desk.Sample()->Image().rect().translated(2, 2)).image);

    // Enter on a font, and the button, do the same.
    MemberList(*groups)->setFocus();
    // Moves from the first member to the second, which lies in the other folder, so that Enter has
    // a visible effect.
    QTest::keyClick(MemberList(*groups), Qt::Key_Down);
    QTest::keyClick(MemberList(*groups), Qt::Key_Return);
    QTRY_VERIFY(!groups->Pending());
    desk.WaitForSelection();
    QCOMPARE(desk.DirText(), b);
    QCOMPARE(desk.FontName(), QString("DejaVu Sans Bold"));
    QVERIFY(!desk.Control<QCheckBox>("installed")->isChecked());
    QVERIFY(groups->isVisible());
    // Back to the first member, so that the button has to change the folder again. This is also
    // the member that removeFont takes out below.
    QTest::mouseClick(MemberList(*groups)->viewport(), Qt::LeftButton, {}, MemberAt(*groups, 0));
    Click(*groups, "showFont");
    desk.WaitForSelection();
    QCOMPARE(desk.DirText(), a);

    Click(*groups, "removeFont");
    QCOMPARE(Members(*groups), QStringList{"DejaVu Sans Bold | Present | " + b + "bold.ttf"});
    QCOMPARE(config.Saved()[0].members.size(), 1u);
    QCOMPARE(config.Saved()[0].members[0].path, desk.b + "bold.ttf");
    QCOMPARE(store.CallsOnTheWindowsThread(), 0);
}

void TstGroups::goneAndReplacedFilesAreShownNotDropped()
{
    ConfigHome config;
    FileGroupStore store(config.file);
    FontDesk desk;
    desk.Open(store);
    GroupsDialog *groups = OpenGroups(desk);
    QVERIFY(groups);
    NewGroup(*groups, "Body");
    desk.ClickFont(0);
    Click(*groups, "addFont");
    desk.ClickFont(1);
    Click(*groups, "addFont");
    const QString a = QString::fromStdString(desk.a);
    // Taken before the file is replaced. Members keep the order they were added in, so index 1 is
    // serif.ttf.
    const QByteArray serifHash = QByteArray::fromStdString(config.Saved()[0].members[1].sha256);

    // sans.ttf goes; serif.ttf becomes another font.
    QVERIFY(QFile::remove(a + "sans.ttf"));
    // Removed first because QFile::copy does not write over an existing file.
    QVERIFY(QFile::remove(a + "serif.ttf"));
    QVERIFY(QFile::copy(fixtures::DejaVuSansBold, a + "serif.ttf"));
    // The window is closed and opened again so that the members' files are checked afresh.
    const QPointer<GroupsDialog> closing = groups;
    groups->close();
    QTRY_VERIFY(!closing);
    groups = OpenGroups(desk);
    QVERIFY(groups);
    // The names are those saved with the members: the second line still says Liberation Serif
    // although the file now holds DejaVu Sans Bold. Its path exists but its hash differs, hence
    // “Replaced” and not “Missing”.
    QCOMPARE(Members(*groups), QStringList({"DejaVu Sans | Missing | " + a + "sans.ttf",
                                            "Liberation Serif | Replaced by another file | " + a + "serif.ttf"}));
    QCOMPARE(config.Saved()[0].members.size(), 2u);

    // Choosing the missing one says so and leaves the main window be.
    desk.ClickFont(1);
    QString said;
    QTest::mouseClick(MemberList(*groups)->viewport(), Qt::LeftButton, {}, MemberAt(*groups, 0));
    Click(*groups, "showFont", std::move(ModalAnswers().Press(QMessageBox::Ok, &said)));
    QCOMPARE(said, QString("%1sans.ttf is missing: no file has that name any more.").arg(a));
    // The font now in serif.ttf, selected just before; the message about sans.ttf has not moved
    // the selection.
    QCOMPARE(desk.FontName(), QString("DejaVu Sans Bold"));

    // Adding the replaced file again records it as it is now.
    Click(*groups, "addFont");
    // The path is already in the group, but with another hash, so the member is brought up to date
    // in its place and not refused as a duplicate.
    QCOMPARE(Members(*groups), QStringList({"DejaVu Sans | Missing | " + a + "sans.ttf",
                                            "DejaVu Sans Bold | Present | " + a + "serif.ttf"}));
    QVERIFY(QByteArray::fromStdString(config.Saved()[0].members[1].sha256) != serifHash);
}

// The main window, asked to show a member, finds no line for it in its folder.
void TstGroups::aFileItsFolderDoesNotListIsSaidToBeSo()
{
    FontDesk desk;
    const std::string notes = desk.a + "notes.txt";
    {
        // The block closes the file, so its bytes are written before the window looks at it.
        QFile file(QString::fromStdString(notes));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no font");
    }
    MemoryGroupStore store;
    // The hash has the right length but is not that of the file, so the member is listed as
    // replaced. It still exists, so showing it gets as far as the main window.
    QVERIFY(store.Save({{"Body", {{notes, "Notes", std::string(64, 'e')}}}}).Ok());
    desk.Open(store);
    // Leaves folder A, so that finding the window there at the end proves that it went to the
    // member's folder.
    desk.DoubleClickDirectory("[..]");
    desk.DoubleClickDirectory("[B]");
    GroupsDialog *groups = OpenGroups(desk);
    QVERIFY(groups);
    QCOMPARE(Members(*groups), QStringList{"Notes | Replaced by another file | " + QString::fromStdString(notes)});

    QString said;
    QTest::mouseClick(MemberList(*groups)->viewport(), Qt::LeftButton, {}, MemberAt(*groups, 0));
    // Click() would check the answers once the dialog has nothing pending, but this message comes
    // only after the main window has read the folder.
    ModalAnswers answers;
    answers.Press(QMessageBox::Ok, &said);
    QTest::mouseClick(groups->findChild<QPushButton *>("showFont"), Qt::LeftButton);
    // The folder is read on a worker first.
    QTRY_VERIFY(answers.Done());
    QCOMPARE(said, QString::fromStdString(notes) + " is not among the fonts listed in its folder.");
    QCOMPARE(desk.DirText(), QString::fromStdString(desk.a));
    // The folder is opened all the same and, with no line for notes.txt, its first font is
    // selected.
    QCOMPARE(desk.Selected(), QString("sans.ttf"));
}

void TstGroups::aChangeThatCannotBeSavedIsNotMade()
{
    MemoryGroupStore store;
    FontDesk desk;
    desk.Open(store);
    GroupsDialog *groups = OpenGroups(desk);
    QVERIFY(groups);
    NewGroup(*groups, "Body");
    // No font was clicked: the window starts in A with its first font selected.
    Click(*groups, "addFont");
    const std::vector<FontGroup> saved = store.Saved();

    // From here on each save fails with this text, which the message has to repeat.
    store.FailSaves("No space left on device");
    QString said;
    Click(*groups, "newGroup", std::move(ModalAnswers().Enter("QInputDialog", "Titles").Press(QMessageBox::Ok, &said)));
    QCOMPARE(said, QString("The font groups could not be saved in /memory/groups.json: No space left on device. "
                           "The change was not made."));
    Click(*groups, "removeFont", std::move(ModalAnswers().Press(QMessageBox::Ok)));
    // Deleting needs two answers, “Yes” to the question and then OK to the failure; removing a
    // font asks nothing and needs only the second.
    Click(*groups, "deleteGroup", std::move(ModalAnswers().Press(QMessageBox::Yes).Press(QMessageBox::Ok)));
    QCOMPARE(GroupNames(*groups), QStringList{"Body"});
    QCOMPARE(Members(*groups).size(), 1);
    // Neither the lists shown nor the saved groups took on any of the three changes.
    QCOMPARE(store.Saved(), saved);

    // Saved groups found unusable in the middle of a change: reported, and
    // the window goes on with none.
    store.FailSaves({});
    // The reason and the new file name given here both return in the message below. The window
    // then drops “Body”, which it was still showing.
    store.SpoilSaved({"it is not valid JSON", "/memory/groups.json.corrupt-1", {}});
    Click(*groups, "newGroup", std::move(ModalAnswers().Enter("QInputDialog", "Titles").Press(QMessageBox::Ok, &said)));
    QCOMPARE(said, QString("The font groups file /memory/groups.json cannot be used: it is not valid JSON. It has been "
                           "renamed to /memory/groups.json.corrupt-1, and Typeglass goes on with no groups. The change "
                           "was not made."));
    QVERIFY(GroupNames(*groups).isEmpty());
}

// Another copy of the program changes the same file while the window is open.
void TstGroups::whatAnotherCopySavedIsKeptAndShown()
{
    ConfigHome config;
    FileGroupStore store(config.file);
    FontDesk desk;
    desk.Open(store);
    GroupsDialog *groups = OpenGroups(desk);
    QVERIFY(groups);
    NewGroup(*groups, "Body");

    // A second store on the same path plays the other copy; the window is not told about what it
    // saves.
    FileGroupStore otherCopy(config.file);
    const auto change = [&](const GroupsChange &what) { return otherCopy.Change(what).outcome; };
    QCOMPARE(change([](std::vector<FontGroup> &saved) {
                 saved.push_back({"Other", {}});
                 return true;
             }),
             ChangedGroups::Outcome::Saved);
    // The window knew only “Body”. Its change is applied to the groups as they now are in the
    // file, so “Other” is kept and appears in the list.
    NewGroup(*groups, "Titles");
    QCOMPARE(GroupNames(*groups), QStringList({"Body", "Other", "Titles"}));
    QCOMPARE(config.Saved(), (std::vector<FontGroup>{{"Body", {}}, {"Other", {}}, {"Titles", {}}}));

    // The other copy deletes the group the window adds to.
    QCOMPARE(change([](std::vector<FontGroup> &saved) {
                 saved.erase(saved.begin());
                 return true;
             }),
             ChangedGroups::Outcome::Saved);
    // Still listed, because the window has not read the file since the group was deleted there.
    ClickGroup(*groups, "Body");
    QString said;
    Click(*groups, "addFont", std::move(ModalAnswers().Press(QMessageBox::Ok, &said)));
    QCOMPARE(said, QString("There is no group named “Body” any more."));
    // The refusal also brings the list into line with the file.
    QCOMPARE(GroupNames(*groups), QStringList({"Other", "Titles"}));
    QCOMPARE(config.Saved(), (std::vector<FontGroup>{{"Other", {}}, {"Titles", {}}}));
}

void TstGroups::aChangeThatWouldMakeTheFileTooLargeIsRefused()
{
    ConfigHome config;
    // A second group whose one member makes the file a few bytes short of
    // 16 MiB; the first, empty, is the one shown.
    const auto nearlyFull = [](std::size_t pathLength) {
        // Made whole and then given its slash: GCC 12 at -O3 warns, wrongly,
        // of an overlapping copy in "/" + std::string(...).
        std::string path(pathLength, 'p');
        path.front() = '/';
        return std::vector<FontGroup>{{"Body", {}}, {"Big", {{path, "P", std::string(64, 'e')}}}};
    };
    FileGroupStore store(config.file);
    // A first save with a path of 100 characters, to measure how many bytes the rest of the file
    // takes.
    QVERIFY(store.Save(nearlyFull(100)).Ok());
    // Each further character of the path adds one byte, so the file ends 64 bytes below 16 MiB. If
    // the first file has 400 bytes, the path gets 100 + 16777216 - 64 - 400 = 16776852 characters
    // and the file 16777152 bytes. Another member cannot fit, since its hash alone takes 64
    // characters besides its path and name.
    const std::size_t pathLength = 100 + (std::size_t(16) << 20) - 64 - config.Bytes().size();
    QVERIFY(store.Save(nearlyFull(pathLength)).Ok());
    const QByteArray before = config.Bytes();

    FontDesk desk;
    desk.Open(store);
    GroupsDialog *groups = OpenGroups(desk);
    QVERIFY(groups);
    // A file just below the limit is still read in full.
    QCOMPARE(GroupNames(*groups), QStringList({"Body", "Big"}));
    QString said;
    Click(*groups, "addFont", std::move(ModalAnswers().Press(QMessageBox::Ok, &said)));
    QCOMPARE(said, QString("The font groups could not be saved in %1: the groups would be larger than 16 MiB, the most a "
                           "groups file may hold. The change was not made.")
                       .arg(QString::fromStdString(config.file)));
    QVERIFY(Members(*groups).isEmpty());
    QVERIFY(config.Bytes() == before);
}

void TstGroups::namesWithPlaceholdersAreShownAsTheyAre_data()
{
    QTest::addColumn<QString>("name");
    // Were the values put in one after another with QString::arg, a “%1” or “%2” inside the first
    // would be taken for a place to fill by the next.
    QTest::newRow("numbered") << "%1%2";
    QTest::newRow("backwards") << "%2%1";
    // “%n” is the mark for a count in translated texts, and “%L1” the form of “%1” that follows
    // the locale.
    QTest::newRow("plural and localised") << "%n %L1 %3";
}

// Group and file names go into the messages as they are, whatever they hold.
void TstGroups::namesWithPlaceholdersAreShownAsTheyAre()
{
    QFETCH(QString, name);
    ConfigHome config;
    FileGroupStore store(config.file);
    FontDesk desk;
    // Folder and file both carry the name, so it appears in the path as well as in the group's
    // name. It lies beside A and B, one step up from where the window starts.
    QVERIFY(fixtures::CopyFont(fixtures::DejaVuSans, desk.temp.path() + '/' + name, name + ".ttf"));
    desk.Open(store);
    GroupsDialog *groups = OpenGroups(desk);
    QVERIFY(groups);
    NewGroup(*groups, name);
    QCOMPARE(GroupNames(*groups), QStringList{name});

    QString said;
    Click(*groups, "newGroup", std::move(ModalAnswers().Enter("QInputDialog", name).Press(QMessageBox::Ok, &said)));
    // Joined with + and not with arg(), which would replace the marks inside the name in the
    // expected text too.
    QCOMPARE(said, "There is already a group named “" + name + "”.");

    desk.DoubleClickDirectory("[..]");
    desk.DoubleClickDirectory('[' + name + ']');
    desk.ClickFont(0);
    Click(*groups, "addFont");
    const QString path = desk.temp.path() + '/' + name + '/' + name + ".ttf";
    QCOMPARE(Members(*groups), QStringList{"DejaVu Sans | Present | " + path});
    Click(*groups, "addFont", std::move(ModalAnswers().Press(QMessageBox::Ok, &said)));
    QCOMPARE(said, path + " is already in the group “" + name + "”.");

    Click(*groups, "deleteGroup", std::move(ModalAnswers().Press(QMessageBox::No, &said)));
    QCOMPARE(said, "Delete the group “" + name + "” with its 1 font(s)? The font files stay where they are.");
}

// The disk fills up half-way through the new file.
void TstGroups::aSaveInterruptedHalfWayKeepsTheOldFile()
{
    ConfigHome config;
    FileGroupStore store(config.file);
    FontDesk desk;
    desk.Open(store);
    GroupsDialog *groups = OpenGroups(desk);
    QVERIFY(groups);
    NewGroup(*groups, "Body");
    const QByteArray before = config.Bytes();
    QString said;
    {
        // Room for the old content and 8 bytes more. The groups with a new member need more than
        // that, as the hash alone has 64 characters, so writing starts and then fails.
        const test::FileSizeLimit limit(before.size() + 8);
        QVERIFY(limit.Applied());
        Click(*groups, "addFont", std::move(ModalAnswers().Press(QMessageBox::Ok, &said)));
    }
    // Only the end is compared, since the message begins with the path of the temporary folder.
    QVERIFY2(said.endsWith(": File too large. The change was not made."), qPrintable(said));
    QCOMPARE(config.Bytes(), before);
    // Hidden files are listed as well, so a half-written file left behind would show. The lock
    // file stays in the folder after a save.
    QCOMPARE(QDir(QFileInfo(QString::fromStdString(config.file)).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({".groups.json.lock", "groups.json"}));
    QCOMPARE(Members(*groups).size(), 0);
}

void TstGroups::aFileThatCannotBeUsedIsReportedAndSetAside()
{
    ConfigHome config;
    // Valid JSON up to the point where it breaks off, inside a key.
    const QByteArray damaged = "{\"version\": 1, \"groups\": [{\"name\": \"Body\", \"mem";
    // Nothing has been saved yet, so the folder for the groups file has to be made here.
    QVERIFY(QDir().mkpath(QFileInfo(QString::fromStdString(config.file)).path()));
    {
        QFile file(QString::fromStdString(config.file));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    // A fixed clock makes the new name predictable: 7:08:09 on 6 May 2024 becomes the ending
    // 20240506-070809.
    FileGroupStore store(config.file, [] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)); });
    FontDesk desk;
    desk.Open(store);
    QString said;
    // The file is read as the window opens, so the answer to the report has to be ready before
    // that.
    GroupsDialog *groups = OpenGroups(desk, std::move(ModalAnswers().Press(QMessageBox::Ok, &said)));
    QVERIFY(groups);
    const QString aside = QString::fromStdString(config.file) + ".corrupt-20240506-070809";
    // Start and end are checked separately, which leaves open what the message says in between
    // about the error.
    QVERIFY2(said.startsWith(QString("The font groups file %1 cannot be used: it is not valid JSON").arg(QString::fromStdString(config.file))),
             qPrintable(said));
    QVERIFY2(said.endsWith(QString("It has been renamed to %1, and Typeglass goes on with no groups.").arg(aside)), qPrintable(said));
    QVERIFY(GroupNames(*groups).isEmpty());
    // The file was renamed, not copied, so nothing is left under the old name until the next save.
    QVERIFY(!QFile::exists(QString::fromStdString(config.file)));

    // The next save makes a new file and leaves the damaged one aside.
    NewGroup(*groups, "Titles");
    QCOMPARE(config.Saved(), (std::vector<FontGroup>{{"Titles", {}}}));
    QFile setAside(aside);
    QVERIFY(setAside.open(QIODevice::ReadOnly));
    QCOMPARE(setAside.readAll(), damaged);
}

// Makes the QApplication that the widgets need and runs the tests. The .moc file is included
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstGroups)
#include "tst_groups.moc"
