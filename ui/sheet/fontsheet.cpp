#include "ui/sheet/fontsheet.h"

#include "ui/common/installedstate.h"
#include "ui/common/ownedwindow.h"
#include "ui/common/remembered.h"
#include "ui/common/specimenexport.h"
#include "ui/common/featurenames.h"
#include "ui/sheet/differencepage.h"
#include "ui/sheet/drawingchoices.h"
#include "ui/sheet/sheetdelegate.h"
#include "ui/sheet/sheetmodel.h"
#include "texts/languagenames.h"
#include "texts/sampleline.h"
#include "texts/shownpath.h"
#include "texts/unicodenames.h"

#include "drawing/facequeries.h"
#include "fontfiles/fontcollection.h"
#include "fontfiles/folderwalk.h"
#include "platform/directorysearch.h"
#include "platform/fontinstaller.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <string_view>

namespace typeglass {

namespace {

// The reading hands over what it has read at least this often.
constexpr std::chrono::milliseconds PartInterval{50};
// While reading, the rows shown are worked out again at most this often.
constexpr int RequeryMilliseconds = 200;
// The names looked up on a worker are handed over this many at a time.
constexpr std::size_t NamesPerPart = 256;
// A drawn line is as wide as the list, rounded up to this many pixels, so
// that a small change of the window's width draws nothing again.
constexpr int LineWidthStep = 128;
constexpr int StartSize = 32;
constexpr QSize StartWindowSize(960, 720);
// The sizes, in points, a specimen of the chosen rows shows.
const std::vector<int> SheetSpecimenSizes = {12, 18, 24, 36};
constexpr const char *RememberedSize = "sheet/size";
constexpr const char *RememberedSampleSize = "sheet/sampleSize";
constexpr const char *RememberedSource = "sheet/source";

QPushButton *Button(const QString &text, const char *name, QWidget &parent)
{
    auto *button = new QPushButton(text, &parent);
    button->setObjectName(name);
    // Enter chooses a row or ends a search; it must not press a button.
    button->setAutoDefault(false);
    return button;
}

template <typename Control>
Control *Named(Control *control, const char *name)
{
    control->setObjectName(name);
    return control;
}

// A label whose shortcut goes to `buddy`.
QLabel *Label(const QString &text, QWidget &buddy)
{
    auto *label = new QLabel(text, buddy.parentWidget());
    label->setBuddy(&buddy);
    return label;
}

// Whether `query` shows every row in the catalogue's order.
bool ShowsEveryRowInOrder(const SheetQuery &query)
{
    return query.order == SheetOrder::FileName && query.search.isEmpty() && query.state == StateFilter::Any
        && query.kind == KindFilter::Any && query.script < 0 && query.language.empty() && query.feature == 0 && query.axis == 0
        && !query.coversText && !query.duplicatesOnly;
}

QListView *RowList(const char *name, QWidget &parent)
{
    auto *list = Named(new QListView(&parent), name);
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setDragEnabled(true);
    list->setDragDropMode(QAbstractItemView::DragOnly);
    list->setDefaultDropAction(Qt::CopyAction);
    return list;
}

// A combo box of a long list, searched by typing any part of a name.
QComboBox *SearchableChoice(const char *name, QWidget &parent)
{
    auto *box = Named(new QComboBox(&parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(10);
    box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    box->completer()->setFilterMode(Qt::MatchContains);
    // A choice longer than the box shows its start, where its name begins.
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] { box->lineEdit()->setCursorPosition(0); });
    return box;
}

// Fills `box` with `first` and then `choices`, (text, tag) sorted by text;
// the tag chosen stays chosen when it is still there.
void FillChoices(QComboBox &box, const QString &first, std::vector<std::pair<QString, QVariant>> choices)
{
    const QVariant chosen = box.currentData();
    std::ranges::sort(choices, {}, &std::pair<QString, QVariant>::first);
    const QSignalBlocker blocker(&box);
    box.clear();
    box.addItem(first, QVariant());
    for (const auto &[text, tag] : choices)
        box.addItem(text, tag);
    box.setCurrentIndex(std::max(0, box.findData(chosen)));
}

// A folder as the title names it: "/usr/share/fonts/" gives "/usr/share/fonts".
QString FolderShown(const std::string &directory)
{
    std::string path = directory;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return ShownPath(path);
}

// A catalogue of the faces found, and whether they were more than it holds.
struct FoundFaces {
    std::shared_ptr<const TFontCollection> fonts;
    bool cut = false;
    // By the catalogue's positions, when they came with the list.
    std::vector<std::shared_ptr<const LanguageList>> languages;
};

// The files found, and their faces counted, until they are more than a
// catalogue holds.
class FoundFiles {
public:
    // Yields false once the faces are more than a catalogue holds.
    bool Add(FoundFontFile file)
    {
        m_faces += file.faces.size();
        m_files.push_back(std::move(file));
        return m_faces <= std::size_t(TFontCollection::MaxCount);
    }
    FoundFaces Catalogue(bool cut)
    {
        auto fonts = std::make_shared<TFontCollection>();
        const int taken = fonts->InsertAll(std::move(m_files));
        return {std::move(fonts), cut || std::size_t(taken) < m_faces, {}};
    }

private:
    std::vector<FoundFontFile> m_files;
    std::size_t m_faces = 0;
};

// The faces of a scanned folder, grouped by file, each named by its path
// below the top folder.
std::vector<FoundFontFile> FilesOf(const std::string &relative, const TFontCollection &fonts)
{
    std::vector<FoundFontFile> files;
    for (int position = 0; position < fonts.Count(); ++position) {
        const TFontItem &item = fonts.At(position);
        if (files.empty() || files.back().fileName != relative + item.FileName)
            files.push_back({relative + item.FileName, {}, item.Faces});
        files.back().faces.push_back(item.Face);
    }
    return files;
}

// Every face of the folders of the tree at `top`, as the console's -r lists
// them, in one catalogue named by the paths below `top`.
FoundFaces FacesBelow(const std::string &top, DirectorySearch &search, const LatestWork::Cancelled &cancelled)
{
    FoundFiles found;
    bool cut = false;
    WalkFolders(top, search, [&](WalkedFolder &folder) {
        cut = cut || folder.scan.truncated;
        for (FoundFontFile &file : FilesOf(folder.relative, *folder.scan.fonts)) {
            if (!found.Add(std::move(file)))
                cut = true;
        }
        return !cut && !cancelled();
    });
    return found.Catalogue(cut);
}

// Every installed face, in one catalogue named by full paths; of a file,
// the faces a folder's catalogue would list, as many as fontconfig lists.
FoundFaces InstalledFaces(const std::vector<ListedFace> &installed)
{
    FoundFiles found;
    bool cut = false;
    for (std::size_t first = 0; first < installed.size() && !cut;) {
        FoundFontFile file{installed[first].file, {}, 0};
        std::size_t end = first;
        for (; end < installed.size() && installed[end].file == installed[first].file; ++end) {
            if (file.faces.size() < MaxFacesPerFile)
                file.faces.push_back(installed[end].face);
        }
        file.facesHeld = std::uint32_t(end - first);
        cut = !found.Add(std::move(file));
        first = end;
    }
    FoundFaces faces = found.Catalogue(cut);
    // Each list held once, so that the rows take it by address.
    std::map<LanguageList, std::shared_ptr<const LanguageList>> lists;
    std::map<std::pair<std::string_view, std::uint32_t>, const std::shared_ptr<const LanguageList> *> byFace;
    for (const ListedFace &face : installed) {
        auto &list = lists[face.languages];
        if (!list)
            list = std::make_shared<const LanguageList>(face.languages);
        byFace.emplace(std::pair<std::string_view, std::uint32_t>(face.file, face.face), &list);
    }
    faces.languages.reserve(std::size_t(faces.fonts->Count()));
    for (int position = 0; position < faces.fonts->Count(); ++position) {
        const TFontItem &item = faces.fonts->At(position);
        const auto listed = byFace.find({item.FileName, item.Face});
        faces.languages.push_back(listed == byFace.end() ? nullptr : *listed->second);
    }
    return faces;
}

QString Number(qsizetype number)
{
    return QLocale().toString(number);
}

// Readers of the facts at once: the files are many and each is read in
// microseconds, so a few readers take a few cores' share of the work, and
// leave the rest of the pool to the rows' drawings.
int Readers()
{
    return std::clamp(QThread::idealThreadCount() / 3, 1, 4);
}

} // namespace

// The catalogue being read, a run for each block of FacesPerPart of its
// faces: the files whose first face is in the block, made by the reader of
// the run, and what opening each found; and the runs not read yet.
struct FontSheet::FolderReading {
    std::shared_ptr<const TFontCollection> catalogue;
    std::string directory;
    std::vector<std::vector<SheetFile>> files; // by run
    std::vector<std::vector<std::optional<FileIdentity>>> identities;
    std::atomic<std::size_t> runsLeft{0};
};

// The files whose languages are read, each taken by the reader of its run.
struct FontSheet::LanguageReading {
    const FontLanguages *judge = nullptr;
    std::vector<SheetFileLanguages> files;
    std::atomic<std::size_t> runsLeft{0};
};

// The run's files made from the catalogue and read one at a time, their
// facts handed over when the run is read, and at least every PartInterval.
// The run read last, once every file's opening is known, finds the files of
// the same bytes.
void FontSheet::ReadRun(const FilesToRead &run, const WorkTicket &ticket, FontSheet *sheet)
{
    using Part = std::vector<SheetFileFaces>;
    using Groups = std::vector<std::vector<int>>;
    FolderReading &reading = *run.reading;
    const std::function<void(Part)> take = [sheet](Part part) { sheet->AddReadFaces(std::move(part)); };
    const int begin = int(run.run) * FacesPerPart;
    std::vector<SheetFile> &files = reading.files[run.run];
    files = FilesStartingIn(reading.directory, *reading.catalogue, begin, begin + FacesPerPart);
    std::vector<std::optional<FileIdentity>> &identities = reading.identities[run.run];
    identities.resize(files.size());
    SheetFaceReader reader;
    Part part;
    auto since = std::chrono::steady_clock::now();
    for (std::size_t file = 0; file < files.size() && !ticket.Cancelled(); ++file) {
        part.push_back(reader.Read(files[file]));
        identities[file] = part.back().identity;
        if (std::chrono::steady_clock::now() - since >= PartInterval) {
            ticket.Hand(std::exchange(part, {}), take);
            since = std::chrono::steady_clock::now();
        }
    }
    if (!part.empty())
        ticket.Hand(std::move(part), take);
    if (--reading.runsLeft != 0 || ticket.Cancelled())
        return;
    std::vector<const SheetFile *> every;
    std::vector<std::string> paths;
    std::vector<std::optional<FileIdentity>> opened;
    for (std::size_t of = 0; of < reading.files.size(); ++of) {
        for (std::size_t file = 0; file < reading.files[of].size(); ++file) {
            every.push_back(&reading.files[of][file]);
            paths.push_back(reading.files[of][file].path);
            opened.push_back(reading.identities[of][file]);
        }
    }
    Groups groups;
    for (const std::vector<std::size_t> &same : SameBytes(paths, opened, [&ticket] { return ticket.Cancelled(); })) {
        std::vector<int> &rows = groups.emplace_back();
        for (const std::size_t file : same) {
            for (std::size_t face = 0; face < every[file]->faces.size(); ++face)
                rows.push_back(every[file]->firstRow + int(face));
        }
    }
    ticket.Hand(std::move(groups), std::function<void(Groups)>([sheet](Groups same) { sheet->TakeSameBytes(same); }));
}

// The run's files read one at a time, as ReadRun reads them; the run read
// last says that the languages are in. A run cancelled says nothing, and
// one whose worker is given up is counted by the window's thread.
void FontSheet::ReadLanguageRun(const LanguagesToRead &run, const WorkTicket &ticket, FontSheet *sheet)
{
    using Part = std::vector<SheetFileLanguages>;
    LanguageReading &reading = *run.reading;
    const std::function<void(Part)> take = [sheet](Part part) { sheet->AddReadLanguages(std::move(part)); };
    const std::function<bool()> cancelled = [&ticket] { return ticket.Cancelled(); };
    Part part;
    auto since = std::chrono::steady_clock::now();
    for (std::size_t file = run.begin; file < run.end && !ticket.Cancelled(); ++file) {
        ReadLanguages(*reading.judge, reading.files[file], cancelled);
        part.push_back(std::move(reading.files[file]));
        if (std::chrono::steady_clock::now() - since >= PartInterval) {
            ticket.Hand(std::exchange(part, {}), take);
            since = std::chrono::steady_clock::now();
        }
    }
    if (ticket.Cancelled())
        return;
    if (!part.empty())
        ticket.Hand(std::move(part), take);
    if (--reading.runsLeft == 0)
        ticket.Hand([sheet] { sheet->LanguagesDone(); });
}

FontSheet::FontSheet(Profile &profile, FontInstaller &installer, FontSwitch &fontSwitch, const DirectorySearch &search,
                     const FontLanguages &languages, RenderingChoice rendering, const QString &sampleText, QWidget &owner)
    : QDialog(&owner), m_profile(profile), m_installer(installer), m_fontSwitch(fontSwitch), m_directorySearch(search),
      m_folderFonts(std::make_shared<const TFontCollection>()), m_languages(languages), m_drawings(rendering, this),
      m_reading(Readers(), [this](const FilesToRead &run, const WorkTicket &ticket) { ReadRun(run, ticket, this); }),
      m_languageReading(
          Readers(), [this](const LanguagesToRead &run, const WorkTicket &ticket) { ReadLanguageRun(run, ticket, this); },
          // Its faces keep no languages, and the rest are in all the same.
          [this](const LanguagesToRead &run) {
              if (--run.reading->runsLeft == 0)
                  LanguagesDone();
          })
{
    m_drawings.setObjectName("drawings");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    m_model = new SheetModel(m_rows, this);
    m_compareModel = new SheetModel(m_rows, this);
    m_differences = new DifferencePage(rendering, this);
    m_differences->setObjectName("differences");
    Arrange();
    m_sampleText->setText(sampleText);
    Connect();
    m_requery.setSingleShot(true);
    m_requery.setInterval(RequeryMilliseconds);
    m_lookingUp.setSingleShot(true);
    m_lookingUp.setInterval(0);
    TakeRemembered();
    CloseWithParent(*this);
    LookChanged();
    EnableCommands();
}

FontSheet::~FontSheet()
{
    if (isVisible())
        Remember();
}

void FontSheet::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    Remember();
}

// A value that is missing or out of range is the sheet's own default; the
// window is never larger than the screen's room.
void FontSheet::TakeRemembered()
{
    const RememberedValues remembered = Remembered();
    bool read = false;
    const int sampleSize = remembered.Value(RememberedSampleSize).toInt(&read);
    if (read && sampleSize >= SmallestSize && sampleSize <= LargestSize) {
        const QSignalBlocker blocker(m_size);
        m_size->setValue(sampleSize);
    }
    const QSize size = remembered.Value(RememberedSize).toSize();
    const QSize wanted = size.isValid() && !size.isEmpty() ? size : StartWindowSize;
    const QSize room = screen() ? screen()->availableGeometry().size() : wanted;
    resize(wanted.boundedTo(room).expandedTo(minimumSizeHint().boundedTo(room)));
    const int source = remembered.Value(RememberedSource).toInt(&read);
    if (read && source >= 0 && source < m_sourceChoice->count()) {
        const QSignalBlocker blocker(m_sourceChoice);
        m_sourceChoice->setCurrentIndex(source);
        m_source = SheetSource(m_sourceChoice->currentData().toInt());
    }
}

void FontSheet::Remember() const
{
    typeglass::Remember({{RememberedSize, size()},
                         {RememberedSampleSize, m_size->value()},
                         {RememberedSource, m_sourceChoice->currentIndex()}});
}

void FontSheet::Arrange()
{
    m_sourceChoice = Named(new QComboBox(this), "source");
    m_sourceChoice->addItem(tr("This folder"), int(SheetSource::Folder));
    m_sourceChoice->addItem(tr("This folder and every folder below it"), int(SheetSource::FolderAndBelow));
    m_sourceChoice->addItem(tr("Every installed font"), int(SheetSource::Installed));
    m_notice = Named(new QLabel(this), "notice");
    m_notice->hide();
    m_search = Named(new QLineEdit(this), "search");
    m_search->setPlaceholderText(tr("Full name, family, style, designer, foundry or file"));
    m_search->setClearButtonEnabled(true);
    m_order = Named(new QComboBox(this), "order");
    m_order->addItem(tr("File name"), int(SheetOrder::FileName));
    m_order->addItem(tr("Full name"), int(SheetOrder::FullName));
    m_order->addItem(tr("Family"), int(SheetOrder::Family));
    m_sampleText = Named(new QLineEdit(this), "sampleText");
    m_size = Named(new QSlider(Qt::Horizontal, this), "size");
    m_size->setRange(SmallestSize, LargestSize);
    m_size->setValue(StartSize);
    m_sizeText = new QLabel(this);
    m_state = Named(new QComboBox(this), "state");
    m_state->addItem(tr("Any state"), int(StateFilter::Any));
    m_state->addItem(tr("Installed"), int(StateFilter::Installed));
    m_state->addItem(tr("Not installed"), int(StateFilter::NotInstalled));
    m_state->addItem(tr("Turned off"), int(StateFilter::TurnedOff));
    m_state->addItem(tr("Not a font"), int(StateFilter::NotAFont));
    m_kind = Named(new QComboBox(this), "kind");
    m_kind->addItem(tr("Any format"), int(KindFilter::Any));
    m_kind->addItem(tr("TrueType outlines"), int(KindFilter::TrueTypeOutlines));
    m_kind->addItem(tr("PostScript outlines"), int(KindFilter::PostScriptOutlines));
    m_kind->addItem(tr("Collection"), int(KindFilter::Collection));
    m_kind->addItem(tr("Variable"), int(KindFilter::Variable));
    m_kind->addItem(tr("Colour"), int(KindFilter::Colour));
    m_script = Named(new QComboBox(this), "script");
    m_script->addItem(tr("Any script"), -1);
    m_language = SearchableChoice("language", *this);
    m_language->addItem(tr("Any language"), QString());
    m_feature = SearchableChoice("feature", *this);
    m_feature->addItem(tr("Any feature"), QVariant());
    m_feature->setToolTip(tr("Only faces that offer this OpenType layout feature"));
    m_axis = Named(new QComboBox(this), "axis");
    m_axis->addItem(tr("Any axis"), QVariant());
    m_axis->setToolTip(tr("Only variable faces with this axis"));
    m_drawWith = Button(tr("Features and &Axes…"), "drawWith", *this);
    m_drawWith->setToolTip(tr("Draws the rows with layout features on and at chosen axis values"));
    m_drawingChoices = new DrawingChoices(*this);
    m_languageLetters = Button(tr("&Use Its Letters"), "languageLetters", *this);
    m_languageLetters->setToolTip(tr("Makes the chosen language's letters the sample text"));
    m_covers = Named(new QCheckBox(tr("Has every character of the sample"), this), "covers");
    m_duplicates = Named(new QCheckBox(tr("Duplicates"), this), "duplicates");
    m_duplicates->setToolTip(tr("Faces whose file holds the same bytes as another file, or that claim the full name of another file's face"));

    m_list = RowList("rows", *this);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new SheetDelegate(m_rows, m_drawings, SheetDelegate::Form::Full, m_list));
    m_compareList = RowList("compareRows", *this);
    m_compareList->setModel(m_compareModel);
    m_compareList->setItemDelegate(new SheetDelegate(m_rows, m_drawings, SheetDelegate::Form::Compact, m_compareList));
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(m_list);
    m_compareTabs = Named(new QTabWidget(this), "compareTabs");
    m_compareTabs->addTab(m_compareList, tr("&Lines"));
    m_compareTabs->addTab(m_differences, tr("What &Differs"));
    m_pages->addWidget(m_compareTabs);

    m_count = Named(new QLabel(this), "count");
    m_compare = Button(tr("&Compare"), "compare", *this);
    m_back = Button(tr("&Back to All Fonts"), "back", *this);
    m_back->hide();
    m_info = Button(tr("I&nfo..."), "info", *this);
    m_install = Button(tr("&Install or Uninstall"), "install", *this);
    m_group = Button(tr("Add to &Group..."), "group", *this);
    m_exportSpecimen = Button(tr("E&xport Specimen…"), "exportSpecimen", *this);
    m_exportSpecimen->setToolTip(tr("Saves the chosen rows as a PDF specimen"));
    m_exportSpecimen->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_printSpecimen = Button(tr("&Print Specimen…"), "printSpecimen", *this);
    m_printSpecimen->setToolTip(tr("Prints the chosen rows as a specimen (%1)").arg(QKeySequence(QKeySequence::Print).toString(QKeySequence::NativeText)));
    m_printSpecimen->setShortcut(QKeySequence::Print);
    m_printSpecimen->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_specimen = new SpecimenExport(*this);
    QPushButton *close = Button(tr("Close"), "close", *this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *source = new QHBoxLayout;
    source->addWidget(Label(tr("Sho&w:"), *m_sourceChoice));
    source->addWidget(m_sourceChoice);
    source->addWidget(m_notice, 1);
    // Here, where the row has room, rather than among the row commands,
    // which fill the sheet's narrowest width.
    source->addWidget(m_printSpecimen);
    source->addWidget(m_exportSpecimen);
    auto *find = new QHBoxLayout;
    find->addWidget(Label(tr("&Find:"), *m_search));
    find->addWidget(m_search, 1);
    find->addWidget(Label(tr("&Sort by:"), *m_order));
    find->addWidget(m_order);
    auto *look = new QHBoxLayout;
    look->addWidget(Label(tr("Sample &text:"), *m_sampleText));
    look->addWidget(m_sampleText, 1);
    // Beside the sample, which its letters can become.
    look->addWidget(m_language);
    look->addWidget(m_languageLetters);
    look->addWidget(Label(tr("Si&ze:"), *m_size));
    look->addWidget(m_size);
    look->addWidget(m_sizeText);
    // Two lines of filters, so that the sheet stays as narrow as it was.
    auto *filters = new QHBoxLayout;
    filters->addWidget(m_state);
    filters->addWidget(m_kind);
    filters->addWidget(m_script);
    filters->addWidget(m_feature);
    filters->addWidget(m_axis);
    filters->addStretch();
    auto *checks = new QHBoxLayout;
    checks->addWidget(m_covers);
    checks->addWidget(m_duplicates);
    checks->addStretch();
    checks->addWidget(m_drawWith);
    auto *commands = new QHBoxLayout;
    commands->addWidget(m_count, 1);
    commands->addWidget(m_compare);
    commands->addWidget(m_back);
    commands->addWidget(m_info);
    commands->addWidget(m_install);
    commands->addWidget(m_group);
    commands->addWidget(close);
    auto *page = new QVBoxLayout(this);
    page->addLayout(source);
    page->addLayout(find);
    page->addLayout(look);
    page->addLayout(filters);
    page->addLayout(checks);
    page->addWidget(m_pages, 1);
    page->addLayout(commands);
}

void FontSheet::Connect()
{
    connect(m_sourceChoice, &QComboBox::currentIndexChanged, this, &FontSheet::SourceChosen);
    connect(m_search, &QLineEdit::textChanged, this, &FontSheet::ApplyQuery);
    for (QComboBox *choice : {m_order, m_state, m_kind, m_script, m_language, m_feature, m_axis})
        connect(choice, &QComboBox::currentIndexChanged, this, &FontSheet::ApplyQuery);
    connect(m_languageLetters, &QPushButton::clicked, this, &FontSheet::UseLanguageLetters);
    connect(m_drawWith, &QPushButton::clicked, this, &FontSheet::ShowDrawingChoices);
    connect(m_drawingChoices, &DrawingChoices::Changed, this, &FontSheet::DrawingChoicesChanged);
    connect(m_covers, &QCheckBox::toggled, this, &FontSheet::ApplyQuery);
    connect(m_duplicates, &QCheckBox::toggled, this, &FontSheet::ApplyQuery);
    connect(m_sampleText, &QLineEdit::textChanged, this, [this] {
        LookChanged();
        if (m_covers->isChecked())
            ApplyQuery();
    });
    connect(m_size, &QSlider::valueChanged, this, &FontSheet::LookChanged);
    connect(&m_requery, &QTimer::timeout, this, &FontSheet::ApplyQuery);
    connect(&m_lookingUp, &QTimer::timeout, this, &FontSheet::LookUpSome);
    connect(&m_drawings, &RowDrawings::RowDrawn, this, &FontSheet::RowDrawn);
    for (QListView *list : {m_list, m_compareList}) {
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, &FontSheet::WantRowsInView);
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &FontSheet::EnableCommands);
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, &FontSheet::EnableCommands);
        connect(list, &QListView::doubleClicked, this, &FontSheet::Choose);
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }
    connect(m_compare, &QPushButton::clicked, this, &FontSheet::Compare);
    connect(m_back, &QPushButton::clicked, this, &FontSheet::BackToAll);
    connect(m_info, &QPushButton::clicked, this, [this] { Ask(SheetCommand::Info); });
    connect(m_install, &QPushButton::clicked, this, [this] { Ask(SheetCommand::Install); });
    // The rows' menu holds the row commands, Turn Off or On among them.
    struct RowCommand {
        QString text;
        const char *name;
        SheetCommand command;
    };
    const RowCommand rowCommands[] = {{m_info->text(), "infoCommand", SheetCommand::Info},
                                      {m_install->text(), "installCommand", SheetCommand::Install},
                                      {tr("&Turn Off or On"), "turnOffCommand", SheetCommand::TurnOffOrOn},
                                      {m_group->text(), "groupCommand", SheetCommand::Group}};
    for (const RowCommand &row : rowCommands) {
        auto *action = new QAction(row.text, this);
        action->setObjectName(row.name);
        connect(action, &QAction::triggered, this, [this, command = row.command] { Ask(command); });
        m_rowCommands.push_back(action);
    }
    for (QListView *list : {m_list, m_compareList}) {
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        list->addActions({m_rowCommands.begin(), m_rowCommands.end()});
    }
    connect(m_group, &QPushButton::clicked, this, [this] { Ask(SheetCommand::Group); });
    connect(m_exportSpecimen, &QPushButton::clicked, this, &FontSheet::ExportSpecimen);
    connect(m_printSpecimen, &QPushButton::clicked, this, &FontSheet::PrintSpecimen);
}

void FontSheet::ShowFolder(const std::string &directory, std::shared_ptr<const TFontCollection> fonts)
{
    const bool first = m_folder.empty();
    m_folder = directory;
    m_folderFonts = std::move(fonts);
    if (m_source == SheetSource::Folder)
        ShowCatalogue(tr("Fonts in %1").arg(FolderShown(directory)), directory, m_folderFonts, m_folderFonts->IsFull());
    else if (first)
        ShowSource(m_source);
}

void FontSheet::SourceChosen()
{
    ShowSource(SheetSource(m_sourceChoice->currentData().toInt()));
}

void FontSheet::ShowSource(SheetSource source, const std::string &top)
{
    m_source = source;
    {
        const QSignalBlocker blocker(m_sourceChoice);
        m_sourceChoice->setCurrentIndex(m_sourceChoice->findData(int(source)));
    }
    m_finding.Drop();
    if (source == SheetSource::Folder) {
        ShowCatalogue(tr("Fonts in %1").arg(FolderShown(m_folder)), m_folder, m_folderFonts, m_folderFonts->IsFull());
        return;
    }
    const std::string directory = source == SheetSource::Installed ? std::string() : top.empty() ? m_folder : top;
    const QString title = source == SheetSource::Installed ? tr("Installed fonts")
                                                           : tr("Fonts in %1 and below").arg(FolderShown(directory));
    // Nothing is shown while the faces are found, so that no row of the
    // last source is chosen meanwhile.
    ShowCatalogue(title, directory, std::make_shared<const TFontCollection>(), false);
    std::function<FoundFaces(const LatestWork::Cancelled &)> find;
    if (source == SheetSource::Installed)
        find = [&installer = m_installer](const LatestWork::Cancelled &) { return InstalledFaces(installer.EveryInstalledFace()); };
    else
        find = [directory, search = std::shared_ptr<DirectorySearch>(m_directorySearch.Another())](const LatestWork::Cancelled &cancelled) {
            return FacesBelow(directory, *search, cancelled);
        };
    m_finding.Run<FoundFaces>(std::move(find), [this, title, directory](FoundFaces found) {
        ShowCatalogue(title, directory, std::move(found.fonts), found.cut, found.languages);
    });
    ShowCount();
}

void FontSheet::ShowCatalogue(const QString &title, const std::string &directory, std::shared_ptr<const TFontCollection> fonts, bool cut,
                              const std::vector<std::shared_ptr<const LanguageList>> &languages)
{
    m_reading.CancelAll();
    m_languageReading.CancelAll();
    m_naming.Drop();
    m_namesToLookUp.clear();
    m_comparing.Drop();
    m_toCompare.clear();
    m_toLookUp.clear();
    m_lookingUp.stop();
    m_drawings.Forget();
    setWindowTitle(title);
    m_notice->setText(cut ? tr("Only the first %1 faces are shown: a sheet holds no more.").arg(Number(TFontCollection::MaxCount))
                          : QString());
    m_notice->setVisible(cut);
    {
        const QSignalBlocker blocker(m_list->selectionModel());
        m_model->SetShown({});
        m_compareModel->SetShown({});
    }
    m_rows.Reset(directory, std::move(fonts));
    m_languagesRead = !languages.empty();
    for (std::size_t row = 0; row < languages.size(); ++row)
        m_rows.SetLanguages(int(row), languages[row]);
    BackToAll();
    FillScripts();
    FillLanguages();
    FillFeatures();
    FillAxes();
    StartReading();
    ApplyQuery();
    m_list->scrollToTop();
}

// A run for each block of FacesPerPart faces, taken one at a time by
// whichever reader is free, which makes the run's files itself: nothing here
// is done per face.
void FontSheet::StartReading()
{
    m_factsRead = false;
    m_sameBytesFound = false;
    const auto reading = std::make_shared<FolderReading>();
    reading->catalogue = m_rows.Catalogue();
    reading->directory = m_rows.Directory();
    // An empty folder is one empty run, which finds no files of the same bytes.
    const std::size_t runs = std::max<std::size_t>(1, (std::size_t(m_rows.Count()) + FacesPerPart - 1) / FacesPerPart);
    reading->files.resize(runs);
    reading->identities.resize(runs);
    reading->runsLeft = runs;
    std::vector<FilesToRead> wanted;
    wanted.reserve(runs);
    for (std::size_t run = 0; run < runs; ++run)
        wanted.push_back({reading, run});
    m_reading.Want(std::move(wanted));
}

// A part of the reading: the rows read, shown as being checked; their
// names are looked up and their files compared with the installed ones on
// a worker, the rows in view first.
void FontSheet::AddReadFaces(std::vector<SheetFileFaces> part)
{
    std::vector<int> changed;
    const std::size_t scripts = m_rows.Scripts().size();
    const std::size_t features = m_rows.Features().size();
    const std::size_t axes = m_rows.Axes().size();
    for (SheetFileFaces &file : part) {
        for (std::size_t face = 0; face < file.faces.size(); ++face) {
            const int row = file.firstRow + int(face);
            m_rows.SetFacts(row, std::move(file.faces[face]));
            if (m_rows.At(row).IsFont()) {
                m_rows.SetInstalled(row, RowInstalled::Unknown, tr("checking…"), {});
                m_toLookUp.push_back(row);
            }
            changed.push_back(row);
        }
    }
    LookUpSoon();
    if (m_rows.Scripts().size() != scripts)
        FillScripts();
    if (m_rows.Features().size() != features)
        FillFeatures();
    if (m_rows.Axes().size() != axes)
        FillAxes();
    if (ShowsEveryRowInOrder(Query()))
        m_model->RowsChanged(changed);
    else
        ApplyQuerySoon();
    ShowCount();
}

void FontSheet::LookUpSoon()
{
    if (!m_toLookUp.empty() && !m_lookingUp.isActive())
        m_lookingUp.start();
}

// The rows waiting for their lookup, those in view first, handed to the
// worker that looks their names up.
void FontSheet::LookUpSome()
{
    std::vector<int> inView = RowsInView();
    std::ranges::sort(inView);
    std::vector<int> rest;
    rest.reserve(m_toLookUp.size());
    for (const int row : m_toLookUp) {
        if (std::ranges::binary_search(inView, row))
            LookUp(row);
        else
            rest.push_back(row);
    }
    for (const int row : rest)
        LookUp(row);
    m_toLookUp.clear();
    LookUpNamesWaiting();
}

void FontSheet::TakeSameBytes(const std::vector<std::vector<int>> &groups)
{
    m_rows.MarkSameBytes(groups);
    m_sameBytesFound = true;
    FinishIfRead();
}

// Every fact read, the duplicates found and every name looked up: what is
// shown is exact. The empty sheet shown while the faces are found is not
// what is asked for.
void FontSheet::FinishIfRead()
{
    if (m_finding.Pending() || m_factsRead || !m_sameBytesFound || !m_toLookUp.empty() || !m_namesToLookUp.empty()
        || m_naming.Pending())
        return;
    m_factsRead = true;
    // Choices of features and axes that no face here offers are dropped.
    m_drawingChoices->Offer(m_rows.Features(), m_rows.Axes());
    ApplyQuery();
    if (!m_languagesRead)
        StartReadingLanguages();
    emit AllFactsRead();
}

// The faces that are fonts, in runs of up to FacesPerPart as the facts are
// read.
void FontSheet::StartReadingLanguages()
{
    const auto reading = std::make_shared<LanguageReading>();
    reading->judge = &m_languages;
    // A file's faces are rows one after another.
    for (int row = 0; row < m_rows.Count(); ++row) {
        if (!m_rows.At(row).IsFont())
            continue;
        if (reading->files.empty() || m_rows.FileNameOf(reading->files.back().rows.back()) != m_rows.FileNameOf(row))
            reading->files.push_back({m_rows.PathOf(row), {}, {}, {}});
        reading->files.back().faces.push_back(m_rows.FaceOf(row));
        reading->files.back().rows.push_back(row);
    }
    if (reading->files.empty()) {
        LanguagesDone();
        return;
    }
    std::vector<LanguagesToRead> runs{{reading, 0, 0}};
    std::size_t faces = 0;
    for (std::size_t file = 0; file < reading->files.size(); ++file) {
        const std::size_t its = reading->files[file].faces.size();
        if (runs.back().end > runs.back().begin && faces + its > std::size_t(FacesPerPart)) {
            runs.push_back({reading, file, file});
            faces = 0;
        }
        runs.back().end = file + 1;
        faces += its;
    }
    reading->runsLeft = runs.size();
    m_languageReading.Want(std::move(runs));
}

void FontSheet::AddReadLanguages(std::vector<SheetFileLanguages> part)
{
    for (const SheetFileLanguages &file : part) {
        for (std::size_t face = 0; face < file.rows.size(); ++face)
            m_rows.SetLanguages(file.rows[face], file.languages[face]);
    }
}

void FontSheet::LanguagesDone()
{
    m_languagesRead = true;
    FillLanguages();
    EnableCommands();
    emit AllLanguagesRead();
}

// The row waits, "checking…", for a worker to look its name up.
void FontSheet::LookUp(int row)
{
    const SheetRow &shown = m_rows.At(row);
    if (!shown.IsFont())
        return;
    m_rows.SetInstalled(row, RowInstalled::Unknown, tr("checking…"), {});
    m_namesToLookUp.push_back({row, m_rows.PathOf(row), int(m_rows.FaceOf(row)), shown.facts->fontName, nullptr});
}

// The names waiting, one batch at a time on a worker: fontconfig's profile
// may first read its caches or every installed font's name, the installer
// and what is turned off are asked too. What each run of them tells is
// handed over as it is known, the rows in view first.
void FontSheet::LookUpNamesWaiting()
{
    if (m_naming.Pending() || m_namesToLookUp.empty())
        return;
    using Names = std::vector<NameLookedUp>;
    m_naming.RunReporting<Names, int>(
        [waiting = std::exchange(m_namesToLookUp, {}), profile = &m_profile, installer = &m_installer,
         fontSwitch = &m_fontSwitch](const LatestWork::Cancelled &cancelled, const LatestWork::Reporter<Names> &report) {
            Names names;
            for (const Comparison &face : waiting) {
                if (cancelled())
                    return 0;
                auto lookup = std::make_shared<const InstalledLookup>(LookUpInstalled(face.fontName, *profile, *installer, fontSwitch));
                NameLookedUp name{face, TurnsOff(lookup->turnedOff, face.path, std::uint32_t(face.face)), {}, {}};
                if (lookup->Installed) {
                    name.face.lookup = std::move(lookup);
                } else {
                    // No file is compared when nothing provides the name.
                    FileRelations none;
                    const InstalledState state = InstalledStateOf(face.path, face.face, face.fontName, *lookup, none);
                    name.mark = state.nameMark;
                    name.note = state.installedNote;
                }
                names.push_back(std::move(name));
                if (names.size() == NamesPerPart)
                    report(std::exchange(names, {}));
            }
            report(std::move(names));
            return 0;
        },
        [this](Names names) { ShowNamesLookedUp(std::move(names)); },
        [this](int) {
            LookUpNamesWaiting();
            FinishIfRead();
        });
}

// Whether each row's name is installed, known by name alone: an installed
// one is checked until its files are compared, on another worker.
void FontSheet::ShowNamesLookedUp(std::vector<NameLookedUp> names)
{
    std::vector<int> rows;
    for (NameLookedUp &name : names) {
        const int row = name.face.row;
        if (name.face.lookup) {
            m_rows.SetInstalled(row, RowInstalled::Yes, tr("checking…"), {}, name.turnedOff);
            m_toCompare.push_back(std::move(name.face));
        } else {
            m_rows.SetInstalled(row, RowInstalled::No, name.turnedOff ? name.mark : tr("not installed"), name.note, name.turnedOff);
        }
        rows.push_back(row);
    }
    CompareWaiting();
    ShowInstallCommand(CurrentRow());
    m_model->RowsChanged(rows);
    m_compareModel->RowsChanged(rows);
    if (m_state->currentIndex() != 0)
        ApplyQuerySoon();
    FinishIfRead();
}

// The installed faces waiting, compared with the files that provide their
// names on a worker, one batch at a time: a comparison may read both files.
void FontSheet::CompareWaiting()
{
    if (m_comparing.Pending() || m_toCompare.empty())
        return;
    using Compared = std::vector<std::pair<int, InstalledState>>;
    m_comparing.Run<Compared>(
        [waiting = std::exchange(m_toCompare, {})](const LatestWork::Cancelled &cancelled) {
            FileRelations relations;
            Compared compared;
            for (const Comparison &face : waiting) {
                if (cancelled())
                    break;
                compared.emplace_back(face.row, InstalledStateOf(face.path, face.face, face.fontName, *face.lookup, relations));
            }
            return compared;
        },
        [this](Compared compared) {
            std::vector<int> rows;
            for (const auto &[row, state] : compared) {
                m_rows.SetInstalled(row, RowInstalled::Yes, state.nameMark.isEmpty() ? tr("installed") : state.nameMark, state.installedNote,
                                    state.turnedOff);
                rows.push_back(row);
            }
            m_model->RowsChanged(rows);
            m_compareModel->RowsChanged(rows);
            CompareWaiting();
        });
}

void FontSheet::InstalledChanged(const std::string &fontName)
{
    std::vector<int> rows;
    for (int row = 0; row < m_rows.Count(); ++row) {
        if (m_rows.At(row).IsFont() && m_rows.At(row).facts->fontName == fontName) {
            LookUp(row);
            rows.push_back(row);
        }
    }
    LookUpNamesWaiting();
    ShowInstallCommand(CurrentRow());
    if (m_state->currentIndex() != 0)
        ApplyQuery();
    m_model->RowsChanged(rows);
    m_compareModel->RowsChanged(rows);
}

SheetQuery FontSheet::Query() const
{
    SheetQuery query;
    query.search = m_search->text().trimmed();
    query.state = StateFilter(m_state->currentData().toInt());
    query.kind = KindFilter(m_kind->currentData().toInt());
    query.script = m_script->currentData().toInt();
    query.language = m_language->currentData().toString().toStdString();
    query.feature = m_feature->currentData().toUInt();
    query.axis = m_axis->currentData().toUInt();
    query.coversText = m_covers->isChecked();
    query.text = m_sampleText->text().toStdU32String();
    query.duplicatesOnly = m_duplicates->isChecked();
    query.order = SheetOrder(m_order->currentData().toInt());
    return query;
}

void FontSheet::ApplyQuerySoon()
{
    if (!m_requery.isActive())
        m_requery.start();
}

// The rows the query shows: those chosen stay chosen where still shown, and
// the line at the top stays there.
void FontSheet::ApplyQuery()
{
    m_requery.stop();
    QItemSelectionModel *selection = m_list->selectionModel();
    std::vector<int> chosen;
    for (const QModelIndex &index : selection->selectedIndexes())
        chosen.push_back(index.data(SheetModel::RowRole).toInt());
    const int current = m_list->currentIndex().isValid() ? m_list->currentIndex().data(SheetModel::RowRole).toInt() : -1;
    const QModelIndex topLine = m_list->indexAt(QPoint(0, 0));
    const int top = topLine.isValid() ? topLine.data(SheetModel::RowRole).toInt() : -1;
    {
        const QSignalBlocker blocker(selection);
        m_model->SetShown(m_rows.Shown(Query()));
        std::vector<int> positions;
        for (const int row : chosen) {
            if (const QModelIndex at = m_model->IndexOf(row); at.isValid())
                positions.push_back(at.row());
        }
        std::ranges::sort(positions);
        QItemSelection kept;
        for (std::size_t i = 0; i < positions.size();) {
            std::size_t end = i + 1;
            while (end < positions.size() && positions[end] == positions[end - 1] + 1)
                ++end;
            kept.select(m_model->index(positions[i]), m_model->index(positions[end - 1]));
            i = end;
        }
        selection->select(kept, QItemSelectionModel::Select);
        if (const QModelIndex at = m_model->IndexOf(current); at.isValid())
            selection->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    }
    if (const QModelIndex at = m_model->IndexOf(top); at.isValid())
        m_list->scrollTo(at, QAbstractItemView::PositionAtTop);
    ShowCount();
    EnableCommands();
    WantRowsInView();
}

// The scripts the faces read so far write, by name; the one chosen stays.
void FontSheet::FillScripts()
{
    const int chosen = m_script->currentData().toInt();
    std::vector<std::pair<QString, int>> scripts;
    for (const int script : m_rows.Scripts())
        scripts.emplace_back(ScriptName(script), script);
    std::ranges::sort(scripts);
    const QSignalBlocker blocker(m_script);
    m_script->clear();
    m_script->addItem(tr("Any script"), -1);
    for (const auto &[name, script] : scripts)
        m_script->addItem(name, script);
    m_script->setCurrentIndex(std::max(0, m_script->findData(chosen)));
}

// The languages the faces support, by name, once they are read; the one
// chosen stays. Until then the filter says that they are being read.
void FontSheet::FillLanguages()
{
    if (!m_languagesRead) {
        const QSignalBlocker blocker(m_language);
        m_language->clear();
        m_language->addItem(tr("Reading languages…"), QString());
        m_language->setEnabled(false);
        return;
    }
    m_language->setEnabled(true);
    const QString chosen = m_language->currentData().toString();
    const QLocale locale;
    std::vector<std::pair<QString, QString>> languages;
    for (const std::string &tag : m_rows.Languages())
        languages.emplace_back(tr("%1 (%2)").arg(LanguageName(tag, locale), QString::fromStdString(tag)), QString::fromStdString(tag));
    std::ranges::sort(languages);
    const QSignalBlocker blocker(m_language);
    m_language->clear();
    m_language->addItem(tr("Any language"), QString());
    for (const auto &[name, tag] : languages)
        m_language->addItem(name, tag);
    m_language->setCurrentIndex(std::max(0, m_language->findData(chosen)));
}

// The layout features the faces read so far offer, by name; the one chosen stays.
void FontSheet::FillFeatures()
{
    std::vector<std::pair<QString, QVariant>> features;
    for (const std::uint32_t tag : m_rows.Features())
        features.emplace_back(FeatureLabel(TagString(tag)), tag);
    FillChoices(*m_feature, tr("Any feature"), std::move(features));
}

// The variation axes of the faces read so far, by name; the one chosen stays.
void FontSheet::FillAxes()
{
    std::vector<std::pair<QString, QVariant>> axes;
    for (const auto &[tag, span] : m_rows.Axes())
        axes.emplace_back(AxisLabel(TagString(tag)), tag);
    FillChoices(*m_axis, tr("Any axis"), std::move(axes));
}

// The popup offers what the faces read so far offer.
void FontSheet::ShowDrawingChoices()
{
    m_drawingChoices->Offer(m_rows.Features(), m_rows.Axes());
    m_drawingChoices->ShowBelow(*m_drawWith);
}

// The rows are drawn again; the button says how many choices are taken, and its tooltip which.
void FontSheet::DrawingChoicesChanged()
{
    const qsizetype chosen = m_drawingChoices->Features().size() + m_drawingChoices->Axes().size();
    m_drawWith->setText(chosen == 0 ? tr("Features and &Axes…") : tr("Features and &Axes (%1)…").arg(chosen));
    const QString summary = m_drawingChoices->Summary();
    m_drawWith->setToolTip(summary.isEmpty() ? tr("Draws the rows with layout features on and at chosen axis values")
                                             : tr("The rows are drawn with:\n%1").arg(summary));
    LookChanged();
}

// The chosen language's own letters become the rows' sample.
void FontSheet::UseLanguageLetters()
{
    const QString letters = LanguageSampleText(m_language->currentData().toString().toStdString(), OwnLineLetters);
    if (!letters.isEmpty())
        m_sampleText->setText(letters);
}

// What the rows are chosen by: a comparison keeps the rows it was given,
// so while it is shown they are disabled.
void FontSheet::EnableFilters(bool enabled)
{
    for (QWidget *filter : std::initializer_list<QWidget *>{m_sourceChoice, m_search, m_order, m_state, m_kind, m_script,
                                                            m_language, m_feature, m_axis, m_covers, m_duplicates})
        filter->setEnabled(enabled);
}

void FontSheet::ShowCount()
{
    if (m_pages->currentWidget() == m_compareTabs) {
        m_count->setText(tr("Comparing %n font(s)", nullptr, m_compareModel->rowCount()));
        return;
    }
    if (m_finding.Pending()) {
        m_count->setText(tr("Finding the fonts…"));
        return;
    }
    const int total = m_rows.Count();
    QString text = tr("%1 of %Ln font(s)", nullptr, total).arg(Number(m_model->rowCount()));
    if (!m_factsRead && m_rows.ReadCount() < total)
        text = tr("%1 — reading %2 of %3…").arg(text, Number(m_rows.ReadCount()), Number(total));
    else if (!m_factsRead)
        text = tr("%1 — finding duplicates…").arg(text);
    m_count->setText(text);
}

void FontSheet::LookChanged()
{
    const int width = m_list->viewport()->width() - 2 * SheetDelegate::Margin;
    const RowLook look{m_sampleText->text(), m_size->value(), std::max(LineWidthStep, (width + LineWidthStep - 1) / LineWidthStep * LineWidthStep),
                       m_drawingChoices->Features(), m_drawingChoices->Axes(),
                       DrawColours{palette().color(QPalette::Text).rgb(), palette().color(QPalette::Base).rgb()}, devicePixelRatioF()};
    m_sizeText->setText(tr("%1 px").arg(look.pixelSize));
    if (look == m_drawings.Look())
        return;
    const bool taller = look.pixelSize != m_drawings.Look().pixelSize;
    m_drawings.SetLook(look);
    m_differences->SetLook(look);
    if (taller) {
        m_list->doItemsLayout();
        m_compareList->doItemsLayout();
    }
    m_list->viewport()->update();
    m_compareList->viewport()->update();
    WantRowsInView();
}

QListView *FontSheet::ShownList() const
{
    return m_pages->currentWidget() == m_compareTabs ? m_compareList : m_list;
}

// The rows in view, then a screen's worth below them and half a screen
// above, to be drawn in that order.
void FontSheet::WantRowsInView()
{
    QListView *list = ShownList();
    const auto *model = static_cast<const SheetModel *>(list->model());
    const int count = model->rowCount();
    std::vector<RowWanted> wanted;
    // A list not shown yet has no rows in view.
    if (count > 0 && list->isVisible()) {
        const QModelIndex top = list->indexAt(QPoint(0, 0));
        const QModelIndex bottom = list->indexAt(QPoint(0, list->viewport()->height() - 1));
        const int first = top.isValid() ? top.row() : 0;
        const int last = bottom.isValid() ? bottom.row() : count - 1;
        const int screen = last - first + 1;
        const auto want = [&](int position) {
            const int row = model->Shown()[std::size_t(position)];
            const SheetRow &shown = m_rows.At(row);
            if (!shown.facts || shown.IsFont())
                wanted.push_back({row, m_rows.PathOf(row), int(m_rows.FaceOf(row)), shown.facts});
        };
        for (int position = first; position <= last; ++position)
            want(position);
        for (int position = last + 1; position < std::min(count, last + 1 + screen); ++position)
            want(position);
        for (int position = first - 1; position >= std::max(0, first - screen / 2); --position)
            want(position);
    }
    m_drawings.Want(wanted);
    if (ViewDrawn())
        emit AllInViewDrawn();
}

// The sheet's rows the shown list has in view; none while it is not shown.
std::vector<int> FontSheet::RowsInView() const
{
    QListView *list = ShownList();
    const auto *model = static_cast<const SheetModel *>(list->model());
    std::vector<int> rows;
    if (!list->isVisible() || model->rowCount() == 0)
        return rows;
    const QModelIndex top = list->indexAt(QPoint(0, 0));
    const QModelIndex bottom = list->indexAt(QPoint(0, list->viewport()->height() - 1));
    const int first = top.isValid() ? top.row() : 0;
    const int last = bottom.isValid() ? bottom.row() : model->rowCount() - 1;
    for (int position = first; position <= last; ++position)
        rows.push_back(model->Shown()[std::size_t(position)]);
    return rows;
}

bool FontSheet::ViewDrawn() const
{
    if (!ShownList()->isVisible())
        return false;
    return std::ranges::all_of(RowsInView(), [this](int row) {
        const SheetRow &shown = m_rows.At(row);
        return m_drawings.Find(row) || (shown.facts && !shown.IsFont());
    });
}

void FontSheet::RowDrawn(int row)
{
    for (QListView *list : {m_list, m_compareList}) {
        const QModelIndex at = static_cast<const SheetModel *>(list->model())->IndexOf(row);
        if (at.isValid())
            list->update(at);
    }
    if (ViewDrawn())
        emit AllInViewDrawn();
}

int FontSheet::CurrentRow() const
{
    const QModelIndex current = ShownList()->currentIndex();
    return current.isValid() ? current.data(SheetModel::RowRole).toInt() : -1;
}

void FontSheet::EnableCommands()
{
    const bool comparing = m_pages->currentWidget() == m_compareTabs;
    m_compare->setEnabled(!comparing && m_list->selectionModel()->selectedIndexes().size() >= 2);
    m_languageLetters->setEnabled(!m_language->currentData().toString().isEmpty());
    const int row = CurrentRow();
    const bool current = row >= 0;
    m_info->setEnabled(current);
    m_install->setEnabled(current);
    for (QAction *command : m_rowCommands)
        command->setEnabled(current);
    m_group->setEnabled(current);
    m_exportSpecimen->setEnabled(ShownList()->selectionModel()->hasSelection());
    m_printSpecimen->setEnabled(m_exportSpecimen->isEnabled());
    ShowInstallCommand(row);
}

// The install command acts on the current row as the main window's button
// does, so it says which it will do once the row's state is known.
void FontSheet::ShowInstallCommand(int row)
{
    const RowInstalled installed = row >= 0 ? m_rows.At(row).installed : RowInstalled::Unknown;
    m_install->setText(installed == RowInstalled::Yes ? tr("&Uninstall")
                       : installed == RowInstalled::No ? tr("&Install")
                                                       : tr("&Install or Uninstall"));
}

void FontSheet::Choose(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int row = index.data(SheetModel::RowRole).toInt();
    emit ShowFaceAsked(m_rows.PathOf(row), m_rows.FaceOf(row));
}

void FontSheet::Ask(SheetCommand command)
{
    const int current = CurrentRow();
    if (current < 0)
        return;
    emit CommandAsked(command, m_rows.PathOf(current), m_rows.FaceOf(current));
}

// The rows chosen, in the order shown, one above the other.
void FontSheet::Compare()
{
    std::vector<int> positions;
    for (const QModelIndex &index : m_list->selectionModel()->selectedIndexes())
        positions.push_back(index.row());
    std::ranges::sort(positions);
    std::vector<int> rows;
    for (const int position : positions)
        rows.push_back(m_model->Shown()[std::size_t(position)]);
    ShowDifferences(rows);
    m_compareModel->SetShown(std::move(rows));
    m_pages->setCurrentWidget(m_compareTabs);
    m_back->show();
    m_compare->hide();
    EnableFilters(false);
    ShowCount();
    m_compareList->setFocus();
    if (m_compareModel->rowCount() > 0)
        m_compareList->setCurrentIndex(m_compareModel->index(0));
    EnableCommands();
    WantRowsInView();
}

// The rows chosen in the list shown, in its order.
std::vector<SpecimenFace> FontSheet::ChosenFaces() const
{
    const auto *model = static_cast<const SheetModel *>(ShownList()->model());
    std::vector<int> positions;
    for (const QModelIndex &index : ShownList()->selectionModel()->selectedIndexes())
        positions.push_back(index.row());
    std::ranges::sort(positions);
    std::vector<SpecimenFace> faces;
    for (const int position : positions) {
        const int row = model->Shown()[std::size_t(position)];
        faces.push_back({m_rows.PathOf(row), int(m_rows.FaceOf(row)), nullptr, nullptr});
    }
    return faces;
}

// The chosen rows at a few sizes of the sheet's sample, each face at its
// default, as the rows draw it.
void FontSheet::ExportSpecimen()
{
    std::vector<SpecimenFace> faces = ChosenFaces();
    if (!faces.empty())
        m_specimen->Ask(std::move(faces), {m_sampleText->text(), SheetSpecimenSizes, {}, {}});
}

void FontSheet::PrintSpecimen()
{
    std::vector<SpecimenFace> faces = ChosenFaces();
    if (!faces.empty())
        m_specimen->AskPrint(std::move(faces), {m_sampleText->text(), SheetSpecimenSizes, {}, {}});
}

void FontSheet::ShowDifferences(const std::vector<int> &rows)
{
    m_compareTabs->setCurrentWidget(m_compareList);
    m_compareTabs->setTabVisible(m_compareTabs->indexOf(m_differences), rows.size() == 2);
    if (rows.size() != 2) {
        m_differences->Clear();
        return;
    }
    const auto side = [this](int row) {
        const SheetRow &shown = m_rows.At(row);
        const QString name = shown.facts && !shown.facts->fullName.isEmpty()
                                 ? tr("%1 (%2)").arg(shown.facts->fullName, m_rows.FileText(row)) : m_rows.FileText(row);
        return DifferencePage::Side{m_rows.PathOf(row), int(m_rows.FaceOf(row)), name};
    };
    m_differences->Compare(side(rows[0]), side(rows[1]), m_drawings.Look());
}

void FontSheet::BackToAll()
{
    m_differences->Clear();
    m_pages->setCurrentWidget(m_list);
    m_back->hide();
    m_compare->show();
    EnableFilters(true);
    ShowCount();
    EnableCommands();
    WantRowsInView();
}

// Enter on a row chooses it, as a double-click does. A list of another
// size draws lines of another width, and shows other rows.
// The rows are drawn in the palette's colours: a new palette draws them again.
void FontSheet::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        LookChanged();
}

bool FontSheet::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_list->viewport() || watched == m_compareList->viewport()) && event->type() == QEvent::Resize) {
        LookChanged();
        WantRowsInView();
    }
    if ((watched == m_list || watched == m_compareList) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Choose(static_cast<QListView *>(watched)->currentIndex());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace typeglass
