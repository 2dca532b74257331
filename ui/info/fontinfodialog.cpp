/*
 * Runs the font information window: Show stores a request, Read sends it to a worker, and
 * ShowFacts receives the parsed facts back on the window's side. ShowFacts fills the title,
 * status, face chooser and overview, then ShowCurrentTab builds the page being looked at and
 * leaves the others until their tab is opened. The shared state is m_facts, null from the start of
 * a read until its facts arrive, and three shown flags that let each page take the facts once per
 * read. InstalledChanged rebuilds only the overview, on a second worker slot, from facts already
 * held.
 */
#include "ui/info/fontinfodialog.h"

#include "drawing/facereasons.h"

#include "ui/info/characterspage.h"
#include "texts/fontinfotext.h"
#include "ui/info/infodetails.h"
#include "ui/info/infooverview.h"
#include "ui/info/specimenpage.h"
#include "ui/common/featurenames.h"
#include "ui/common/remembered.h"
#include "texts/shownpath.h"

#include "drawing/renderings.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <type_traits>
#include <utility>

namespace typeglass {

namespace {

constexpr int WindowGap = 8;
// The size it opens at where the screen allows, in device-independent pixels.
constexpr QSize PreferredSize(780, 640);
// Room for the window manager's frame, which is not known before the window
// is shown.
constexpr QSize FrameAllowance(16, 48);
// The values are used as tab indexes, so their order must match the order of the AddTab calls in
// the constructor.
enum Tab { OverviewTab, SpecimenTab, CharactersTab, DetailsTab };
constexpr const char *RememberedSize = "information/size";
constexpr const char *RememberedTab = "information/tab";

// Features named one by one in the overview; the Specimen lists them all.
constexpr qsizetype FeaturesNamed = 12;

// Fifteen features become twelve names followed by "and 3 more in the specimen"; twelve or fewer
// are simply listed. The excess is counted from features.total, not from the number of items held.
QString FeaturesInWords(const Listed<LayoutFeature> &features)
{
    QStringList names;
    for (qsizetype i = 0; i < features.items.size() && i < FeaturesNamed; ++i)
        names << FeatureName(features.items[i].tag, features.items[i].fontsName);
    const QString list = names.join(QLatin1String(", "));
    if (features.total <= FeaturesNamed)
        return list;
    return QCoreApplication::translate("FontInfoDialog", "%1, and %n more in the specimen", nullptr, int(features.total - FeaturesNamed))
        .arg(list);
}

QString AxesInWords(const FaceInformation &facts)
{
    QStringList axes;
    // All four values go to one arg call, so a percent sign followed by a digit in an axis name is
    // not taken for a place marker.
    for (const VariationAxis &axis : facts.axes.items)
        axes << QCoreApplication::translate("FontInfoDialog", "%1 %2–%3, default %4")
                    .arg(AxisName(axis), QLocale().toString(axis.minimum), QLocale().toString(axis.maximum), QLocale().toString(axis.defaultValue));
    // Without axes the named styles are left out too, and the result is empty.
    if (axes.isEmpty())
        return {};
    QStringList styles;
    for (const NamedInstance &instance : facts.instances.items)
        if (!instance.name.isEmpty())
            styles << instance.name;
    return styles.isEmpty() ? axes.join(QLatin1String("; "))
                            : QCoreApplication::translate("FontInfoDialog", "%1; named styles: %2").arg(axes.join(QLatin1String("; ")), styles.join(QLatin1String(", ")));
}

// Palettes are mentioned only as part of the COLR entry: a font with CPAL alone still reads "none:
// outlines in one colour". A negative colrVersion adds no COLR entry, while version 0 does.
QString ColoursInWords(const ColourFormats &colours)
{
    QStringList formats;
    if (colours.colrVersion >= 0)
        formats << QCoreApplication::translate("FontInfoDialog", "COLR version %1 layers%2")
                       .arg(colours.colrVersion)
                       .arg(colours.cpal ? QCoreApplication::translate("FontInfoDialog", " with CPAL palettes") : QString());
    if (colours.cbdt)
        formats << QCoreApplication::translate("FontInfoDialog", "colour bitmaps (CBDT)");
    if (colours.sbix)
        formats << QCoreApplication::translate("FontInfoDialog", "bitmap strikes (sbix)");
    if (colours.svg)
        formats << QCoreApplication::translate("FontInfoDialog", "SVG glyphs (not drawn)");
    if (colours.ebdt)
        formats << QCoreApplication::translate("FontInfoDialog", "embedded bitmaps (EBDT)");
    if (formats.isEmpty())
        return QCoreApplication::translate("FontInfoDialog", "none: outlines in one colour");
    return formats.join(QLatin1String(", "));
}

// What the overview shows of `facts`: put in words on a worker, as a name
// table of thousands of records takes a while to be.
FontInfoDialog::Overview OverviewOf(const FaceInformation &facts, const QString &installedNote)
{
    const QString path = QFile::decodeName(QByteArray::fromStdString(facts.path));
    // For something that is not a font the title is the path, and the lines give the reason
    // instead of features and axes.
    if (const QString reason = facts.NotAFont(); !reason.isEmpty())
        return {path, NotAFontLines(facts, reason)};
    const QString fullName = ShownFullName(facts);
    // Without a loaded face its colour tables were never asked about, so the colour text stays
    // empty rather than claiming that there are none.
    return {fullName.isEmpty() ? path : fullName,
            OverviewLines(facts, FeaturesInWords(facts.features), AxesInWords(facts),
                          facts.face ? ColoursInWords(facts.colours) : QString(), installedNote)};
}

} // namespace

// Reading and noting have separate LatestWork slots, so a change of the installed note does not
// cancel a read that is under way.
FontInfoDialog::FontInfoDialog(QWidget *parent, const FontLanguages &languages, WorkerPool &pool)
    : QDialog(parent), m_languages(languages), m_pool(pool), m_reading(nullptr, pool), m_noting(nullptr, pool)
{
    setWindowTitle(tr("Font Information"));
    setSizeGripEnabled(true);
    m_face = new QComboBox(this);
    m_face->setObjectName("faceChooser");
    // Stays hidden until FillFaceChooser finds more than one face.
    m_face->hide();
    m_status = new QLabel(this);
    m_status->setObjectName("infoStatus");
    m_status->hide();
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("infoTabs");
    // The overview page is made at once, since every read writes to it; the other three tabs start
    // as empty holders that Made fills. The names must end in "Tab", because the remembered value
    // is the name without those three letters.
    m_overview = new OverviewPage(AddTab("overviewTab", tr("&Overview")));
    m_overview->parentWidget()->layout()->addWidget(m_overview);
    AddTab("specimenTab", tr("&Specimen"));
    AddTab("charactersTab", tr("C&haracters"));
    AddTab("detailsTab", tr("&Details"));
    connect(&m_reading, &LatestWork::Slow, this, &FontInfoDialog::ShowReading);
    connect(&m_reading, &LatestWork::GivenUp, this, &FontInfoDialog::ShowGivenUp);
    // Ctrl+F finds a character, from whichever tab.
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, &FontInfoDialog::FindCharacter);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *copy = buttons->addButton(tr("&Copy All"), QDialogButtonBox::ActionRole);
    copy->setObjectName("copyAll");
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in a field
    // such as the character search would then click one of them. The same is done for Close and
    // the switch.
    copy->setAutoDefault(false);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    close->setAutoDefault(false);
    // A desktop theme may give Close an icon drawn for a light button, dark
    // on a dark one; like the program's other buttons it shows words alone.
    close->setIcon(QIcon());
    connect(copy, &QPushButton::clicked, this, &FontInfoDialog::CopyAll);
    m_switch = buttons->addButton(tr("Turn &Off"), QDialogButtonBox::ActionRole);
    m_switch->setObjectName("turnOff");
    m_switch->setAutoDefault(false);
    m_switch->hide();
    // One signal serves both Turn On and Turn Off. It carries the path and face held at the moment
    // of the click, not those from when the button was made.
    connect(m_switch, &QPushButton::clicked, this, [this] { emit SwitchAsked(m_path, m_faceIndex); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The tab looked at last is shown first next time, whoever asks.
    if (const QString tab = Remembered().Value(RememberedTab).toString(); !tab.isEmpty())
        if (auto *remembered = m_tabs->findChild<QWidget *>(tab + QLatin1String("Tab")); remembered && m_tabs->indexOf(remembered) >= 0)
            m_tabs->setCurrentWidget(remembered);
    // Connected after the remembered tab has been restored, so the restoring does not write the
    // setting again.
    connect(m_tabs, &QTabWidget::currentChanged, this, &FontInfoDialog::ShowCurrentTab);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        Remember({{RememberedTab, m_tabs->currentWidget()->objectName().chopped(3)}});
    });
    connect(m_face, &QComboBox::activated, this, [this](int index) {
        // The face number comes from the item's data, not its position: in a file of 300 faces
        // with face 280 shown, position 256 holds face 280.
        m_faceIndex = m_face->itemData(index).toInt();
        Read();
    });

    auto *top = new QHBoxLayout;
    top->addWidget(m_face);
    top->addWidget(m_status, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buttons);
}

FontInfoDialog::~FontInfoDialog()
{
    // Once this destructor ends, a hide done by the base classes no longer reaches hideEvent here,
    // so the size of a window destroyed while open must be saved now.
    if (isVisible())
        RememberSize();
}

void FontInfoDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    RememberSize();
}

void FontInfoDialog::RememberSize() const
{
    Remember({{RememberedSize, size()}});
}

// Tabs not looked at cost nothing: each page is made when it is first shown.
QWidget *FontInfoDialog::AddTab(const char *name, const QString &title)
{
    // The tab is only a holder with a layout and an object name; the layout is where Made puts the
    // page, and the name is how the constructor finds the remembered tab.
    auto *tab = new QWidget(m_tabs);
    tab->setObjectName(name);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs->addTab(tab, title);
    return tab;
}

// Makes the page on the first call and stores it through the reference, so later calls return the
// same one. A page whose constructor accepts a WorkerPool gets the window's own; otherwise it gets
// just its parent. The `tab` index must be that of a holder made by AddTab.
template <typename Page>
Page *FontInfoDialog::Made(Page *&page, int tab)
{
    if (!page) {
        QWidget *holder = m_tabs->widget(tab);
        // The pages that work do so on the window's pool.
        if constexpr (std::is_constructible_v<Page, QWidget *, WorkerPool &>)
            page = new Page(holder, m_pool);
        else
            page = new Page(holder);
        holder->layout()->addWidget(page);
    }
    return page;
}

void FontInfoDialog::Show(const std::string &path, int faceIndex, const QString &sampleText, InstalledNoteOf installedNote,
                          FaceAtHand source, RenderingChoice rendering)
{
    m_source = std::move(source);
    m_rendering = rendering;
    m_path = path;
    m_faceIndex = faceIndex;
    m_sampleText = sampleText;
    m_installedNote = std::move(installedNote);
    // Only the first Show sizes and places the window; later ones leave it where the user has put
    // it.
    if (!m_placed) {
        FitBesideOwner();
        m_placed = true;
    }
    // A hidden window stays hidden until there is something to show: the facts, the notice of a
    // slow read, or the notice that it was given up, whichever comes first. ShowInFront clears the
    // flag, so the later ones do not raise it again. A window already visible comes to the front
    // at once.
    m_showWhenRead = !isVisible();
    Read();
    if (!m_showWhenRead)
        ShowInFront();
}

void FontInfoDialog::ShowInFront()
{
    m_showWhenRead = false;
    show();
    raise();
    activateWindow();
}

// Reading waits for the disk and parses the whole file off the window's
// thread; a read cancelled by another font's is dropped. Until its facts
// come, no tab shows anything of the font shown before.
void FontInfoDialog::Read()
{
    // While this is null, CopyAll, InstalledChanged and ShowCurrentTab do nothing.
    m_facts.reset();
    ShowNothingYet();
    // A note still being worked out belongs to the facts just dropped, and must not replace the
    // overview of the new ones.
    m_noting.Drop();
    struct Read {
        std::shared_ptr<const FaceInformation> facts;
        InstalledWords installed;
        Overview overview;
    };
    // The worker gets copies of the request, so another Show may change the members while it runs;
    // the languages go by pointer and must outlive the read. m_installedNote itself is called
    // here, before the work starts, and only the work it returns runs on the worker. An empty one
    // gives default InstalledWords.
    m_reading.Run<Read>(
        [path = m_path, face = m_faceIndex, source = m_source, rendering = m_rendering, languages = &m_languages,
         note = m_installedNote ? m_installedNote(m_faceIndex) : NoteWork()](const LatestWork::Cancelled &) {
            auto facts = ReadFaceInformation(path, face, source, rendering, languages);
            InstalledWords installed = note ? note() : InstalledWords();
            Overview overview = OverviewOf(*facts, installed.note);
            return Read{std::move(facts), std::move(installed), std::move(overview)};
        },
        [this](Read read) {
            // Must be set before ShowFacts, whose overview step reads m_installed to choose the
            // switch's words.
            m_installed = std::move(read.installed);
            ShowFacts(std::move(read.facts), read.overview);
        });
}

// The specimen and characters pages are emptied only if they exist, so nothing is built just to be
// blank. Clearing the flags makes each page take the next facts when its tab is looked at.
void FontInfoDialog::ShowNothingYet()
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(m_path));
    setWindowTitle(tr("Font Information"));
    m_overview->Show(name, {});
    m_switch->hide();
    if (m_specimen)
        m_specimen->ShowNothing(QString());
    if (m_characters)
        m_characters->ShowNothing(QString());
    m_specimenShown = false;
    m_charactersShown = false;
    m_detailsShown = false;
}

// The read goes on: say so, and show nothing of the font shown before.
void FontInfoDialog::ShowReading()
{
    // The tabs stay disabled until ShowFacts enables them again.
    m_tabs->setEnabled(false);
    m_status->setText(tr("Reading %1…").arg(QFile::decodeName(QByteArray::fromStdString(m_path))));
    m_status->show();
    if (m_showWhenRead)
        ShowInFront();
}

// The read's worker was given up inside one call: the face it had is
// never used again, and the window says why it shows nothing.
void FontInfoDialog::ShowGivenUp()
{
    // The file's bytes in m_source, if held, are kept: a later Read then loads a fresh face from
    // them, or from the path when there are none.
    m_source.face = nullptr;
    ShowNothingYet();
    m_tabs->setEnabled(false);
    // Turns the reason into a sentence with a capital and a full stop; indexing the first letter
    // requires the text not to be empty.
    QString reason = reasons::NeverFinished();
    reason[0] = reason[0].toUpper();
    m_status->setText(tr("%1.").arg(reason));
    m_status->show();
    if (m_showWhenRead)
        ShowInFront();
}

void FontInfoDialog::ShowFacts(std::shared_ptr<const FaceInformation> facts, const Overview &overview)
{
    // Stored before anything else, because the chooser, overview and current tab filled below all
    // read m_facts.
    m_facts = std::move(facts);
    const QString fullName = ShownFullName(*m_facts);
    setWindowTitle(fullName.isEmpty() ? tr("Font Information") : tr("Font Information: %1").arg(fullName));
    // A read error comes first, since without the file there was no face to judge. A face error
    // may appear above filled tabs: a damaged face can still have tables to show.
    const QString problem = m_facts->readError.isEmpty() ? m_facts->faceError : m_facts->readError;
    m_status->setText(problem);
    m_status->setVisible(!problem.isEmpty());
    FillFaceChooser();
    ShowOverview(overview);
    m_specimenShown = false;
    m_charactersShown = false;
    m_detailsShown = false;
    m_tabs->setEnabled(true);
    // The current tab has not changed, so no signal would fill it; it has to be asked directly.
    ShowCurrentTab();
    if (m_showWhenRead)
        ShowInFront();
    emit FactsShown();
}

void FontInfoDialog::ShowOverview(const Overview &overview)
{
    m_overview->Show(overview.title, overview.lines);
    // Something that is not a font gets no switch, whatever the installed note offered.
    if (!m_facts->NotAFont().isEmpty()) {
        m_switch->hide();
        return;
    }
    m_switch->setText(m_installed.offer == SwitchOffer::TurnOn ? tr("Turn &On") : tr("Turn &Off"));
    m_switch->setVisible(m_installed.offer != SwitchOffer::None);
}

// Called with the path whose installed state changed; any other path is ignored, as is a call
// before the facts have arrived. The work shares ownership of the facts, so a Read started
// meanwhile cannot free them under it.
void FontInfoDialog::InstalledChanged(const std::string &path)
{
    if (!m_facts || path != m_path || !m_installedNote)
        return;
    using Noted = std::pair<InstalledWords, Overview>;
    m_noting.Run<Noted>(
        [note = m_installedNote(m_faceIndex), facts = m_facts](const LatestWork::Cancelled &) {
            InstalledWords installed = note ? note() : InstalledWords();
            Overview overview = OverviewOf(*facts, installed.note);
            return Noted(std::move(installed), std::move(overview));
        },
        [this](Noted noted) {
            m_installed = std::move(noted.first);
            // ShowOverview dereferences m_facts, so it is called only while there are some.
            if (m_facts)
                ShowOverview(noted.second);
        });
}

// A tab shows the font once it is looked at.
void FontInfoDialog::ShowCurrentTab()
{
    if (!m_facts)
        return;
    const int tab = m_tabs->currentIndex();
    const QString notAFont = m_facts->NotAFont();
    // The flag limits this to once per read: going back to a tab does not refill it or lose what
    // was chosen there.
    if (tab == SpecimenTab && !m_specimenShown) {
        SpecimenPage *specimen = Made(m_specimen, SpecimenTab);
        if (notAFont.isEmpty())
            specimen->Show(m_facts, m_sampleText);
        else
            specimen->ShowNothing(notAFont);
        m_specimenShown = true;
    }
    if (tab == DetailsTab && !m_detailsShown) {
        // Details takes the facts even when they are not a font's, unlike the two other pages,
        // which then show only the reason.
        Made(m_details, DetailsTab)->Show(m_facts);
        m_detailsShown = true;
    }
    if (tab == CharactersTab && !m_charactersShown) {
        CharactersPage *characters = Made(m_characters, CharactersTab);
        // Both functions below hold this shared pointer, so the face lives as long as the page or
        // its workers keep them, even after m_facts has moved to another font.
        std::shared_ptr<LoadedFace> face = m_facts->face;
        // Both stay empty when no face was loaded; the page is still given the characters read
        // from the file's cmap.
        CharacterGrid::GlyphDrawer drawer;
        CharactersPage::GlyphQuery query;
        if (face) {
            drawer = [face](char32_t character, QSize cell, const DrawColours &colours, DrawBudget &budget) {
                return RenderGlyphCell(*face, character, cell.width(), colours, budget).image;
            };
            query = [face](char32_t character) {
                const GlyphOfCharacter glyph = GlyphOf(*face, character);
                return GlyphFacts{glyph.glyphId, double(glyph.advance), true};
            };
        }
        if (notAFont.isEmpty())
            characters->Show(MappedCharacters(m_facts->info), m_sampleText, std::move(drawer), std::move(query));
        else
            characters->ShowNothing(notAFont);
        m_charactersShown = true;
    }
}

// A collection's faces, each its own choice by its name, counted from 0 as
// the font list counts them; a single font has no chooser.
void FontInfoDialog::FillFaceChooser()
{
    const QSignalBlocker blocker(m_face);
    m_face->clear();
    const QString count = QString::number(m_facts->faceCount);
    // A face without a name reads "Face 2 of 5", a named one has its name in front. Numbers start
    // at 0, so the last of five is "face 4 of 5".
    for (const FaceInformation::OfferedFace &face : m_facts->offeredFaces) {
        const QString name = VisibleText(QString::fromUtf8(face.fullName));
        m_face->addItem(name.isEmpty() ? tr("Face %1 of %2").arg(QString::number(face.index), count)
                                       : tr("%1, face %2 of %3").arg(name, QString::number(face.index), count),
                        face.index);
    }
    // A shown face past the first MaxNamedFaces was added to the offered ones, so it is found here
    // too. For a single font the list is empty and the index becomes -1.
    m_face->setCurrentIndex(m_face->findData(m_faceIndex));
    m_face->setToolTip(m_facts->faceCount > MaxNamedFaces
                           ? tr("The file holds %1 faces; the first %2 are offered here.").arg(count, QString::number(MaxNamedFaces))
                           : QString());
    m_face->setVisible(m_facts->faceCount > 1);
}

// Changing the tab already fills the page when there are facts. Made is still needed: before the
// facts arrive the page may not exist, and the search field must be there to take the keyboard.
void FontInfoDialog::FindCharacter()
{
    m_tabs->setCurrentIndex(CharactersTab);
    Made(m_characters, CharactersTab)->FocusSearch();
}

void FontInfoDialog::CopyAll()
{
    if (!m_facts)
        return;
    // Built from the parsed information rather than from the pages, so it does not depend on which
    // tabs have been opened.
    QGuiApplication::clipboard()->setText(
        FontInfoText(m_facts->info, QFile::decodeName(QByteArray::fromStdString(m_path)), m_sampleText));
}

// As large as it was last, or as it likes, where the screen allows, beside
// the main window, never past the screen's edges.
void FontInfoDialog::FitBesideOwner()
{
    const QWidget *owner = parentWidget();
    const QScreen *screen = owner ? owner->screen() : this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // Kept at least 1 by 1, even on a screen smaller than the frame allowance.
    const QSize room = (available.size() - FrameAllowance).expandedTo(QSize(1, 1));
    const QSize remembered = Remembered().Value(RememberedSize).toSize();
    const QSize wanted = remembered.isValid() && !remembered.isEmpty() ? remembered : PreferredSize;
    // The room outranks even the minimum size. With 1024 by 600 available, the room is 1008 by
    // 552, so the preferred 780 by 640 becomes 780 by 552.
    resize(wanted.boundedTo(room).expandedTo(minimumSizeHint().boundedTo(room)));
    const QSize frame = size() + FrameAllowance;
    QPoint at = available.topLeft();
    if (owner) {
        const QRect main = owner->frameGeometry();
        // QRect::right() is the last pixel inside, hence the added 1. On a screen 1920 wide, a
        // main window from 0 to 999 puts this one at 1008, and its 796 with the frame fit.
        at = QPoint(main.right() + 1 + WindowGap, main.top());
        if (at.x() + frame.width() > available.right() + 1)
            at.setX(main.left() - WindowGap - frame.width());
    }
    // The inner max keeps the upper bound from falling below the lower when the frame is wider
    // than the screen, which std::clamp does not allow; the window then starts at the left edge.
    at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() + 1 - frame.width())));
    at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() + 1 - frame.height())));
    move(at);
}

} // namespace typeglass
