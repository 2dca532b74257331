// The main window: the font list and the directory list of the current
// directory, the selected font's full name and installed state, the sample
// text and the sample drawn in the selected file's own face.
#pragma once

#include "fontfiles/directoryscan.h"
#include "fontfiles/fontcollection.h"
#include "fontfiles/namereader.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace typeglass {

class DirectorySearch;
class FontInstaller;
class GroupStore;
class Profile;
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
    TFontWindow(DirectorySearch &search, Profile &profile, WorkingDirectory &workingDirectory, Volumes &volumes,
                FontInstaller &installer, GroupStore &groupStore, QWidget *parent = nullptr);
    ~TFontWindow() override;

    void FillFontList();
    // Reads the full name of `fileName`, a file of the listed directory, into FontName.
    void ReadFontName(const std::string &fileName);
    void ScanDirectory();
    void DrawSample(const TFontItem &item);

    // The selected font file as a full path; empty with no selection.
    std::string SelectedFontFile() const;
    enum class ShowResult { Shown, FolderRefused, NotListed };
    // Changes to the folder of `path`, a full path, and selects its file, by
    // the steps of a change of directory and of a selection. A folder that
    // cannot be opened is reported and changes nothing.
    ShowResult ShowFontFile(const std::string &path);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SetupWindow();
    void WMPaint(QPaintEvent *event);
    void IDFontList(int row);
    void FontLineClicked(QListWidgetItem *line);
    void IDDirList(QListWidgetItem *item);
    void CMAbout();
    void CMInfo();
    void CMGroup();
    void CMInstall();
    void CMKeep();

    void Install();
    void Uninstall();
    void ShowInstalledState(TFontItem &item);
    void ShowFontName();
    void ShowDirectory();
    void RefillDirectoryList(const std::vector<DirectoryLine> &lines);
    int SelectedFontLine() const;
    int OpenError(const std::string &directory);
    bool ChangeDirectory(const std::string &target);

    DirectorySearch &m_search;
    Profile &m_profile;
    WorkingDirectory &m_workingDirectory;
    Volumes &m_volumes;
    FontInstaller &m_installer;
    GroupStore &m_groupStore;
    NameReader m_nameReader;

    SampleView *SampleWnd = nullptr;
    QRect SampleRect;
    std::unique_ptr<TFontCollection> Fonts;
    std::string FileName;
    // The listed directory as a full path ending in '/', as its bytes.
    std::string Directory;
    QString SampleText;
    std::string FontName;

    QListWidget *m_fontList = nullptr;
    QListWidget *m_dirList = nullptr;
    QLabel *m_fontNameText = nullptr;
    QLabel *m_dirText = nullptr;
    QCheckBox *m_installed = nullptr;
    QLineEdit *m_sampleText = nullptr;
    QPushButton *m_install = nullptr;
    QAction *m_group = nullptr;
    QPointer<FontInfoDialog> m_info;
    // The item the check box and the install button describe, if any.
    const TFontItem *m_shownItem = nullptr;
    QPointer<GroupsDialog> m_groupsDialog;
};

} // namespace typeglass
