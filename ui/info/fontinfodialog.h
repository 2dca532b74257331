// The font information window: one face of a font file in four tabs, an
// overview to read at a glance, a specimen, its characters and the details
// as tables. The file is read and parsed off the window's thread, once per
// font asked about; each tab lays out only what it shows. Closing the window
// hides it, so that the next font asked about shows in it again at once.
// Its size and the tab shown are remembered between runs.
#pragma once

#include "ui/info/faceinformation.h"
#include "ui/info/infooverview.h"
#include "ui/common/latestwork.h"
#include "ui/common/turningoff.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace typeglass {

class CharactersPage;
class FontLanguages;
class DetailsPage;
class SpecimenPage;

class FontInfoDialog final : public QDialog {
    Q_OBJECT

public:
    // The languages of each face are judged by `languages`; its files are
    // read, and its characters drawn, on `pool`'s workers.
    FontInfoDialog(QWidget *parent, const FontLanguages &languages, WorkerPool &pool = WorkerPool::Program());
    ~FontInfoDialog() override;

    // Whether the installed font of a face's name is that face of this file,
    // in words, and whether the face can be turned off or on: work for a
    // worker, which may read files to compare them.
    struct InstalledWords {
        QString note;
        SwitchOffer offer = SwitchOffer::None;
    };
    using NoteWork = std::function<InstalledWords()>;
    // The note's work for the face of that index, asked on the window's thread.
    using InstalledNoteOf = std::function<NoteWork(int faceIndex)>;

    // Shows face `faceIndex` of the file at `path`, in front. `sampleText`
    // is the main window's sample; `installedNote` is asked for the note of
    // each face shown, the face chosen in the window's chooser too, whose
    // work runs on this window's worker with the read. `source`
    // holds what the main window already loaded of the file, so that it is
    // not read again; `rendering` is how faces loaded here are drawn.
    void Show(const std::string &path, int faceIndex, const QString &sampleText, InstalledNoteOf installedNote,
              FaceAtHand source = {}, RenderingChoice rendering = {});

    // The file at `path` was installed or uninstalled, or turned off or on:
    // when it is the file shown, its note is asked for again, and shown once
    // a worker has it.
    void InstalledChanged(const std::string &path);

    // What the Overview shows: its title above its lines.
    struct Overview {
        QString title;
        std::vector<OverviewLine> lines;
    };

    // The facts shown; null while the file is being read.
    const FaceInformation *Facts() const { return m_facts.get(); }

signals:
    // The facts of the font asked about last are in every tab.
    void FactsShown();
    // The user asked for face `faceIndex` of the file at `path`, the one
    // shown, to be turned off or back on.
    void SwitchAsked(const std::string &path, int faceIndex);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void RememberSize() const;
    void Read();
    void ShowReading();
    void ShowGivenUp();
    void ShowNothingYet();
    void ShowFacts(std::shared_ptr<const FaceInformation> facts, const Overview &overview);
    void ShowOverview(const Overview &overview);
    void ShowInFront();
    void ShowCurrentTab();
    QWidget *AddTab(const char *name, const QString &title);
    template <typename Page>
    Page *Made(Page *&page, int tab);
    void FillFaceChooser();
    void CopyAll();
    void FindCharacter();
    void FitBesideOwner();

    QComboBox *m_face = nullptr;
    QLabel *m_status = nullptr;
    // Turn Off or Turn On, as the face shown offers; hidden when it offers neither.
    QPushButton *m_switch = nullptr;
    QTabWidget *m_tabs = nullptr;
    OverviewPage *m_overview = nullptr;
    SpecimenPage *m_specimen = nullptr;
    CharactersPage *m_characters = nullptr;
    DetailsPage *m_details = nullptr;

    std::string m_path;
    int m_faceIndex = 0;
    QString m_sampleText;
    InstalledNoteOf m_installedNote;
    InstalledWords m_installed; // the installed note of the face shown, and its offer
    std::shared_ptr<const FaceInformation> m_facts;
    FaceAtHand m_source;
    RenderingChoice m_rendering;
    const FontLanguages &m_languages;
    WorkerPool &m_pool;
    // Only the last read's facts are shown; one that takes a while is said
    // to be going on, a shorter one shows the window once, with its facts.
    LatestWork m_reading;
    // The installed note asked for again after an install or uninstall.
    LatestWork m_noting;
    bool m_showWhenRead = false;    // the window is to be shown once the read is done
    bool m_specimenShown = false;   // the Specimen tab shows m_facts
    bool m_charactersShown = false; // the Characters tab shows m_facts
    bool m_detailsShown = false;    // the Details tab shows m_facts
    bool m_placed = false;
};

} // namespace typeglass
