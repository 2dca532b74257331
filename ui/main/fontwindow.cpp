#include "ui/main/fontwindow.h"

#include "ui/main/aboutdialog.h"
#include "ui/main/dialogtemplate.h"
#include "ui/info/fontinfodialog.h"
#include "ui/groups/groupsdialog.h"
#include "ui/main/installwords.h"
#include "ui/main/keepwindow.h"
#include "ui/common/turningoff.h"
#include "ui/main/sampleview.h"
#include "ui/common/emojifont.h"
#include "texts/shownpath.h"

#include "drawing/facereasons.h"

#include "fontfiles/folderwalk.h"
#include "fontfiles/heldfaces.h"
#include "fontfiles/namereader.h"
#include "platform/directorysearch.h"
#include "platform/fontinstaller.h"
#include "platform/fontswitch.h"
#include "platform/profile.h"
#include "platform/renderingsettings.h"
#include "platform/volumes.h"
#include "platform/workingdirectory.h"

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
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
#include <optional>
#include <utility>
#include <vector>

namespace typeglass {

namespace {

constexpr const char *TemplateResource = ":/typedeskmain.json";
constexpr const char *IconResource = ":/typeglasswindow.ico";
// Every line of the directory list carries what choosing it yields.
constexpr int ChoiceRole = Qt::UserRole;
// SampleRect lies this many pixels inside the frame on every side.
constexpr int SampleInset = 2;

template <typename Control>
Control *ControlNamed(QWidget &window, const char *name)
{
    auto *control = window.findChild<Control *>(QLatin1String(name));
    if (!control)
        qFatal("The main window's template has no control \"%s\"", name);
    return control;
}

// `choice` (a name ending in '/', "../", or an absolute path) taken from
// `directory`, with "." and ".." resolved by name: a full path ending in '/'.
std::string ExpandPath(const std::string &directory, const std::string &choice)
{
    const std::string path = choice.starts_with('/') ? choice : directory + choice;
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string step = path.substr(start, slash - start);
        if (step == "..") {
            if (!steps.empty())
                steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        start = slash + 1;
    }
    std::string expanded = "/";
    for (const std::string &step : steps)
        expanded += step + '/';
    return expanded;
}

// What the window says of the collections whose faces were not all listed:
// the first by name, and how many more there are.
QString CutCollectionsNote(const std::string &directory, const std::vector<CutCollection> &cut)
{
    const CutCollection &first = cut.front();
    QString note = TFontWindow::tr("The collection %1 holds %2 faces; only the first %3 are listed.")
                       .arg(ShownPath(directory + first.fileName), QString::number(first.facesHeld),
                            QString::number(first.facesListed));
    if (cut.size() > 1)
        note += QLatin1Char(' ')
            + TFontWindow::tr("%n more collection(s) in the folder hold more than %1 faces; only the first %1 of each are listed.",
                              "", int(cut.size() - 1))
                  .arg(QString::number(MaxFacesPerFile));
    return note;
}

// Whether `folder` can be read; why not when it cannot.
Status FolderRefusal(const std::string &folder, DirectorySearch &search)
{
    SearchRec rec;
    const int status = search.FindFirst(folder + "*", FileAttribute::Directory, rec);
    search.FindClose();
    return status > 0 ? Status::Failed(std::strerror(status)) : Status::Done();
}

// What a worker read of a folder asked for.
struct FolderReading {
    Status refusal = Status::Done();
    ScanResult scan;
};

// Faces counted below a folder at most: the count says "more than" past it.
constexpr std::size_t MostFacesCounted = 10000;

struct FacesBelow {
    std::size_t count = 0;
    bool more = false; // the count stopped at MostFacesCounted
};

// The faces of the folders below `folder`, walked as typeglass-list -r
// walks them, until the bound or a newer folder.
FacesBelow CountFacesIn(const std::string &folder, DirectorySearch &search, const LatestWork::Cancelled &cancelled)
{
    FacesBelow below;
    WalkFolders(folder, search, [&](WalkedFolder &walked) {
        if (!walked.relative.empty())
            below.count += std::size_t(walked.scan.fonts->Count());
        below.more = below.count > MostFacesCounted;
        return !below.more && !cancelled();
    });
    below.count = std::min(below.count, MostFacesCounted);
    return below;
}

// Whether `fileName` of `fonts` holds more than one face.
bool IsCollection(const TFontCollection &fonts, const std::string &fileName)
{
    const TFontItem *second = fonts.FindItem(fileName, 1);
    return second && second->FileName == fileName && second->Face == 1;
}

// Looks up whether a selection's name is installed and compares the files
// that provide it with the selection's bytes, into `outcome`.
void LookUpAndCompare(SelectionOutcome &outcome, const std::string &path, int faceIndex, InstalledLookup lookup,
                      SharedRelations &relations)
{
    const std::shared_ptr<const FontBytes> &file = outcome.reading.file;
    outcome.installed = relations.StateOf(path, faceIndex, outcome.reading.FontName, lookup,
                                          file ? std::span(*file) : std::span<const std::uint8_t>());
    outcome.lookup = std::move(lookup);
}

// Whether a scan's directory lines name a subfolder.
bool HasSubfolders(const ScanResult &scan)
{
    return std::ranges::any_of(scan.directoryLines, [](const DirectoryLine &line) {
        return line.choice != "../" && !line.choice.starts_with('/');
    });
}

} // namespace

TFontWindow::TFontWindow(DirectorySearch &search, Profile &profile, WorkingDirectory &workingDirectory,
                         Volumes &volumes, FontInstaller &installer, FontSwitch &fontSwitch, GroupStore &groupStore,
                         RenderingSettings &rendering, const FontLanguages &languages, QWidget *parent, WorkerPool &pool)
    : QDialog(parent), m_search(search), m_profile(profile), m_workingDirectory(workingDirectory),
      m_volumes(volumes), m_installer(installer), m_fontSwitch(fontSwitch), m_groupStore(groupStore), m_rendering(rendering),
      m_languages(languages), Fonts(std::make_shared<TFontCollection>()), m_drawing(nullptr, pool),
      m_installing(nullptr, pool)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(IconResource));
    BuildDialog(LoadDialogTemplate(TemplateResource), *this, {{QStringLiteral("install"), tr("&Uninstall")}});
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
    TakeEmojiFamilyWhenNeeded();
    m_install = ControlNamed<QPushButton>(*this, "install");
    m_info = ControlNamed<QPushButton>(*this, "info");
    m_keep = ControlNamed<QPushButton>(*this, "keep");
    // No control sends the font-group command; it is an action of the window.
    m_group = new QAction(this);
    m_group->setObjectName("group");
    addAction(m_group);
    m_group->setText(tr("Font &Groups..."));
    m_group->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // A long name loses its middle, so that the faces of a collection
    // ("...ttc#1", "...ttc#2") stay told apart.
    m_fontList->setTextElideMode(Qt::ElideMiddle);
    // The sheet of every font of the folder, from the font list's menu
    // and by its shortcut anywhere in the window.
    m_sheet = new QAction(this);
    m_sheet->setObjectName("sheet");
    addAction(m_sheet);
    m_sheet->setText(tr("&Find and Compare Fonts..."));
    m_sheet->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // Turning the selected face off or on is the font list's, beside the
    // buttons of the template; its words follow the face's state.
    m_turnOff = new QAction(tr("Turn &Off"), this);
    m_turnOff->setObjectName("turnOff");
    m_turnOff->setEnabled(false);
    m_fontList->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_fontList->addAction(m_group);
    m_fontList->addAction(m_sheet);
    m_fontList->addAction(m_turnOff);
    m_fontList->setToolTip(tr("Right-click for Font Groups (%1) and Find and Compare Fonts (%2): every font of the folder on one sheet.")
                               .arg(m_group->shortcut().toString(QKeySequence::NativeText),
                                    m_sheet->shortcut().toString(QKeySequence::NativeText)));
    // Neither list is a tab stop: a shortcut of the window takes the
    // keyboard to each, and the font list's menu lists them.
    const auto goTo = [this](const char *name, const QString &text, QKeySequence keys, QListWidget *list) {
        auto *action = new QAction(text, this);
        action->setObjectName(name);
        action->setShortcut(keys);
        addAction(action);
        m_fontList->addAction(action);
        connect(action, &QAction::triggered, list, [list] { list->setFocus(Qt::ShortcutFocusReason); });
    };
    goTo("goToFontList", tr("Go to the &Font List"), QKeySequence(Qt::CTRL | Qt::Key_L), m_fontList);
    goTo("goToDirList", tr("Go to the &Directory List"), QKeySequence(Qt::CTRL | Qt::Key_D), m_dirList);
    setAcceptDrops(true);
    m_dirList->installEventFilter(this);
    m_fontList->viewport()->installEventFilter(this);

    connect(m_fontList, &QListWidget::currentRowChanged, this, &TFontWindow::IDFontList);
    connect(m_fontList, &QListWidget::itemClicked, this, &TFontWindow::FontLineClicked);
    connect(m_dirList, &QListWidget::itemDoubleClicked, this, &TFontWindow::IDDirList);
    connect(m_sampleText, &QLineEdit::textChanged, this, &TFontWindow::SampleTextChanged);
    connect(ControlNamed<QPushButton>(*this, "about"), &QPushButton::clicked, this, &TFontWindow::CMAbout);
    connect(m_info, &QPushButton::clicked, this, &TFontWindow::CMInfo);
    connect(m_group, &QAction::triggered, this, &TFontWindow::CMGroup);
    connect(m_sheet, &QAction::triggered, this, [this] { OpenSheet(); });
    connect(m_install, &QPushButton::clicked, this, &TFontWindow::CMInstall);
    connect(m_turnOff, &QAction::triggered, this, &TFontWindow::CMTurnOffOrOn);
    connect(m_keep, &QPushButton::clicked, this, &TFontWindow::CMKeep);
    connect(ControlNamed<QPushButton>(*this, "close"), &QPushButton::clicked, this, &QWidget::close);
    connect(&m_drawing, &LatestWork::Slow, this, &TFontWindow::ShowSlowSelection);
    connect(&m_drawing, &LatestWork::GivenUp, this, &TFontWindow::ShowStuckSelection);
    connect(&m_scan, &LatestWork::Slow, this, &TFontWindow::ShowReadingFolder);
    // Install's or Turn Off's work stuck inside one call comes to nothing:
    // the button shows the state it showed and acts again.
    connect(&m_installing, &LatestWork::GivenUp, this, [this] {
        ShowInstalledState();
        emit InstallFinished();
    });

    SampleWnd = ControlNamed<SampleView>(*this, "sample");
    SampleRect = SampleWnd->rect().adjusted(SampleInset, SampleInset, -SampleInset, -SampleInset);
    SampleWnd->installEventFilter(this);
    Directory = WithTrailingSlash(m_workingDirectory.StartDirectory());
    ShowDirectory();
    // The start folder is listed as far as it can be.
    ScanDirectory(Directory, {}, false, {});
}

void TFontWindow::FillFontList()
{
    const QSignalBlocker blocker(m_fontList);
    m_fontList->clear();
    // The whole name in each line's tip, as a narrow list cuts it short.
    for (const std::string &line : FontListLines(*Fonts)) {
        auto *item = new QListWidgetItem(ShownPath(line), m_fontList);
        item->setToolTip(item->text());
    }
}

void TFontWindow::ScanDirectory(const std::string &folder, const std::string &fileName, bool refuseUnreadable,
                                FolderOpened opened)
{
    m_scanned = folder;
    m_scan.Run<FolderReading>(
        [folder, refuseUnreadable, search = std::shared_ptr<DirectorySearch>(m_search.Another()),
         roots = m_volumes.MountedRoots()](const LatestWork::Cancelled &) {
            FolderReading reading;
            if (refuseUnreadable)
                reading.refusal = FolderRefusal(folder, *search);
            if (reading.refusal.Ok())
                reading.scan = typeglass::ScanDirectory(folder, *search, roots);
            return reading;
        },
        [this, folder, fileName, refuseUnreadable, opened = std::move(opened)](FolderReading reading) {
            // The folder read becomes current; the start folder is listed
            // even where it cannot be.
            if (reading.refusal.Ok()) {
                if (Status changed = m_workingDirectory.ChangeTo(folder); !changed.Ok() && refuseUnreadable) {
                    reading.refusal = std::move(changed);
                    static_cast<void>(m_workingDirectory.ChangeTo(Directory));
                }
            }
            if (!reading.refusal.Ok()) {
                ShowSelection();
            } else {
                Directory = folder;
                ShowFolderAndFirstFont(std::move(reading.scan), fileName);
            }
            if (opened)
                opened(reading.refusal);
            emit FolderShown();
        });
}

// A folder read for long says so in the frame, where the sample will be.
void TFontWindow::ShowReadingFolder()
{
    m_install->setEnabled(false);
    m_info->setEnabled(false);
    m_keep->setEnabled(false);
    SampleWnd->ShowReason(tr("Reading %1…").arg(ShownPath(m_scanned)));
}

// A folder that lists no font but whose subfolders hold some says how many,
// and how to see them, once a worker has counted them.
void TFontWindow::CountFacesBelow()
{
    m_below.Run<FacesBelow>(
        [folder = Directory, search = std::shared_ptr<DirectorySearch>(m_search.Another())](const LatestWork::Cancelled &cancelled) {
            return CountFacesIn(folder, *search, cancelled);
        },
        [this](FacesBelow below) {
            if (below.count == 0 || !m_selection.IsEmpty())
                return;
            const QString keys = m_sheet->shortcut().toString(QKeySequence::NativeText);
            m_belowNote = below.more
                ? tr("No font files in %1 itself; more than %n in its subfolders: %2 shows them all.", "", int(below.count))
                      .arg(ShownPath(Directory), keys)
                : tr("No font files in %1 itself; %n in its subfolders: %2 shows them all.", "", int(below.count))
                      .arg(ShownPath(Directory), keys);
            ShowSample();
        });
}

// `before`, the selection this one follows, is let go on the worker, with
// what the work before kept of it: its face and bytes are freed there, not
// on the window's thread.
void TFontWindow::DrawSample(const TFontItem &item, FontSelection before)
{
    SampleText = m_sampleText->text();
    const std::string path = Directory + item.FileName;
    const int faceIndex = m_selection.faceIndex;
    const QRect rect = SampleRect;
    const QString text = SampleText;
    // Drawn in the screen's own pixels, so that a scaled desktop shows the
    // face's rasterisation rather than a blown-up one.
    const qreal scale = SampleWnd->devicePixelRatioF();
    // A new text draws again in the face loaded for the selection; a new
    // selection reads its file and loads its face first. Either looks up
    // the installed state, unless it is known: one worker does the whole
    // selection, so that it costs the window no second thread.
    std::optional<SelectionReading> kept;
    if (m_selection.face && m_selection.path == path)
        kept = SelectionReading{m_selection.face, m_selection.file, m_selection.FontName, {}, {}, {}, {}, {}};
    const bool lookUp = !m_stateKnown;
    m_drawn = false;
    m_slowShown = false;
    std::shared_ptr<SelectionSoFar> soFarBefore = std::exchange(m_soFar, std::make_shared<SelectionSoFar>());
    m_drawing.RunReporting<SelectionPart, SelectionOutcome>(
        [before = std::move(before), soFarBefore = std::move(soFarBefore), kept = std::move(kept), lookUp, soFar = m_soFar, path, faceIndex, text, rect, scale,
         rendering = m_rendering.Current(), relations = m_relations, profile = &m_profile, installer = &m_installer,
         fontSwitch = &m_fontSwitch](const LatestWork::Cancelled &cancelled,
                                     const LatestWork::Reporter<SelectionPart> &report) mutable {
            before = FontSelection();
            soFarBefore.reset();
            // A part is kept for the window to ask for, or handed over
            // once it watches.
            const auto hand = [&soFar, &report](SelectionPart part) {
                if (!soFar->Keep(part))
                    report(std::move(part));
            };
            DrawBudget budget(cancelled);
            SelectionOutcome outcome;
            if (kept) {
                outcome.reading = std::move(*kept);
                DrawSelectionSample(outcome.reading, text, rect, budget, scale);
            } else {
                // The name and bytes first, for a drawing that goes on or is given up.
                outcome.reading = ReadSelection(path, faceIndex, text, rect, rendering, budget, scale,
                                                [&hand](SelectionName name) { hand(std::move(name)); });
            }
            if (!lookUp || cancelled())
                return outcome;
            // The sample is shown while a lookup that waits, or a comparison
            // that reads files, goes on.
            hand(outcome.reading);
            InstalledLookup lookup = LookUpInstalled(outcome.reading.FontName, *profile, *installer, fontSwitch);
            if (ComparesFiles(lookup))
                hand(lookup);
            LookUpAndCompare(outcome, path, faceIndex, std::move(lookup), *relations);
            return outcome;
        },
        [this](SelectionPart part) { TakePart(std::move(part)); },
        [this](SelectionOutcome outcome) { TakeOutcome(std::move(outcome)); });
}

// What the worker did before the selection is whole is kept, and shown
// once the work has gone on for a while.
void TFontWindow::TakePart(SelectionPart part)
{
    if (auto *name = std::get_if<SelectionName>(&part)) {
        m_selection.FontName = std::move(name->FontName);
        m_selection.file = std::move(name->file);
        if (m_slowShown)
            ShowDrawing();
    } else if (auto *reading = std::get_if<SelectionReading>(&part)) {
        TakeReading(std::move(*reading));
        m_drawn = true;
        if (m_slowShown)
            ShowSelection();
    } else {
        m_lookup = std::move(std::get<InstalledLookup>(part));
        m_selection.installed.Installed = m_lookup.Installed;
    }
}

// The worker's whole selection: every view shows it.
void TFontWindow::TakeOutcome(SelectionOutcome outcome)
{
    TakeReading(std::move(outcome.reading));
    if (outcome.lookup)
        m_lookup = std::move(*outcome.lookup);
    if (outcome.installed)
        SetInstalledState(std::move(*outcome.installed));
    // A file of no name is installed under none.
    if (outcome.installed || m_selection.FontName.empty())
        m_stateKnown = true;
    ShowSelectionWhole();
}

void TFontWindow::TakeReading(SelectionReading reading)
{
    m_selection.face = std::move(reading.face);
    m_selection.file = std::move(reading.file);
    m_selection.FontName = std::move(reading.FontName);
    m_selection.loadError = std::move(reading.loadError);
    m_selection.sample = std::move(reading.sample);
    m_selection.sampleNote = std::move(reading.sampleNote);
    m_selection.blankReason = std::move(reading.blankReason);
    m_selection.notes = std::move(reading.notes);
}

// A selection that goes on shows what is known of it: once drawn, the
// sample with the name marked as being checked; until then, that it is
// drawing.
void TFontWindow::ShowSlowSelection()
{
    for (SelectionPart &part : m_soFar->Watch())
        TakePart(std::move(part));
    m_slowShown = true;
    if (m_drawn)
        ShowSelection();
    else
        ShowDrawing();
}

void TFontWindow::LookUpStateAlone(SelectionReading reading)
{
    m_drawing.Run<SelectionOutcome>(
        [reading = std::move(reading), relations = m_relations, profile = &m_profile, installer = &m_installer,
         fontSwitch = &m_fontSwitch, path = m_selection.path, faceIndex = m_selection.faceIndex](const LatestWork::Cancelled &) {
            SelectionOutcome outcome{reading, {}, {}};
            LookUpAndCompare(outcome, path, faceIndex, LookUpInstalled(reading.FontName, *profile, *installer, fontSwitch),
                             *relations);
            return outcome;
        },
        [this](SelectionOutcome outcome) { TakeOutcome(std::move(outcome)); });
}

void TFontWindow::ShowSelectionWhole()
{
    ShowSelection();
    emit SelectionShown();
    if (const auto command = std::exchange(m_afterSelection, {}))
        command();
}

void TFontWindow::SetInstalledState(InstalledState state)
{
    m_selection.installed = std::move(state);
    if (TFontItem *item = Fonts->FindItem(m_selection.FileName, std::uint32_t(m_selection.faceIndex)))
        item->Installed = m_selection.installed.Installed;
}

// A command given while the selection is still read or drawn acts once it
// is shown, on what the window then shows; true when it was put off.
bool TFontWindow::PutOffWhilePending(void (TFontWindow::*command)())
{
    if (!ReadingSelection())
        return false;
    m_afterSelection = [this, command] { (this->*command)(); };
    return true;
}

// A drawing that goes on says so in the frame; what the window showed of
// the font before stays off the name line.
void TFontWindow::ShowDrawing()
{
    if (m_selection.IsEmpty())
        return;
    m_install->setEnabled(false);
    m_info->setEnabled(false);
    m_keep->setEnabled(false);
    // The name, once read, is this selection's; until then the line is
    // cleared of the one before.
    if (m_selection.FontName.empty())
        m_fontNameText->clear();
    else
        ShowFontName();
    SampleWnd->ShowReason(tr("Drawing %1…").arg(ShownPath(m_selection.FileName)));
}

// The selection's worker was given up inside one call. Past its drawing,
// in the lookup or the comparison, the sample stands and the name's files
// are unknown; the name stays installed. Inside the drawing, its face may
// be held by that worker for good, so it is never used again; the bytes,
// which no one changes, stay for Info to load a face of its own. The
// commands act on the reason as on a file that cannot be drawn.
void TFontWindow::ShowStuckSelection()
{
    for (SelectionPart &part : m_soFar->Watch())
        TakePart(std::move(part));
    if (!m_drawn) {
        SelectionReading reading;
        reading.file = m_selection.file;
        reading.FontName = m_selection.FontName;
        reading.loadError = reasons::NeverFinished();
        TakeReading(reading);
        m_drawn = true;
        // The installed state is still looked up, on a fresh worker; one
        // stuck in that as well is given up as below.
        if (!m_stateKnown) {
            LookUpStateAlone(std::move(reading));
            return;
        }
    }
    if (!m_stateKnown) {
        InstalledLookup unknown = m_lookup;
        unknown.files.clear();
        FileRelations none;
        SetInstalledState(InstalledStateOf(m_selection.path, m_selection.faceIndex, m_selection.FontName, unknown, none));
        m_stateKnown = true;
    }
    ShowSelectionWhole();
}

void TFontWindow::RefillDirectoryList(const std::vector<DirectoryLine> &lines)
{
    const QSignalBlocker blocker(m_dirList);
    m_dirList->clear();
    for (const DirectoryLine &line : lines) {
        auto *item = new QListWidgetItem(ShownPath(line.text));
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
    QDialog::keyPressEvent(event);
}

// Enter in the directory list opens the highlighted folder, as a double-click
// does. A press in the font list notes the line selected before it. The
// sample is drawn to the frame's size, so a frame made larger draws it again.
bool TFontWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SampleWnd && event->type() == QEvent::Resize)
        SampleFrameResized();
    if (watched == m_fontList->viewport() && event->type() == QEvent::MouseButtonPress)
        m_rowBeforePress = m_fontList->currentRow();
    if (watched == m_dirList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_dirList->currentItem()) {
            IDDirList(m_dirList->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A font file or folder from a file manager, the first of them when many
// come; nothing but a local path is taken.
void TFontWindow::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void TFontWindow::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    emit PathDropped(QFile::encodeName(urls.front().toLocalFile()).toStdString());
}

// The sample frame paints the image the selection holds, so a paint of the
// window draws nothing anew and reads no file.
void TFontWindow::WMPaint(QPaintEvent *event)
{
    QDialog::paintEvent(event);
}

void TFontWindow::IDFontList(int row)
{
    if (Fonts->Count() == 0 || row < 0)
        return;
    Select(row);
}

// A click on the line already selected changes no row, yet the user asks for
// that font again: its file may have changed since.
void TFontWindow::FontLineClicked(QListWidgetItem *line)
{
    const int row = m_fontList->row(line);
    if (row >= 0 && row == m_rowBeforePress)
        Select(row);
}

// The one place a selection is computed: on a worker, the file read once,
// its face loaded, its name read and its sample drawn; then its installed
// state looked up and every view shown. A command given meanwhile acts
// once it is shown; one given for the selection before is dropped.
void TFontWindow::Select(int row)
{
    m_drawing.Drop();
    m_afterSelection = {};
    m_lookup = InstalledLookup();
    FontSelection before = std::exchange(m_selection, FontSelection());
    // Nothing selected has no state to wait for.
    m_stateKnown = row < 0 || row >= Fonts->Count();
    if (!m_stateKnown) {
        m_selection.FileName = Fonts->At(row).FileName;
        m_selection.faceIndex = int(Fonts->At(row).Face);
        m_selection.path = Directory + m_selection.FileName;
        // The groups window adds the font chosen, while it is still read.
        TellGroupsTheSelection();
        DrawSample(*Fonts->FindItem(m_selection.FileName, Fonts->At(row).Face), std::move(before));
        return;
    }
    ShowSelection();
    emit SelectionShown();
}

// Emoji typed or pasted show as they will be drawn, not as boxes. The
// emoji family is taken only once the text holds more than ASCII, which
// every text font has: a second family has Qt ask fontconfig to sort every
// installed font, which would hold up the window's start.
void TFontWindow::TakeEmojiFamilyWhenNeeded()
{
    if (m_emojiFamilyTaken)
        return;
    const QString text = m_sampleText->text();
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return;
    m_emojiFamilyTaken = true;
    m_sampleText->setFont(WithEmojiFamily(m_sampleText->font()));
}

// A new sample text draws the selected font again; its name and state stay.
void TFontWindow::SampleTextChanged()
{
    TakeEmojiFamilyWhenNeeded();
    if (m_selection.IsEmpty())
        return;
    DrawSample(*Fonts->FindItem(m_selection.FileName, std::uint32_t(m_selection.faceIndex)));
}

void TFontWindow::SampleFrameResized()
{
    const QRect rect = SampleWnd->rect().adjusted(SampleInset, SampleInset, -SampleInset, -SampleInset);
    if (rect == SampleRect)
        return;
    SampleRect = rect;
    SampleTextChanged();
}

void TFontWindow::ShowSelection()
{
    ShowFontName();
    ShowInstalledState();
    ShowSample();
    const bool selected = !m_selection.IsEmpty() && !ReadingSelection();
    m_info->setEnabled(selected);
    m_keep->setEnabled(selected);
    TellGroupsTheSelection();
}

// The groups window, when it is open, adds the selected font.
void TFontWindow::TellGroupsTheSelection()
{
    if (m_groupsDialog)
        m_groupsDialog->SetSelectedFont({m_selection.path, m_selection.loadError});
}

void TFontWindow::ShowFontName()
{
    // A name is the file's to choose: one that would break the line or
    // reorder what follows shows those characters by their code points.
    const QString name = VisibleText(QString::fromUtf8(m_selection.FontName));
    const QString mark = !m_stateKnown ? tr("checking…") : m_selection.installed.nameMark;
    m_fontNameText->setText(m_nameLine.Fit(m_fontNameText->font(), m_fontNameText->width(), tr("%1 (%2)"), name, mark));
    m_fontNameText->setToolTip(m_selection.installed.installedNote);
}

// A font only an administrator can remove keeps its caption, and says why
// it cannot be uninstalled before anyone asks. A face turned off whose name
// no other file provides is installed already, only hidden: the button turns
// it back on instead of installing a second copy of it.
void TFontWindow::ShowInstalledState()
{
    const bool installed = m_selection.installed.Installed;
    const QString &refusal = m_selection.installed.uninstallRefusal;
    const bool turnOn = !installed && m_selection.installed.turnedOff;
    const bool shown = !m_selection.IsEmpty() && !ReadingSelection() && !m_installing.Pending();
    m_install->setText(installed ? tr("&Uninstall") : turnOn ? tr("Turn &On") : tr("&Install"));
    m_install->setEnabled(shown && !(installed && !refusal.isEmpty()));
    m_install->setToolTip(installed && !refusal.isEmpty() ? tr("Cannot be uninstalled here: %1.").arg(refusal)
                          : turnOn                        ? tr("This font is installed but turned off; Turn On makes it seen again.")
                                                          : QString());
    const SwitchOffer offer = SwitchOfferOf(m_selection.path, m_selection.faceIndex, m_selection.installed);
    m_turnOff->setText(offer == SwitchOffer::TurnOn ? tr("Turn &On") : tr("Turn &Off"));
    m_turnOff->setEnabled(shown && offer != SwitchOffer::None);
    m_installed->setChecked(installed);
    m_installed->setToolTip(m_selection.installed.installedNote);
}

void TFontWindow::ShowSample()
{
    if (m_selection.IsEmpty() && !m_belowNote.isEmpty()) {
        SampleWnd->ShowReason(m_belowNote);
    } else if (m_selection.IsEmpty()) {
        SampleWnd->Clear();
    } else if (!m_selection.SampleReason().isEmpty()) {
        QString reason = m_selection.SampleReason();
        reason[0] = reason[0].toUpper();
        SampleWnd->ShowReason(tr("%1.").arg(reason));
    } else {
        SampleWnd->ShowImage(m_selection.sample, SampleRect.topLeft(), m_selection.sampleNote);
    }
    // The note in full, as the frame may cut it short.
    QStringList tip = m_selection.notes;
    if (!m_selection.sampleNote.isEmpty() && m_selection.SampleReason().isEmpty())
        tip.prepend(m_selection.sampleNote);
    SampleWnd->setToolTip(tip.join(QLatin1Char('\n')));
}

void TFontWindow::IDDirList(QListWidgetItem *line)
{
    ChangeDirectory(ExpandPath(Directory, line->data(ChoiceRole).toByteArray().toStdString()));
}

// The work of a double-click in the directory list once the choice is a full
// path ending in '/'; a folder that cannot be opened is said, and `listed`
// is called once it is listed.
void TFontWindow::ChangeDirectory(const std::string &target, const std::string &fileName, std::function<void()> listed)
{
    OpenFolder(target, fileName, [this, target, listed = std::move(listed)](const Status &opened) {
        if (!opened.Ok())
            QMessageBox::warning(this, windowTitle(),
                                 tr("The folder %1 cannot be opened: %2.").arg(ShownPath(target), QString::fromLocal8Bit(opened.Error())));
        else if (listed)
            listed();
    });
}

void TFontWindow::OpenFolder(const std::string &folder, const std::string &fileName, FolderOpened opened)
{
    ScanDirectory(WithTrailingSlash(folder), fileName, true, std::move(opened));
}

// The listed folder's lists from `scan`, with its line `fileName` selected,
// or its first one, and that font's whole state shown at once.
void TFontWindow::ShowFolderAndFirstFont(ScanResult scan, const std::string &fileName)
{
    ShowDirectory();
    Fonts = std::move(scan.fonts);
    RefillDirectoryList(scan.directoryLines);
    QStringList notes;
    if (scan.truncated)
        notes << tr("The folder %1 holds more than %2 fonts; only the first %2 are listed.")
                     .arg(ShownPath(Directory), QString::number(TFontCollection::MaxCount));
    if (!scan.cutCollections.empty())
        notes << CutCollectionsNote(Directory, scan.cutCollections);
    if (!notes.isEmpty()) {
        // Said once the window shows the folder, so that it never waits.
        const QString text = notes.join(QLatin1String("\n\n"));
        QMetaObject::invokeMethod(this, [this, text] { QMessageBox::information(this, windowTitle(), text); },
                                  Qt::QueuedConnection);
    }
    m_below.Drop();
    m_belowNote.clear();
    if (Fonts->Count() == 0 && HasSubfolders(scan))
        CountFacesBelow();
    FillFontList();
    int row = 0;
    for (int line = 0; line < Fonts->Count() && !fileName.empty(); ++line) {
        if (Fonts->At(line).FileName == fileName) {
            row = line;
            break;
        }
    }
    {
        const QSignalBlocker blocker(m_fontList);
        m_fontList->setCurrentRow(row);
    }
    Select(SelectedFontLine());
    if (m_sheetWindow)
        m_sheetWindow->ShowFolder(Directory, Fonts);
}

bool TFontWindow::SelectFace(const std::string &fileName, std::uint32_t face)
{
    const TFontItem *item = Fonts->FindItem(fileName, face);
    if (!item || item->FileName != fileName || item->Face != face)
        return false;
    int row = 0;
    while (&Fonts->At(row) != item)
        ++row;
    {
        const QSignalBlocker blocker(m_fontList);
        m_fontList->setCurrentRow(row);
    }
    Select(row);
    return true;
}

void TFontWindow::ShowFaceAt(const std::string &path, std::uint32_t face, std::function<void()> shown)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = path.substr(0, slash + 1);
    const std::string fileName = path.substr(slash + 1);
    const auto select = [this, fileName, face, shown = std::move(shown)] {
        if (SelectFace(fileName, face) && shown)
            shown();
    };
    if (folder == Directory) {
        select();
        return;
    }
    // The face's folder is read on a worker first; its face is selected
    // once the lists hold it.
    OpenFolder(folder, fileName, [select](const Status &opened) {
        if (opened.Ok())
            select();
    });
}

FontSheet &TFontWindow::OpenSheet()
{
    // A window closed but not yet deleted is not shown again.
    if (!m_sheetWindow || !m_sheetWindow->isVisible()) {
        auto *sheet = new FontSheet(m_profile, m_installer, m_fontSwitch, m_search, m_languages, m_rendering.Current(),
                                    m_sampleText->text(), *this);
        connect(sheet, &FontSheet::ShowFaceAsked, this,
                [this](const std::string &path, std::uint32_t face) { ShowFaceAt(path, face, {}); });
        connect(sheet, &FontSheet::CommandAsked, this, &TFontWindow::ActOnFace);
        m_sheetWindow = sheet;
        sheet->ShowFolder(Directory, Fonts);
        // The empty frame promised the faces of the folders below.
        if (Fonts->Count() == 0 && !m_belowNote.isEmpty())
            sheet->ShowSource(SheetSource::FolderAndBelow);
    }
    m_sheetWindow->show();
    m_sheetWindow->raise();
    m_sheetWindow->activateWindow();
    return *m_sheetWindow;
}

void TFontWindow::ActOnFace(SheetCommand command, const std::string &path, std::uint32_t face)
{
    const auto run = [this, command] {
        if (ReadingSelection())
            m_afterSelection = [this, command] { RunSheetCommand(command); };
        else
            RunSheetCommand(command);
    };
    if (m_selection.path == path && m_selection.faceIndex == int(face) && !ReadingSelection())
        run();
    else
        ShowFaceAt(path, face, run);
}

void TFontWindow::RunSheetCommand(SheetCommand command)
{
    switch (command) {
    case SheetCommand::Info:
        CMInfo();
        break;
    case SheetCommand::Install:
        CMInstall();
        break;
    case SheetCommand::TurnOffOrOn:
        CMTurnOffOrOn();
        break;
    case SheetCommand::Group:
        CMGroup();
        break;
    }
}

void TFontWindow::CMAbout()
{
    TAboutDialog about(this);
    about.exec();
}

void TFontWindow::CMInfo()
{
    if (m_selection.IsEmpty() || PutOffWhilePending(&TFontWindow::CMInfo))
        return;
    // One information window, made once and shown again for each font asked about.
    if (!m_infoDialog) {
        m_infoDialog = new FontInfoDialog(this, m_languages);
        connect(m_infoDialog, &FontInfoDialog::SwitchAsked, this,
                [this](const std::string &path, int face) { ActOnFace(SheetCommand::TurnOffOrOn, path, std::uint32_t(face)); });
    }
    // Each face shown, another face of a collection chosen in the
    // information window too, is looked up as the selection is, and again
    // after an install or uninstall: its name read from the bytes held,
    // looked up and its files compared on the information window's worker.
    const auto installedNote = [this, path = m_selection.path, file = m_selection.file](int face) -> FontInfoDialog::NoteWork {
        if (path == m_selection.path && face == m_selection.faceIndex && !ReadingSelection())
            return [words = FontInfoDialog::InstalledWords{m_selection.installed.installedNote,
                                                           SwitchOfferOf(path, face, m_selection.installed)}] { return words; };
        return [relations = m_relations, profile = &m_profile, installer = &m_installer, fontSwitch = &m_fontSwitch, path, face, file] {
            NameReader reader;
            if (file) {
                MemorySource bytes(*file);
                reader.ReadFontName(bytes, std::uint32_t(face));
            }
            const std::string &name = reader.FontName();
            const InstalledLookup lookup = LookUpInstalled(name, *profile, *installer, fontSwitch);
            const InstalledState state =
                relations->StateOf(path, face, name, lookup, file ? std::span(*file) : std::span<const std::uint8_t>());
            return FontInfoDialog::InstalledWords{state.installedNote, SwitchOfferOf(path, face, state)};
        };
    };
    m_infoDialog->Show(m_selection.path, m_selection.faceIndex, m_sampleText->text(), installedNote,
                       FaceAtHand{m_selection.face, m_selection.file}, m_rendering.Current());
}

void TFontWindow::CMGroup()
{
    // A window closed but not yet deleted is not shown again.
    if (!m_groupsDialog || !m_groupsDialog->isVisible()) {
        auto *groups = new GroupsDialog(m_groupStore, *this);
        connect(groups, &GroupsDialog::ShowFileAsked, this, [this, groups = QPointer(groups)](const std::string &path) {
            ShowFontFile(path, [groups, path] {
                if (groups)
                    groups->FileNotListed(path);
            });
        });
        m_groupsDialog = groups;
        TellGroupsTheSelection();
    }
    m_groupsDialog->show();
    m_groupsDialog->raise();
    m_groupsDialog->activateWindow();
    m_groupsDialog->Reload();
}

void TFontWindow::CMKeep()
{
    if (m_selection.IsEmpty() || PutOffWhilePending(&TFontWindow::CMKeep))
        return;
    if (!m_selection.SampleReason().isEmpty()) {
        QMessageBox::warning(this, windowTitle(),
                             tr("There is no sample of %1 to keep: %2.").arg(ShownPath(m_selection.path), m_selection.SampleReason()));
        return;
    }
    auto *kept = new KeepWindow(m_selection.sample, m_selection.sampleNote, QString::fromUtf8(m_selection.FontName), ShownPath(m_selection.path), *this);
    kept->show();
}

// Acts on the state the window shows, after looking it up again: when it
// changed meanwhile, the window shows the new state and does nothing. The
// files are compared, copied, read and removed on a worker; the questions
// and what the work has to say are asked and said here, once the window
// shows its outcome. Install stays disabled until then.
void TFontWindow::CMInstall()
{
    if (m_selection.IsEmpty() || m_installing.Pending() || PutOffWhilePending(&TFontWindow::CMInstall))
        return;
    if (!m_selection.installed.Installed && m_selection.installed.turnedOff) {
        CMTurnOffOrOn();
        return;
    }
    const InstallTarget target{m_selection.path, m_selection.FileName, m_selection.faceIndex, m_selection.FontName};
    CompareForInstall(target, [this, target, shownInstalled = m_selection.installed.Installed](InstalledState now) {
        ActOnInstalledState(target, shownInstalled, std::move(now));
    });
}

// The installed state of `target` looked up afresh, fontconfig first
// brought up to date, and its files compared, all on a worker; `compared`
// is told it here.
void TFontWindow::CompareForInstall(const InstallTarget &target, std::function<void(InstalledState)> compared)
{
    m_installing.Run<InstalledState>(
        [lookUp = FreshStateWork(target)](const LatestWork::Cancelled &) { return lookUp(); }, std::move(compared));
    ShowInstalledState();
}

// The work of looking `target`'s state up on a worker, as Install and Turn
// Off act on it: fontconfig is asked now, not when it would next look.
std::function<InstalledState()> TFontWindow::FreshStateWork(const InstallTarget &target) const
{
    return [relations = m_relations, profile = &m_profile, installer = &m_installer, fontSwitch = &m_fontSwitch, target,
            file = target.path == m_selection.path ? m_selection.file : nullptr] {
        profile->BringUpToDate();
        return relations->StateOf(target.path, target.faceIndex, target.FontName,
                                  LookUpInstalled(target.FontName, *profile, *installer, fontSwitch),
                                  file ? std::span(*file) : std::span<const std::uint8_t>());
    };
}

// Acts on the state looked up again, as CMInstall does: what fontconfig
// lists now, and what is turned off now, decide what is done. The lookups
// and the change to fontconfig's configuration are a worker's; every
// window that shows the face's state shows the new one. Install and Turn
// Off or On are disabled meanwhile, and a second click ignored.
void TFontWindow::CMTurnOffOrOn()
{
    if (m_selection.IsEmpty() || m_installing.Pending() || PutOffWhilePending(&TFontWindow::CMTurnOffOrOn))
        return;
    const InstallTarget target{m_selection.path, m_selection.FileName, m_selection.faceIndex, m_selection.FontName};
    m_installing.Run<FaceTurned>(
        [lookUp = FreshStateWork(target), fontSwitch = &m_fontSwitch, target,
         collection = IsCollection(*Fonts, m_selection.FileName)](const LatestWork::Cancelled &) {
            FaceTurned turned{lookUp(), SwitchOffer::None, Status::Done()};
            turned.offer = SwitchOfferOf(target.path, target.faceIndex, turned.state);
            turned.done = TurnFace(*fontSwitch, turned.offer, target.path, target.faceIndex, collection);
            if (turned.offer != SwitchOffer::None)
                turned.state = lookUp();
            return turned;
        },
        [this, target](FaceTurned turned) { ShowFaceTurned(target, std::move(turned)); });
    ShowInstalledState();
}

void TFontWindow::ShowFaceTurned(const InstallTarget &target, FaceTurned turned)
{
    ShowStateAfterWork(target, std::move(turned.state));
    if (!turned.done.Ok())
        QMessageBox::warning(this, windowTitle(),
                             (turned.offer == SwitchOffer::TurnOn ? tr("%1 cannot be turned on: %2.") : tr("%1 cannot be turned off: %2."))
                                 .arg(ShownPath(target.path), QString::fromLocal8Bit(turned.done.Error())));
    emit InstallFinished();
}

void TFontWindow::ActOnInstalledState(const InstallTarget &target, bool shownInstalled, InstalledState now)
{
    if (now.Installed != shownInstalled) {
        if (m_selection.path == target.path && m_selection.faceIndex == target.faceIndex)
            SetInstalledState(std::move(now));
        FinishInstall(target, {false, ChangedMeanwhileText(target.FontName, !shownInstalled)});
    } else if (shownInstalled) {
        AskToUninstall(target);
    } else if (m_selection.path == target.path && !m_selection.Drawable()) {
        QMessageBox::warning(this, windowTitle(), NotInstalledText(target.path, m_selection.loadError));
        ShowInstalledState();
        emit InstallFinished();
    } else {
        Install(target);
    }
}

// The files that provide the name after the work are looked up on the
// worker too, for what the notice says.
void TFontWindow::Install(const InstallTarget &target)
{
    using Installed = std::pair<InstallResult, std::vector<std::string>>;
    m_installing.Run<Installed>(
        [installer = &m_installer, target](const LatestWork::Cancelled &) {
            InstallResult result = installer->Install(target.path, target.FontName);
            return Installed{std::move(result), installer->InstalledFiles(target.FontName)};
        },
        [this, target](Installed installed) {
            const auto &[result, files] = installed;
            using Outcome = InstallResult::Outcome;
            if (result.outcome == Outcome::NotAFont || result.outcome == Outcome::Failed)
                FinishInstall(target, {true, InstallFailedText(result, target.path)});
            else
                FinishInstall(target, {false, InstalledText(result, target.path, target.FontName, files)});
        });
    ShowInstalledState();
}

// The files of the name, the user's and the system's, found on a worker,
// and the user's read for whether a collection goes with them, before the
// question is asked here.
void TFontWindow::AskToUninstall(const InstallTarget &target)
{
    struct Providing {
        std::vector<std::string> ours;
        std::vector<std::string> system;
        bool collection = false;
    };
    m_installing.Run<Providing>(
        [installer = &m_installer, name = target.FontName](const LatestWork::Cancelled &) {
            Providing providing;
            for (const std::string &file : installer->InstalledFiles(name))
                (installer->IsInUserFolder(file) ? providing.ours : providing.system).push_back(file);
            providing.collection = std::ranges::any_of(
                providing.ours, [](const std::string &file) { return ReadHeldFaces(file, 1).Count() > 1; });
            return providing;
        },
        [this, target](Providing providing) {
            if (providing.ours.empty()) {
                FinishInstall(target, {false, SystemFontText(target.FontName, providing.system)});
                return;
            }
            const auto answer = QMessageBox::question(this, windowTitle(),
                                                      UninstallQuestion(target.FontName, providing.ours, providing.collection),
                                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (answer == QMessageBox::Yes) {
                Uninstall(target, std::move(providing.ours));
            } else {
                ShowInstalledState();
                emit InstallFinished();
            }
        });
    ShowInstalledState();
}

void TFontWindow::Uninstall(const InstallTarget &target, std::vector<std::string> ours)
{
    using Uninstalled = std::pair<std::vector<FileUninstalled>, std::vector<std::string>>;
    m_installing.Run<Uninstalled>(
        [installer = &m_installer, target, ours = std::move(ours)](const LatestWork::Cancelled &) {
            std::vector<FileUninstalled> uninstalled;
            for (const std::string &file : ours)
                uninstalled.push_back({file, installer->Uninstall(file, target.FontName)});
            return Uninstalled{std::move(uninstalled), installer->InstalledFiles(target.FontName)};
        },
        [this, target](Uninstalled done) {
            FinishInstall(target, {false, UninstalledText(target.FontName, done.first, done.second)});
        });
    ShowInstalledState();
}

// The state of `target` compared again after the work, shown, and then
// what the work has to say.
void TFontWindow::FinishInstall(const InstallTarget &target, Notice notice)
{
    CompareForInstall(target, [this, target, notice = std::move(notice)](InstalledState now) {
        ShowStateAfterWork(target, std::move(now));
        if (notice.warning)
            QMessageBox::warning(this, windowTitle(), notice.text);
        else if (!notice.text.isEmpty())
            QMessageBox::information(this, windowTitle(), notice.text);
        emit InstallFinished();
    });
}

// `state`, looked up after the work done on `target`, shown by the window
// (the selection's, or the font list's line of it) and by every window that
// shows the face's state.
void TFontWindow::ShowStateAfterWork(const InstallTarget &target, InstalledState state)
{
    const bool installed = state.Installed;
    if (m_selection.path == target.path && m_selection.faceIndex == target.faceIndex && !ReadingSelection())
        SetInstalledState(std::move(state));
    else if (TFontItem *item = Directory + target.FileName == target.path
                 ? Fonts->FindItem(target.FileName, std::uint32_t(target.faceIndex)) : nullptr)
        item->Installed = installed;
    ShowFontName();
    ShowInstalledState();
    if (m_infoDialog)
        m_infoDialog->InstalledChanged(target.path);
    if (m_sheetWindow)
        m_sheetWindow->InstalledChanged(target.FontName);
}

void TFontWindow::ShowFontFile(const std::string &path, std::function<void()> notListed)
{
    const std::size_t slash = path.rfind('/');
    const std::string fileName = path.substr(slash + 1);
    const std::string folder = ExpandPath(Directory, path.substr(0, slash + 1));
    ChangeDirectory(folder, fileName, [this, fileName, notListed = std::move(notListed)] {
        if (m_selection.FileName != fileName)
            notListed();
    });
}

void TFontWindow::ShowDirectory()
{
    m_dirText->setText(ShownPath(Directory));
    // The label cuts a long path short at its end, the part that tells
    // where one is; the tooltip holds it whole.
    m_dirText->setToolTip(ShownPath(Directory));
}

int TFontWindow::SelectedFontLine() const
{
    const QListWidgetItem *current = m_fontList->currentItem();
    return current && current->isSelected() ? m_fontList->currentRow() : -1;
}

} // namespace typeglass
