/*
 * Lets the user walk directories, list the fonts in each, see a sample of the selected one and
 * install or remove it. A choice in the directory list goes through ChangeDirectory, which rescans
 * and refills both lists; a choice in the font list goes through IDFontList, which reads the full
 * name, shows the installed state and draws the sample. These paths share Directory, FileName and
 * FontName: Directory ends in '/' so that a file name can be appended to it, and FontName has to
 * be read again when FileName changes, before anything is looked up by it.
 */
#include "fontwindow.h"

#include "aboutdialog.h"
#include "dialogtemplate.h"
#include "fontinfodialog.h"
#include "fontinfotext.h"
#include "groupsdialog.h"
#include "keepwindow.h"
#include "samplerenderer.h"
#include "sampleview.h"

#include "fontfiles/fontinfo.h"
#include "fontfiles/installedfont.h"
#include "platform/directorysearch.h"
#include "platform/fontinstaller.h"
#include "platform/volumes.h"
#include "platform/workingdirectory.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cstring>
#include <vector>

namespace typeglass {

namespace {

constexpr const char *TemplateResource = ":/typedeskmain.json";
constexpr const char *IconResource = ":/typeglasswindow.ico";
// Every line of the directory list carries what choosing it yields.
constexpr int ChoiceRole = Qt::UserRole;
// SampleRect lies this many pixels inside the frame on every side.
constexpr int SampleInset = 2;

// Finds a control by object name and type. A missing one ends the program in qFatal, so callers
// use the result without testing it.
template <typename Control>
Control *ControlNamed(QWidget &window, const char *name)
{
    auto *control = window.findChild<Control *>(QLatin1String(name));
    if (!control)
        qFatal("The main window's template has no control \"%s\"", name);
    return control;
}

// Decodes file name bytes for display only. Paths that go to file access stay as bytes, since a
// name that does not decode cleanly could not be turned back.
QString Shown(const std::string &bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// `choice` (a name ending in '/', "../", or an absolute path) taken from
// `directory`, with "." and ".." resolved by name: a full path ending in '/'.
std::string ExpandPath(const std::string &directory, const std::string &choice)
{
    // With directory "/usr/share/" and choice "../" the path is "/usr/share/../": the steps usr
    // and share are pushed, ".." takes share off again, and the result is "/usr/".
    const std::string path = choice.starts_with('/') ? choice : directory + choice;
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (start <= path.size()) {
        // After the last slash find gives npos, which min turns into the path's size; start then
        // becomes size + 1 and the loop ends.
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string step = path.substr(start, slash - start);
        if (step == "..") {
            // A ".." at the root has nothing to take off and stays at the root.
            if (!steps.empty())
                steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        start = slash + 1;
    }
    // Starting from "/" gives a full path ending in a slash even when no step is left.
    std::string expanded = "/";
    for (const std::string &step : steps)
        expanded += step + '/';
    return expanded;
}

} // namespace

TFontWindow::TFontWindow(DirectorySearch &search, Profile &profile, WorkingDirectory &workingDirectory,
                         Volumes &volumes, FontInstaller &installer, GroupStore &groupStore, QWidget *parent)
    : QDialog(parent), m_search(search), m_profile(profile), m_workingDirectory(workingDirectory),
      m_volumes(volumes), m_installer(installer), m_groupStore(groupStore), Fonts(std::make_unique<TFontCollection>())
{
    // CustomizeWindowHint drops the default title bar set, so the wanted parts are named one by
    // one; a maximize button is not among them.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(IconResource));
    // SetupWindow looks its controls up by name, so the template has to be built first.
    BuildDialog(LoadDialogTemplate(TemplateResource), *this);
    SetupWindow();
}

TFontWindow::~TFontWindow() = default;

void TFontWindow::SetupWindow()
{
    m_fontList = ControlNamed<QListWidget>(*this, "fontList");
    m_dirList = ControlNamed<QListWidget>(*this, "dirList");
    m_fontNameText = ControlNamed<QLabel>(*this, "fontName");
    m_dirText = ControlNamed<QLabel>(*this, "directory");
    m_installed = ControlNamed<QCheckBox>(*this, "installed");
    m_sampleText = ControlNamed<QLineEdit>(*this, "sampleText");
    m_install = ControlNamed<QPushButton>(*this, "install");
    // No control sends the font-group command; it is an action of the window.
    m_group = new QAction(this);
    m_group->setObjectName("group");
    addAction(m_group);
    m_group->setText(tr("Font &Groups..."));
    m_group->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // With this policy the list's context menu is made of its own actions, so one action serves
    // both the menu and the window's Ctrl+G.
    m_fontList->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_fontList->addAction(m_group);

    connect(m_fontList, &QListWidget::currentRowChanged, this, &TFontWindow::IDFontList);
    connect(m_fontList, &QListWidget::itemClicked, this, &TFontWindow::FontLineClicked);
    connect(m_dirList, &QListWidget::itemDoubleClicked, this, &TFontWindow::IDDirList);
    connect(ControlNamed<QPushButton>(*this, "about"), &QPushButton::clicked, this, &TFontWindow::CMAbout);
    connect(ControlNamed<QPushButton>(*this, "info"), &QPushButton::clicked, this, &TFontWindow::CMInfo);
    connect(m_group, &QAction::triggered, this, &TFontWindow::CMGroup);
    connect(m_install, &QPushButton::clicked, this, &TFontWindow::CMInstall);
    connect(ControlNamed<QPushButton>(*this, "keep"), &QPushButton::clicked, this, &TFontWindow::CMKeep);
    connect(ControlNamed<QPushButton>(*this, "close"), &QPushButton::clicked, this, &QWidget::close);

    Directory = m_workingDirectory.StartDirectory();
    m_workingDirectory.ChangeTo(Directory);
    Directory = WithTrailingSlash(Directory);
    ShowDirectory();
    ScanDirectory();
    FillFontList();
    m_shownItem = nullptr;
    {
        // Blocked because the row handler draws into SampleWnd, which is not set until further
        // down.
        const QSignalBlocker blocker(m_fontList);
        m_fontList->setCurrentRow(0);
    }
    SampleWnd = ControlNamed<SampleView>(*this, "sample");
    // In the frame's own coordinates: a frame of 300 by 100 gives a rectangle at (2, 2) of 296 by
    // 96. It is computed from the size the frame has at this moment.
    SampleRect = SampleWnd->rect().adjusted(SampleInset, SampleInset, -SampleInset, -SampleInset);
    if (SelectedFontLine() >= 0)
        FileName = Fonts->At(SelectedFontLine()).FileName;
    ReadFontName(FileName);
    ShowFontName();
}

// A row of this list is used as an index into Fonts, so the lines must stand one per font in the
// collection's order, and the list must be refilled after each scan.
void TFontWindow::FillFontList()
{
    const QSignalBlocker blocker(m_fontList);
    m_fontList->clear();
    for (const std::string &line : FontListLines(*Fonts))
        m_fontList->addItem(Shown(line));
}

// Updates FontName but not the label; callers follow it with ShowFontName.
void TFontWindow::ReadFontName(const std::string &fileName)
{
    // An empty name names no file: the directory itself is not read as one.
    m_nameReader.ReadFontName(fileName.empty() ? fileName : Directory + fileName);
    FontName = m_nameReader.FontName();
}

void TFontWindow::ScanDirectory()
{
    m_workingDirectory.ChangeTo(Directory);
    ScanResult result = typeglass::ScanDirectory(Directory, m_search, m_volumes.MountedRoots());
    // Replaces the collection, so pointers to items of the earlier one must not be used after
    // this.
    Fonts = std::move(result.fonts);
    RefillDirectoryList(result.directoryLines);
    if (result.truncated) {
        // Said once the window is up, so that the scan itself never waits.
        const QString text = tr("The folder %1 holds more than %2 font files; only the first %2 are listed.")
                                 .arg(Shown(Directory))
                                 .arg(TFontCollection::MaxCount);
        // The text is composed beforehand, so it names this folder even if Directory has changed
        // by the time it shows. With the window as context, the queued call is dropped if the
        // window is destroyed first.
        QMetaObject::invokeMethod(this, [this, text] { QMessageBox::information(this, windowTitle(), text); },
                                  Qt::QueuedConnection);
    }
}

void TFontWindow::DrawSample(const TFontItem &item)
{
    // A font that is not installed is drawn from the selected file; an
    // installed one from the copy the profile names.
    ReadFontName(FileName);
    ShowFontName();
    SampleText = m_sampleText->text();
    // The name was read just above because InstalledFontFile looks the file up by it. Which branch
    // applies depends on item.Installed as it was last stored, not on a new look at the profile.
    const std::string face = item.Installed ? InstalledFontFile(FontName, m_profile) : Directory + FileName;
    SampleWnd->ShowImage(RenderSampleFromFile(face, SampleText, SampleRect), SampleRect.topLeft());
}

void TFontWindow::RefillDirectoryList(const std::vector<DirectoryLine> &lines)
{
    const QSignalBlocker blocker(m_dirList);
    m_dirList->clear();
    for (const DirectoryLine &line : lines) {
        auto *item = new QListWidgetItem(Shown(line.text));
        // The choice is stored as bytes beside the decoded text, so IDDirList gets back the exact
        // name even when the shown line could not represent it.
        item->setData(ChoiceRole, QByteArray::fromStdString(line.choice));
        m_dirList->addItem(item);
    }
}

void TFontWindow::paintEvent(QPaintEvent *event)
{
    WMPaint(event);
}

void TFontWindow::keyPressEvent(QKeyEvent *event)
{
    // The program's only window does not close on Escape: the Close button,
    // the window manager's close and Alt+F4 do that.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    // Other keys keep QDialog's handling, such as Enter pressing the default button.
    QDialog::keyPressEvent(event);
}

void TFontWindow::WMPaint(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // A paint of the name and directory labels alone follows a change of
    // their text, which a drawing of the sample has just gone with.
    const auto area = [this](const QWidget *label) { return QRect(label->mapTo(this, QPoint(0, 0)), label->size()); };
    // Both rectangles are mapped to the window's coordinates, the ones the event's region uses.
    const QRegion labels = QRegion(area(m_fontNameText)) + area(m_dirText);
    const int line = SelectedFontLine();
    // Something is left after the subtraction when any part outside the two labels needs painting.
    // DrawSample sets the name label itself, and a repaint of that label alone must not start
    // another drawing.
    if (line >= 0 && !event->region().subtracted(labels).isEmpty())
        DrawSample(Fonts->At(line));
}

void TFontWindow::IDFontList(int row)
{
    // The row is -1 when the list has no current line.
    if (Fonts->Count() == 0 || row < 0)
        return;
    FileName = Fonts->At(row).FileName;
    TFontItem *item = Fonts->FindItem(FileName);
    ReadFontName(FileName);
    ShowFontName();
    // The order matters: the installed state is looked up by the name just read, and DrawSample
    // then picks its file by the state stored here.
    ShowInstalledState(*item);
    DrawSample(*item);
}

// A click on the line already selected changes no row, yet the user asks
// for that font as with any other click: the first font after a change of
// directory, whose state the window does not show yet, among them.
void TFontWindow::FontLineClicked(QListWidgetItem *line)
{
    const int row = m_fontList->row(line);
    // When a click moves to another row, currentRowChanged has already run IDFontList and
    // m_shownItem is this item, so the same click is not handled twice.
    if (row >= 0 && row < Fonts->Count() && &Fonts->At(row) != m_shownItem)
        IDFontList(row);
}

// Asks by FontName, so the caller must have read the name of this item's file first. The answer is
// kept in the item, where DrawSample and CMInstall look for it.
void TFontWindow::ShowInstalledState(TFontItem &item)
{
    m_shownItem = &item;
    item.Installed = IsFontInstalled(FontName, m_profile);
    m_install->setText(item.Installed ? tr("&Uninstall") : tr("&Install"));
    m_installed->setChecked(item.Installed);
}

void TFontWindow::IDDirList(QListWidgetItem *line)
{
    ChangeDirectory(ExpandPath(Directory, line->data(ChoiceRole).toByteArray().toStdString()));
}

// The work of a double-click in the directory list once the choice is a full
// path ending in '/'; false when the folder cannot be opened.
bool TFontWindow::ChangeDirectory(const std::string &target)
{
    // Tested before anything is altered, so a refused folder leaves Directory, both lists and the
    // selection as they were.
    if (const int error = OpenError(target)) {
        QMessageBox::warning(this, windowTitle(),
                             tr("The folder %1 cannot be opened: %2.").arg(Shown(target), QString::fromLocal8Bit(std::strerror(error))));
        return false;
    }
    Directory = target;
    ShowDirectory();
    ScanDirectory();
    FillFontList();
    // The scan has replaced the items this could point to. Null also lets a click on the
    // preselected first line reach IDFontList.
    m_shownItem = nullptr;
    {
        // Preselects the first line without running IDFontList: its name is read below, while its
        // installed state waits until the user asks for that font.
        const QSignalBlocker blocker(m_fontList);
        m_fontList->setCurrentRow(0);
    }
    SampleWnd->Clear();
    // A folder that lists no font has still been opened, hence true.
    if (SelectedFontLine() < 0)
        return true;
    FileName = Fonts->At(SelectedFontLine()).FileName;
    ReadFontName(FileName);
    ShowFontName();
    return true;
}

void TFontWindow::CMAbout()
{
    TAboutDialog about(this);
    about.exec();
}

void TFontWindow::CMInfo()
{
    const int line = SelectedFontLine();
    if (line < 0)
        return;
    FileName = Fonts->At(line).FileName;
    ReadFontName(FileName);
    ShowFontName();
    const std::string path = Directory + FileName;
    int openError = 0;
    const QByteArray file = ReadFontFile(path, &openError);
    if (openError) {
        QMessageBox::warning(this, windowTitle(),
                             tr("%1 cannot be read: %2.").arg(Shown(path), QString::fromLocal8Bit(std::strerror(openError))));
        return;
    }
    // The span only refers to the bytes, so `file` has to stay alive while they are parsed.
    const FontInfo info = ReadFontInfo(std::span(reinterpret_cast<const std::uint8_t *>(file.constData()), std::size_t(file.size())));
    // Takes the text now in the field, which may be newer than SampleText, the text last drawn.
    const QString text = FontInfoText(info, Shown(path), m_sampleText->text());
    // One information window, made once and shown again for each font asked about.
    if (m_info)
        m_info->Show(QString::fromUtf8(FontName), text);
    else
        m_info = new FontInfoDialog(QString::fromUtf8(FontName), text, this);
}

void TFontWindow::CMGroup()
{
    // A window closed but not yet deleted is not shown again.
    if (!m_groupsDialog || !m_groupsDialog->isVisible())
        m_groupsDialog = new GroupsDialog(m_groupStore, *this);
    // These calls serve a new dialog and one already open behind other windows alike, and Reload
    // follows in both cases.
    m_groupsDialog->show();
    m_groupsDialog->raise();
    m_groupsDialog->activateWindow();
    m_groupsDialog->Reload();
}

void TFontWindow::CMKeep()
{
    if (SampleWnd->Image().isNull()) {
        QMessageBox::information(this, windowTitle(), tr("The sample frame shows no sample to keep."));
        return;
    }
    // Hands over the image on show rather than drawing again. Each press makes a further window;
    // none is reused.
    auto *kept = new KeepWindow(SampleWnd->Image(), QString::fromStdString(FontName), Shown(Directory + FileName), *this);
    kept->show();
}

void TFontWindow::CMInstall()
{
    const int line = SelectedFontLine();
    if (line < 0)
        return;
    TFontItem &item = Fonts->At(line);
    FileName = item.FileName;
    ReadFontName(FileName);
    ShowFontName();
    // Decided by the same stored flag that ShowInstalledState turned into the button's label.
    if (item.Installed)
        Uninstall();
    else
        Install();
    // Asked of the profile again rather than assumed: the user may have declined, the work may
    // have failed, or another file may still provide the name.
    ShowInstalledState(item);
    // Repaints the whole window, which leads through WMPaint to a sample drawn from the file that
    // now applies.
    update();
}

namespace {

QString FileList(const std::vector<std::string> &files)
{
    QStringList shown;
    for (const std::string &file : files)
        shown << QFile::decodeName(QByteArray::fromStdString(file));
    return shown.join(QLatin1String(", "));
}

// Works on its own copy of the list and removes every entry equal to `file`.
std::vector<std::string> Without(std::vector<std::string> files, const std::string &file)
{
    std::erase(files, file);
    return files;
}

} // namespace

void TFontWindow::Install()
{
    const std::string source = Directory + FileName;
    const QString name = QString::fromUtf8(FontName);
    const InstallResult result = m_installer.Install(source, FontName);
    using Outcome = InstallResult::Outcome;
    // These two outcomes end here; from the next step on, result.destination names the file that
    // provides the font, whether copied just now or there before.
    if (result.outcome == Outcome::NotAFont || result.outcome == Outcome::Failed) {
        const QString why = result.outcome == Outcome::NotAFont ? tr("it does not load as a font")
                                                                : QString::fromStdString(result.error);
        QMessageBox::warning(this, windowTitle(), tr("%1 was not installed: %2. Nothing was changed.").arg(Shown(source), why));
        return;
    }
    QStringList text;
    if (result.outcome == Outcome::AlreadyInstalled)
        text << tr("“%1” is already installed: %2 is the same file. Nothing was copied.").arg(name, Shown(result.destination));
    else
        text << tr("“%1” is installed: %2 was copied to %3.").arg(name, Shown(source), Shown(result.destination));
    if (!result.listed)
        text << tr("Fontconfig does not list it under that name yet.");
    // Asked after the install, when the list may hold the destination itself; that one is taken
    // out so that only other providers are named.
    const auto others = Without(m_installer.InstalledFiles(FontName), result.destination);
    if (!others.empty())
        text << tr("Other installed files also provide “%1”: %2.").arg(name, FileList(others));
    if (result.outcome == Outcome::Copied)
        text << tr("Programs that are already running may need a restart to see it.");
    QMessageBox::information(this, windowTitle(), text.join(QLatin1String("\n\n")));
}

void TFontWindow::Uninstall()
{
    const QString name = QString::fromUtf8(FontName);
    const std::vector<std::string> files = m_installer.InstalledFiles(FontName);
    std::vector<std::string> ours;
    std::vector<std::string> system;
    // Only files in the user's folder are offered for deletion. With one file there and one in a
    // system folder, the first is removed and the second is reported at the end as still providing
    // the name.
    for (const std::string &file : files)
        (m_installer.IsInUserFolder(file) ? ours : system).push_back(file);
    if (ours.empty()) {
        QMessageBox::information(this, windowTitle(),
                                 tr("“%1” is installed for the whole system, at %2. It belongs to the system and is not removed here.")
                                     .arg(name, FileList(system)));
        return;
    }
    // No is the default button, so a plain Enter deletes nothing.
    const auto answer = QMessageBox::question(this, windowTitle(),
                                              tr("Remove “%1” from your fonts? This deletes %2.").arg(name, FileList(ours)),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    QStringList text;
    std::vector<std::string> removed;
    // Each file is handled by itself: a failure adds a sentence and the loop goes on to the next.
    for (const std::string &file : ours) {
        const UninstallResult result = m_installer.Uninstall(file, FontName);
        if (result.outcome == UninstallResult::Outcome::Removed)
            removed.push_back(file);
        else
            text << tr("%1 was not removed: %2.").arg(Shown(file), result.outcome == UninstallResult::Outcome::Failed
                                                                        ? QString::fromStdString(result.error)
                                                                        : tr("it is not in your font folder"));
    }
    // Put in front because the removed files are known only after the loop, when the failures are
    // already in the text.
    if (!removed.empty())
        text.prepend(tr("“%1” was removed: %2 deleted.").arg(name, FileList(removed)));
    // Asked afresh, so it covers files that could not be removed as well as those outside the
    // user's folder.
    const auto still = m_installer.InstalledFiles(FontName);
    if (!still.empty())
        text << tr("“%1” is still installed: %2 provides it.").arg(name, FileList(still));
    if (!removed.empty())
        text << tr("Programs that are already running may need a restart.");
    QMessageBox::information(this, windowTitle(), text.join(QLatin1String("\n\n")));
}

// Gives the full path of the selected font, or an empty string when no line is selected; FileName
// is left as it is.
std::string TFontWindow::SelectedFontFile() const
{
    const int line = SelectedFontLine();
    return line < 0 ? std::string() : Directory + Fonts->At(line).FileName;
}

TFontWindow::ShowResult TFontWindow::ShowFontFile(const std::string &path)
{
    // For "/fonts/a.ttf" the slash is at 6, giving the folder "/fonts/" and the name "a.ttf".
    // Without a slash, npos + 1 wraps to 0: the folder part is empty, which ExpandPath resolves to
    // Directory, and the whole path is the name.
    const std::size_t slash = path.rfind('/');
    if (!ChangeDirectory(ExpandPath(Directory, path.substr(0, slash + 1))))
        return ShowResult::FolderRefused;
    const std::string fileName = path.substr(slash + 1);
    for (int line = 0; line < Fonts->Count(); ++line) {
        if (Fonts->At(line).FileName == fileName) {
            {
                // The line may already be current, as the first one is after a change of
                // directory, and then no signal would come. So the signal is blocked and
                // IDFontList is called directly, which runs it exactly once either way.
                const QSignalBlocker blocker(m_fontList);
                m_fontList->setCurrentRow(line);
            }
            IDFontList(line);
            return ShowResult::Shown;
        }
    }
    // The window has moved to the file's folder by now and stays there.
    return ShowResult::NotListed;
}

void TFontWindow::ShowFontName()
{
    m_fontNameText->setText(QString::fromUtf8(FontName));
}

void TFontWindow::ShowDirectory()
{
    m_dirText->setText(Shown(Directory));
}

// In Qt a line can be current without being selected; that counts here as no selection and gives
// -1.
int TFontWindow::SelectedFontLine() const
{
    const QListWidgetItem *current = m_fontList->currentItem();
    return current && current->isSelected() ? m_fontList->currentRow() : -1;
}

// Whether `directory` can be made current and read; the errno when not. The
// listed directory stays current either way.
int TFontWindow::OpenError(const std::string &directory)
{
    if (const int error = m_workingDirectory.ChangeTo(directory))
        return error;
    SearchRec rec;
    // A positive status is taken as an errno; zero or a negative one counts as a folder that can
    // be read.
    const int status = m_search.FindFirst(directory + "*", FileAttribute::Directory, rec);
    m_search.FindClose();
    // The probe moved the working directory, so it is set back; ScanDirectory makes the real move
    // once the folder is accepted.
    m_workingDirectory.ChangeTo(Directory);
    return status > 0 ? status : 0;
}

} // namespace typeglass
