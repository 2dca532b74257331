// The main window: the font list and the directory list of the current
// directory, the selected font's full name and installed state, the sample
// text and the sample drawn in the selected file's own face. What it shows of
// the selected font is one value, computed when the selection changes.
#pragma once

#include "ui/main/fontselection.h"
#include "ui/main/nameline.h"
#include "ui/sheet/fontsheet.h"
#include "ui/common/latestwork.h"
#include "ui/common/turningoff.h"

#include "fontfiles/directoryscan.h"
#include "fontfiles/fontcollection.h"
#include "platform/status.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QAction;
class QPushButton;

namespace typeglass {

class DirectorySearch;
class FontInstaller;
class FontSwitch;
class GroupStore;
class Profile;
class FontLanguages;
class RenderingSettings;
class FontInfoDialog;
class GroupsDialog;
class SampleView;
class Volumes;
class WorkingDirectory;

// The application's name, the main window's class name and the name of its
// icon.
constexpr const char *MainWindowClassName = "TYPEGLASSWINDOW";

class TFontWindow final : public QDialog {
    Q_OBJECT

public:
    // The selection is read and drawn on `pool`'s workers; fonts are turned
    // off and on through `fontSwitch`.
    TFontWindow(DirectorySearch &search, Profile &profile, WorkingDirectory &workingDirectory, Volumes &volumes,
                FontInstaller &installer, FontSwitch &fontSwitch, GroupStore &groupStore, RenderingSettings &rendering,
                const FontLanguages &languages, QWidget *parent = nullptr, WorkerPool &pool = WorkerPool::Program());
    ~TFontWindow() override;

    // What a folder asked for came to: listed, or why it could not be.
    using FolderOpened = std::function<void(const Status &)>;

    void FillFontList();
    // Draws the selection's sample in the face of `item`'s file, on a
    // worker; the window shows it once it is drawn.
    void DrawSample(const TFontItem &item, FontSelection before = {});

    // What the window shows of its selected font.
    const FontSelection &Selection() const { return m_selection; }
    // Whether the folder asked for is still being read, or the selection
    // read or drawn: a command given while the selection is read acts once
    // it is shown, and after a moment the commands are disabled until then.
    bool SelectionPending() const { return m_scan.Pending() || ReadingSelection(); }

signals:
    // The selection asked for last is shown whole.
    void SelectionShown();
    // The folder asked for last is listed, with its first font (or the file
    // asked for) selected, or it could not be opened and the window is as
    // it was.
    void FolderShown();
    // An Install, Uninstall, or Turn Off or On asked for is over: its
    // questions answered, its outcome shown and said.
    void InstallFinished();
    // A file or folder was dropped on the window, to be opened as the
    // command line's path is.
    void PathDropped(const std::string &path);

public:

    // Lists `folder`, a full path, and selects its file `fileName`, or its
    // first font when no line shows that name, once a worker has read it;
    // a newer folder asked for overtakes it. A folder that cannot be opened
    // changes nothing; `opened` is told which, unless it was overtaken.
    void OpenFolder(const std::string &folder, const std::string &fileName = {}, FolderOpened opened = {});
    // Selects face `face` of `fileName`, a file of the listed folder; false,
    // and nothing changed, when the font list has no such line.
    bool SelectFace(const std::string &fileName, std::uint32_t face);
    // Selects face `face` of the file at `path`, its folder listed first
    // when the listed folder is another; false when it cannot.
    void ShowFaceAt(const std::string &path, std::uint32_t face, std::function<void()> shown);
    // Opens the sheet of every font of the folder, or brings it up.
    FontSheet &OpenSheet();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void SetupWindow();
    void WMPaint(QPaintEvent *event);
    void IDFontList(int row);
    void IDDirList(QListWidgetItem *item);
    void FontLineClicked(QListWidgetItem *line);
    void CMAbout();
    void CMInfo();
    void CMGroup();
    void CMInstall();
    // Turns the selected face off, or back on, as its state offers.
    void CMTurnOffOrOn();
    void CMKeep();
    // Selects the sheet's face, then does `command` to it once shown.
    void ActOnFace(SheetCommand command, const std::string &path, std::uint32_t face);
    void RunSheetCommand(SheetCommand command);
    // Changes to the folder of `path`, a full path, and selects its file;
    // `notListed` is called when the folder is listed without it. A folder
    // that cannot be opened is reported and changes nothing.
    void ShowFontFile(const std::string &path, std::function<void()> notListed);
    // Reads `folder` on a worker, then lists it (ShowFolderAndFirstFont);
    // with `refuseUnreadable`, a folder that cannot be read or made current
    // is refused instead.
    void ScanDirectory(const std::string &folder, const std::string &fileName, bool refuseUnreadable, FolderOpened opened);
    void ShowReadingFolder();
    void CountFacesBelow();

    // What an install or uninstall has to say once the window shows its
    // outcome; no text when there is nothing to say.
    struct Notice {
        bool warning = false;
        QString text;
    };

    // What an Install or Uninstall acts on, kept as it was asked for: the
    // selection may change while its file work runs.
    struct InstallTarget {
        std::string path;
        std::string FileName;
        int faceIndex = 0;
        std::string FontName;
    };

    void Select(int row);
    bool ReadingSelection() const { return m_drawing.Pending(); }
    void TakePart(SelectionPart part);
    void TakeOutcome(SelectionOutcome outcome);
    void TakeReading(SelectionReading reading);
    void ShowSlowSelection();
    void ShowStuckSelection();
    void LookUpStateAlone(SelectionReading reading);
    void ShowSelectionWhole();
    void SetInstalledState(InstalledState state);
    void ShowDrawing();
    bool PutOffWhilePending(void (TFontWindow::*command)());
    void TakeEmojiFamilyWhenNeeded();
    void SampleTextChanged();
    void SampleFrameResized();
    // What Turn Off or On did, and the state after it.
    struct FaceTurned {
        InstalledState state;
        SwitchOffer offer;
        Status done;
    };

    void CompareForInstall(const InstallTarget &target, std::function<void(InstalledState)> compared);
    std::function<InstalledState()> FreshStateWork(const InstallTarget &target) const;
    void ShowFaceTurned(const InstallTarget &target, FaceTurned turned);
    void ActOnInstalledState(const InstallTarget &target, bool shownInstalled, InstalledState now);
    void Install(const InstallTarget &target);
    void AskToUninstall(const InstallTarget &target);
    void Uninstall(const InstallTarget &target, std::vector<std::string> ours);
    void FinishInstall(const InstallTarget &target, Notice notice);
    void ShowStateAfterWork(const InstallTarget &target, InstalledState state);
    void ShowSelection();
    void TellGroupsTheSelection();
    void ShowFontName();
    void ShowInstalledState();
    void ShowSample();
    void ShowDirectory();
    void ShowFolderAndFirstFont(ScanResult scan, const std::string &fileName);
    void RefillDirectoryList(const std::vector<DirectoryLine> &lines);
    int SelectedFontLine() const;
    void ChangeDirectory(const std::string &target, const std::string &fileName = {}, std::function<void()> listed = {});

    DirectorySearch &m_search;
    Profile &m_profile;
    WorkingDirectory &m_workingDirectory;
    Volumes &m_volumes;
    FontInstaller &m_installer;
    FontSwitch &m_fontSwitch;
    GroupStore &m_groupStore;
    RenderingSettings &m_rendering;
    const FontLanguages &m_languages;
    // The digests of the files compared, kept for the comparisons on workers.
    std::shared_ptr<SharedRelations> m_relations = std::make_shared<SharedRelations>();

    SampleView *SampleWnd = nullptr;
    QRect SampleRect;
    // Shared with the sheet, whose workers read its items' names and faces
    // alone; this window marks items installed. A new folder's scan gives a
    // new catalogue.
    std::shared_ptr<TFontCollection> Fonts;
    // The listed directory as a full path ending in '/', as its bytes.
    std::string Directory;
    QString SampleText;
    // FileName, FontName and Installed of the selected font live here.
    FontSelection m_selection;

    QListWidget *m_fontList = nullptr;
    QListWidget *m_dirList = nullptr;
    QLabel *m_fontNameText = nullptr;
    NameLine m_nameLine;
    QLabel *m_dirText = nullptr;
    QCheckBox *m_installed = nullptr;
    QLineEdit *m_sampleText = nullptr;
    // Whether the sample text field has the emoji family after its own.
    bool m_emojiFamilyTaken = false;
    QPushButton *m_install = nullptr;
    QPushButton *m_info = nullptr;
    QPushButton *m_keep = nullptr;
    QAction *m_group = nullptr;
    QAction *m_sheet = nullptr;
    QAction *m_turnOff = nullptr;
    // The font list's current line when the mouse was last pressed on it.
    int m_rowBeforePress = -1;
    QPointer<FontInfoDialog> m_infoDialog;
    QPointer<GroupsDialog> m_groupsDialog;
    QPointer<FontSheet> m_sheetWindow;
    // Reads and draws the selection off the window's thread, then looks
    // its name up and compares the installed files of it with the file.
    LatestWork m_drawing;
    // What the selection's worker has done so far, and what the window has
    // taken of it: the sample drawn, what was looked up of the name, and
    // whether its installed state is known; and whether the work has gone
    // on long enough to show so.
    std::shared_ptr<SelectionSoFar> m_soFar = std::make_shared<SelectionSoFar>();
    bool m_drawn = false;
    InstalledLookup m_lookup;
    bool m_stateKnown = true;
    bool m_slowShown = false;
    // Does the file work of an Install or Uninstall.
    LatestWork m_installing;
    // Reads the folder asked for off the window's thread, and the folder
    // being read.
    LatestWork m_scan;
    std::string m_scanned;
    // Counts the faces below a folder that lists none, and what the empty
    // frame then says.
    LatestWork m_below;
    QString m_belowNote;
    // A command given before the selection was shown, to act once it is.
    std::function<void()> m_afterSelection;
};

} // namespace typeglass
