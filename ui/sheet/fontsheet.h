// The sheet: every face of the main window's folder, of a folder and every
// folder below it, or of every installed font, in one resizable window,
// each row its full name, its file, its state in words, badges for what kind
// of face it is, and the sample text drawn in that very face at the size
// the user sets, with the layout features and axis values chosen. A search field and filters narrow the rows, which sort by
// full name, family or file; several rows chosen are compared line above
// line. The facts searched are read in the background, the field usable at
// once; only rows in view (and about a screen ahead) are drawn, on workers.
// The sheet asks the main window to select a face, and to act on it, by
// signals.
#pragma once

#include "ui/common/latestwork.h"
#include "ui/common/workqueue.h"
#include "ui/sheet/rowdrawings.h"
#include "ui/sheet/sheetrows.h"

#include "platform/renderingsettings.h"

#include <QDialog>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTabWidget;

namespace typeglass {

class DirectorySearch;
class DrawingChoices;
class FontInstaller;
class FontLanguages;
class DifferencePage;
class FontSwitch;
class Profile;
class SheetModel;
class SpecimenExport;
struct SpecimenFace;
class TFontCollection;
struct InstalledLookup;

// What the sheet asks the main window to do with a face, once selected there.
enum class SheetCommand { Info, Install, TurnOffOrOn, Group };

// Where the sheet's faces come from: the main window's folder, which it
// follows; a folder and every folder below it; every installed face.
enum class SheetSource { Folder, FolderAndBelow, Installed };

class FontSheet final : public QDialog {
    Q_OBJECT

public:
    // Over `owner`, and closed with it; states are looked up through the
    // main window's `profile` and `installer`, which lists the installed
    // faces too, and what is turned off through `fontSwitch`; folders below
    // a folder are found by searches like `search`; the languages of the
    // faces are judged by `languages`.
    FontSheet(Profile &profile, FontInstaller &installer, FontSwitch &fontSwitch, const DirectorySearch &search,
              const FontLanguages &languages, RenderingChoice rendering, const QString &sampleText, QWidget &owner);
    ~FontSheet() override;

    // The sizes the slider offers, in pixels to the em.
    static constexpr int SmallestSize = 12;
    static constexpr int LargestSize = 96;
    // The faces a reader takes at a time: the files whose first face is
    // in one block of this many faces of the catalogue.
    static constexpr int FacesPerPart = 256;

    // The main window's folder is now `directory` (a full path ending in
    // '/'), of the catalogue `fonts`: shown, and its facts read, when the
    // sheet shows the main window's folder.
    void ShowFolder(const std::string &directory, std::shared_ptr<const TFontCollection> fonts);
    // Shows the faces of `source`; of a folder and those below it, of `top`
    // (a full path ending in '/'), or of the main window's folder when it is
    // empty. The faces are found off the window's thread.
    void ShowSource(SheetSource source, const std::string &top = {});
    SheetSource Source() const { return m_source; }
    // A font of the full name `fontName` was installed or uninstalled, or a
    // face of it turned off or on: the states of the faces that claim it are
    // looked up again.
    void InstalledChanged(const std::string &fontName);

    // Whether the facts of every face are read, the duplicates found and
    // every installed state looked up by name.
    bool FactsRead() const { return m_factsRead; }
    // Whether the languages of every face are in, read after the facts or
    // given with the list of installed faces.
    bool LanguagesRead() const { return m_languagesRead; }
    // Whether every row in view is drawn, or said why not.
    bool ViewDrawn() const;

signals:
    // The user chose face `face` of the file at `path`, a full path.
    void ShowFaceAsked(const std::string &path, std::uint32_t face);
    // The user asked for `command` on that face.
    void CommandAsked(SheetCommand command, const std::string &path, std::uint32_t face);
    // The facts of every face are read: what is shown is exact.
    void AllFactsRead();
    // The languages of every face are in: the language filter offers them.
    void AllLanguagesRead();
    // Every row in view is drawn, or says why not.
    void AllInViewDrawn();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Arrange();
    // The window's size and the rows' size, from the last sheet, and kept
    // for the next.
    void TakeRemembered();
    void Remember() const;
    void Connect();
    void SourceChosen();
    // Shows `fonts`, the catalogue of `directory` (a path ending in '/', or
    // empty when the catalogue's names are full paths), titled `title`, and
    // starts reading what is searched; `cut` says that the faces were more
    // than a catalogue holds. `languages`, by the catalogue's positions, are
    // its faces' languages when they came with the list; when empty, they
    // are read once every fact is.
    void ShowCatalogue(const QString &title, const std::string &directory, std::shared_ptr<const TFontCollection> fonts, bool cut,
                       const std::vector<std::shared_ptr<const LanguageList>> &languages = {});
    void StartReading();
    void AddReadFaces(std::vector<SheetFileFaces> part);
    void StartReadingLanguages();
    void AddReadLanguages(std::vector<SheetFileLanguages> part);
    void LanguagesDone();
    void TakeSameBytes(const std::vector<std::vector<int>> &groups);
    void FinishIfRead();
    void LookUpSoon();
    void LookUpSome();
    void LookUp(int row);
    void CompareWaiting();
    void EnableFilters(bool enabled);
    void ShowInstallCommand(int row);
    void ApplyQuery();
    void ApplyQuerySoon();
    SheetQuery Query() const;
    void FillScripts();
    void FillLanguages();
    void FillFeatures();
    void FillAxes();
    void ShowDrawingChoices();
    void DrawingChoicesChanged();
    void UseLanguageLetters();
    void ShowCount();
    void LookChanged();
    void WantRowsInView();
    void RowDrawn(int row);
    void EnableCommands();
    void Choose(const QModelIndex &index);
    void Ask(SheetCommand command);
    void Compare();
    void BackToAll();
    void ExportSpecimen();
    void PrintSpecimen();
    std::vector<SpecimenFace> ChosenFaces() const;
    // With exactly two rows compared, what differs between them.
    void ShowDifferences(const std::vector<int> &rows);
    // The sheet's row of the list's current line; -1 with none.
    int CurrentRow() const;
    std::vector<int> RowsInView() const;
    QListView *ShownList() const;

    Profile &m_profile;
    FontInstaller &m_installer;
    FontSwitch &m_fontSwitch;
    const DirectorySearch &m_directorySearch;
    SheetSource m_source = SheetSource::Folder;
    // The main window's folder and its catalogue, shown again when its
    // source is chosen.
    std::string m_folder;
    std::shared_ptr<const TFontCollection> m_folderFonts;
    // Finds the faces of a folder's tree or of every installed font; a
    // newer source cancels it.
    LatestWork m_finding;
    const FontLanguages &m_languages;
    SheetRows m_rows;
    RowDrawings m_drawings;
    bool m_factsRead = false;
    bool m_sameBytesFound = false;
    // Reads the facts off the window's thread, a run of files at a time on
    // a few workers, then finds the files of the same bytes; compares files
    // with the installed ones. A new folder cancels both.
    struct FolderReading;
    struct FilesToRead {
        std::shared_ptr<FolderReading> reading;
        std::size_t run = 0; // its block of the catalogue's faces
    };
    // On a worker; `sheet` is reached through `ticket` alone.
    static void ReadRun(const FilesToRead &run, const WorkTicket &ticket, FontSheet *sheet);
    WorkQueue<FilesToRead> m_reading;
    // Reads the languages of the faces that are fonts, once every fact is
    // read: each file is read whole again for them, which would hold the
    // facts up. A new folder cancels it.
    struct LanguageReading;
    struct LanguagesToRead {
        std::shared_ptr<LanguageReading> reading;
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    static void ReadLanguageRun(const LanguagesToRead &run, const WorkTicket &ticket, FontSheet *sheet);
    WorkQueue<LanguagesToRead> m_languageReading;
    bool m_languagesRead = false;
    LatestWork m_comparing;
    // Faces whose names wait to be looked up, and installed faces waiting
    // to be compared with the files that provide their names.
    struct Comparison {
        int row = 0;
        std::string path;
        int face = 0;
        std::string fontName;
        std::shared_ptr<const InstalledLookup> lookup; // once looked up, when installed
    };
    std::vector<Comparison> m_toCompare;
    std::vector<Comparison> m_namesToLookUp;
    LatestWork m_naming;
    // What a row's name alone tells of it.
    struct NameLookedUp {
        Comparison face;
        bool turnedOff = false;
        QString mark; // the row's words when it is turned off
        QString note;
    };
    void LookUpNamesWaiting();
    void ShowNamesLookedUp(std::vector<NameLookedUp> names);
    // Rows read whose installed state is still to be looked up by name, and
    // the turn at which they are handed to the worker.
    std::vector<int> m_toLookUp;
    QTimer m_lookingUp;
    // While the facts are read, the rows shown are worked out again at
    // most this often.
    QTimer m_requery;

    QComboBox *m_sourceChoice = nullptr;
    QLabel *m_notice = nullptr;
    QLineEdit *m_search = nullptr;
    QLineEdit *m_sampleText = nullptr;
    QComboBox *m_order = nullptr;
    QComboBox *m_state = nullptr;
    QComboBox *m_kind = nullptr;
    QComboBox *m_script = nullptr;
    QComboBox *m_language = nullptr;
    QPushButton *m_languageLetters = nullptr;
    QComboBox *m_feature = nullptr;
    QComboBox *m_axis = nullptr;
    // The features and axis values the rows are drawn with, chosen in a popup.
    QPushButton *m_drawWith = nullptr;
    DrawingChoices *m_drawingChoices = nullptr;
    QCheckBox *m_covers = nullptr;
    QCheckBox *m_duplicates = nullptr;
    QSlider *m_size = nullptr;
    QLabel *m_sizeText = nullptr;
    QLabel *m_count = nullptr;
    QStackedWidget *m_pages = nullptr;
    QListView *m_list = nullptr;
    QListView *m_compareList = nullptr;
    // The compared rows' lines, and what differs between two of them.
    QTabWidget *m_compareTabs = nullptr;
    DifferencePage *m_differences = nullptr;
    SheetModel *m_model = nullptr;
    SheetModel *m_compareModel = nullptr;
    QPushButton *m_compare = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_info = nullptr;
    QPushButton *m_install = nullptr;
    // The row commands in the rows' menu: the buttons' and Turn Off or On.
    std::vector<QAction *> m_rowCommands;
    QPushButton *m_group = nullptr;
    QPushButton *m_exportSpecimen = nullptr;
    QPushButton *m_printSpecimen = nullptr;
    SpecimenExport *m_specimen = nullptr;
};

} // namespace typeglass
