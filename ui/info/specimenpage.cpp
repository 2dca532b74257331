/*
 * Draws one face's sample text at a list of pixel sizes, one line below another, beside the
 * controls that change the drawing. A change of text, wrapping, feature, axis or palette empties
 * the cache of drawn lines before Redraw, while a change of sizes keeps it, so that only sizes not
 * yet drawn cost work. Redraw copies what the controls say into a job for m_drawing; the result is
 * merged into m_drawn, and ShowLines hands the lines to the waterfall in the order of m_sizes.
 * Show has to supply a face before anything is drawn, and ShowNothing takes it away again.
 */
#include "ui/info/specimenpage.h"

#include "drawing/facereasons.h"

#include "ui/common/featurenames.h"
#include "ui/common/emojifont.h"
#include "ui/common/remembered.h"
#include "ui/common/specimenexport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <set>

namespace typeglass {

namespace {

// Also what a sizes field without one usable number falls back to, and the text FitSidePanel makes
// that field wide enough for.
const std::vector<int> DefaultSizes = {12, 16, 20, 24, 32, 40, 48, 64, 80};
// Both bounds are allowed: SizesOf keeps 4 and 400 and drops 3 and 401. They count logical pixels,
// before the screen's scale is applied.
constexpr int SmallestSize = 4;
constexpr int LargestSize = 400;
constexpr int MostSizes = 24;
// Slider steps across an axis's range.
constexpr int AxisSteps = 1000;
constexpr int LetterSampleLength = 32;
// The gap above the first line and below each one. sizeHint, LineRect and paintEvent each add it
// up for themselves, so the three sums have to stay alike.
constexpr int LineGap = 6;
// The tag and the bare name are stored apart from the item's text: the delegate shortens the name
// alone, and the tag is the key SetFeature and FeatureSettings go by.
constexpr int TagRole = Qt::UserRole;
constexpr int NameRole = Qt::UserRole + 1;
// Characters of a long text the text box shows before it scrolls.
constexpr int TextBoxCharacters = 16;

// Keys of the stored choices; under a changed key an earlier choice would no longer be found.
constexpr const char *RememberedSizes = "specimen/sizes";
constexpr const char *RememberedWrap = "specimen/wrap";

// At most six significant digits, in the user's locale: 62.5 reads "62.5" or "62,5".
QString Number(double value)
{
    return QLocale().toString(value, 'g', 6);
}

// The slider step nearest `value` of `axis`, and the value of a step.
int StepOf(const VariationAxis &axis, double value)
{
    // Divides by the axis's range, so the maximum must be above the minimum; FillAxes makes no
    // control for other axes. On an axis from 100 to 900, 400 gives 300 / 800 * 1000 = step 375.
    return int(std::lround((value - axis.minimum) / (axis.maximum - axis.minimum) * AxisSteps));
}

// Values come back on the grid of steps, not exactly: on an axis from 100 to 900 a step is 0.8, so
// 401 goes to step 376 and returns as 400.8.
double ValueAt(const VariationAxis &axis, int step)
{
    return axis.minimum + (axis.maximum - axis.minimum) * step / AxisSteps;
}

// The sizes a text gives, each once, in the order given, those out of range
// left out; at most MostSizes.
std::vector<int> SizesOf(const QString &text)
{
    std::vector<int> sizes;
    // Spaces, commas and semicolons part the words in any mixture: "12, 16;16 500" gives 12 and
    // 16, the repeat and the size out of range being dropped.
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        // The whole word has to be an integer: "12px" and "12.5" are passed over rather than read
        // as 12.
        const int size = word.toInt(&ok);
        if (ok && size >= SmallestSize && size <= LargestSize && std::find(sizes.begin(), sizes.end(), size) == sizes.end())
            sizes.push_back(size);
        // Counts the sizes accepted, not the words read, so rejected words use up none of the
        // room.
        if (sizes.size() == std::size_t(MostSizes))
            break;
    }
    return sizes;
}

// Plain digits with no grouping and one space between, so that SizesOf reads the same list back
// from the field or from the remembered value.
QString TextOf(const std::vector<int> &sizes)
{
    QStringList words;
    for (const int size : sizes)
        words << QString::number(size);
    return words.join(QLatin1Char(' '));
}

// The width a line edit takes to show `text` whole, reckoned as the edit
// reckons its own size.
int LineEditWidthFor(const QLineEdit &edit, const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    // An edit without a frame must report a width of 0, or the style would add room for a border
    // that is not drawn.
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QMargins margins = edit.textMargins() + edit.contentsMargins();
    // The edit keeps two pixels either side of its text, and one for the cursor.
    const int width = edit.fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 2 * 2 + 1;
    // The style adds its own frame and padding to the contents, so the same text can need a
    // different width under another style.
    return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, edit.fontMetrics().height()), &edit).width();
}

// A feature's line with its name cut to the room there is, never its tag.
class FeatureDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call comes first: it fills in the check box and the full text, and the style needs
    // the check box to work out where the text goes.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QStyle *style = option->widget ? option->widget->style() : QApplication::style();
        // The style keeps a margin either side of the text it draws.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
        // The margin comes off both sides: a text rectangle of 200 with a margin of 3 leaves 194
        // for the label.
        const int room = style->subElementRect(QStyle::SE_ItemViewItemText, option, option->widget).width() - 2 * margin;
        // Asked for its size before it has a place, the line is whole.
        if (room > 0)
            option->text = ElidedFeatureLabel(option->fontMetrics, index.data(NameRole).toString(), index.data(TagRole).toString(), room);
    }
};

} // namespace

// Offers a sample from the face's own characters when the given text suits it badly; an empty
// result tells FillTexts to add no such entry.
QString OwnScriptSample(const FaceInformation &facts, const QString &sampleText)
{
    // Compared as whole code points: in UTF-16 a character beyond the basic plane would count as
    // two.
    const std::u32string text = sampleText.toStdU32String();
    const std::set<char32_t> distinct(text.begin(), text.end());
    const std::u32string missing = MissingCharacters(MappedCharacters(facts.info), text);
    // The given text is good enough while no more than half of its distinct characters are
    // missing: of 20, 10 missing ends here and 11 goes on.
    if (2 * missing.size() <= distinct.size())
        return {};
    // FillTexts words its tooltip by the same test on the scripts, so the two have to change
    // together.
    if (facts.scripts.empty())
        return CharactersOfLargestBlock(MappedCharacters(facts.info), LetterSampleLength);
    return LettersOf(MappedCharacters(facts.info), facts.scripts.front().script, LetterSampleLength);
}

WaterfallView::WaterfallView(QWidget *parent) : QWidget(parent)
{
    setObjectName("waterfall");
    // The background is filled before paintEvent runs, which therefore draws only the lines and
    // their labels.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

// The lines are stored before the size is adjusted, because sizeHint measures them. The scroll
// area does not resize this widget, so without adjustSize its scroll range would stay that of the
// old lines. The final update repaints even when the new lines take the same size.
void WaterfallView::SetLines(std::vector<Line> lines, bool rightToLeft)
{
    m_lines = std::move(lines);
    m_rightToLeft = rightToLeft;
    updateGeometry();
    adjustSize();
    update();
}

// Room for three digits, enough for LargestSize, and 12 pixels more, 8 of which paintEvent leaves
// empty after the label. SpecimenPage::LineWidth takes this column off the view's width, so the
// drawn lines fit beside it.
int WaterfallView::LabelWidth() const
{
    return fontMetrics().horizontalAdvance(QStringLiteral("000 px")) + 12;
}

// Never lower than a line of the widget's own font, so that the size label fits beside a tiny
// sample. A null image has no height and gets just that, which is the room its error text needs.
int WaterfallView::LineHeight(const Line &line) const
{
    return std::max(fontMetrics().height(), int(std::ceil(line.image.deviceIndependentSize().height())));
}

QSize WaterfallView::sizeHint() const
{
    int height = LineGap;
    int width = 0;
    for (const Line &line : m_lines) {
        height += LineHeight(line) + LineGap;
        width = std::max(width, line.image.isNull() ? fontMetrics().horizontalAdvance(line.error)
                                                    : int(std::ceil(line.image.deviceIndependentSize().width())));
    }
    return QSize(LabelWidth() + width, height);
}

// Adds up the heights of the lines above, as paintEvent does; an index past the end gives an empty
// rectangle.
QRect WaterfallView::LineRect(std::size_t index) const
{
    int y = LineGap;
    for (std::size_t i = 0; i < index && i < m_lines.size(); ++i)
        y += LineHeight(m_lines[i]) + LineGap;
    if (index >= m_lines.size())
        return {};
    const Line &line = m_lines[index];
    const QSize size = line.image.isNull() ? QSize(fontMetrics().horizontalAdvance(line.error), fontMetrics().height())
                                           : line.image.deviceIndependentSize().toSize();
    // A right-to-left line ends at the widget's right edge, but the maximum below keeps its start
    // out of the label column when the widget is narrow.
    const int x = m_rightToLeft ? width() - size.width() : LabelWidth();
    return QRect(QPoint(std::max(x, LabelWidth()), y), size);
}

void WaterfallView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    // The sizes stay at the left edge of what is in view.
    const int left = visibleRegion().boundingRect().left();
    int y = LineGap;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        const int height = LineHeight(line);
        // The lines run downwards, so once one starts below the area to repaint, the rest do too.
        if (y > dirty.bottom())
            break;
        if (y + height >= dirty.top()) {
            const QRect at = LineRect(i);
            painter.setPen(palette().color(QPalette::PlaceholderText));
            if (line.image.isNull())
                painter.drawText(at, Qt::AlignLeft | Qt::AlignTop, line.error);
            else
                painter.drawImage(at.topLeft(), line.image);
            // Painted after the line, not before: when the view is scrolled along, the sample runs
            // under the label column, and this fill covers it so that the size stays readable.
            painter.fillRect(QRect(left, y, LabelWidth(), height), palette().base());
            // The label is aligned to the top and held to two text lines' height, so it stays at
            // the head of a tall sample.
            painter.drawText(QRect(left, y, LabelWidth() - 8, std::min(height, fontMetrics().height() * 2)),
                             Qt::AlignRight | Qt::AlignTop, tr("%1 px").arg(line.pixelSize));
        }
        y += height + LineGap;
    }
}

// Builds the controls, connects them, and only then restores what was remembered. No face is known
// yet, so nothing is drawn until Show.
SpecimenPage::SpecimenPage(QWidget *parent, WorkerPool &pool) : QWidget(parent), m_sizes(DefaultSizes), m_drawing(nullptr, pool)
{
    setObjectName("specimen");
    m_text = new QComboBox(this);
    m_text->setObjectName("specimenText");
    m_text->setEditable(true);
    // A typed text is drawn but does not join the list when Enter is pressed.
    m_text->setInsertPolicy(QComboBox::NoInsert);
    // A face's own line may be emoji, which the window's font may lack.
    m_text->setFont(WithEmojiFamily(m_text->font()));
    // A long sample would widen the side panel to its length.
    m_text->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_text->setMinimumContentsLength(TextBoxCharacters);
    m_sizesEdit = new QLineEdit(this);
    m_sizesEdit->setObjectName("specimenSizes");
    m_sizesEdit->setToolTip(tr("The sizes to show, in pixels per em, separated by spaces"));
    m_wrap = new QCheckBox(tr("&Wrap long lines"), this);
    m_wrap->setObjectName("specimenWrap");
    m_wrap->setToolTip(tr("Break a text wider than the view into lines; otherwise it is one line to scroll along"));
    m_features = new QListWidget(this);
    m_features->setObjectName("featureList");
    m_features->setUniformItemSizes(true);
    // Nothing needs scrolling sideways: FeatureDelegate cuts the names to the width there is.
    m_features->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view does not take ownership of a delegate, so the list is made its parent.
    m_features->setItemDelegate(new FeatureDelegate(m_features));
    m_instances = new QComboBox(this);
    m_instances->setObjectName("namedInstances");
    m_axesBox = new QWidget(this);
    m_axesForm = new QFormLayout(m_axesBox);
    m_axesForm->setContentsMargins(0, 0, 0, 0);
    m_error = new QLabel(this);
    m_error->setObjectName("specimenError");
    m_error->setWordWrap(true);
    m_error->hide();
    m_unlisted = new QLabel(this);
    m_unlisted->setObjectName("specimenUnlisted");
    m_unlisted->setWordWrap(true);
    m_unlisted->hide();
    // Made without a parent, since the scroll area takes ownership of it in setWidget.
    m_waterfall = new WaterfallView;
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_waterfall);
    // The waterfall keeps the size SetLines gives it, and so can be larger than the view and
    // scroll both ways.
    m_scroll->setWidgetResizable(false);
    m_scroll->setBackgroundRole(QPalette::Base);
    m_exportPdf = new QPushButton(tr("&Export PDF…"), this);
    m_exportPdf->setObjectName("specimenExport");
    m_exportPdf->setToolTip(tr("Saves these lines, in the face itself, as a PDF specimen"));
    m_exportPdf->setEnabled(false);
    m_print = new QPushButton(tr("&Print…"), this);
    m_print->setObjectName("specimenPrint");
    m_print->setToolTip(tr("Prints these lines, in the face itself (%1)").arg(QKeySequence(QKeySequence::Print).toString(QKeySequence::NativeText)));
    // Only while the page is in view: a hidden button's keys do nothing.
    m_print->setShortcut(QKeySequence::Print);
    m_print->setEnabled(false);
    m_export = new SpecimenExport(*this);

    m_controls = new QWidget(this);
    auto *controls = m_controls;
    auto *form = new QFormLayout(controls);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(tr("&Text:"), m_text);
    form->addRow(tr("Si&zes:"), m_sizesEdit);
    form->addRow(m_wrap);
    form->addRow(tr("Style:"), m_instances);
    form->addRow(m_axesBox);
    auto *featureLabel = new QLabel(tr("&Layout features:"), controls);
    featureLabel->setBuddy(m_features);
    form->addRow(featureLabel);
    form->addRow(m_features);
    form->addRow(m_unlisted);
    m_controlsScroll = new QScrollArea(this);
    auto *controlsScroll = m_controlsScroll;
    controlsScroll->setObjectName("specimenControls");
    controlsScroll->setWidget(controls);
    controlsScroll->setWidgetResizable(true);
    controlsScroll->setFrameShape(QFrame::NoFrame);
    controlsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_error);
    rightLayout->addWidget(m_scroll, 1);
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(m_print);
    commands->addWidget(m_exportPdf);
    rightLayout->addLayout(commands);
    m_split = new QSplitter(this);
    auto *split = m_split;
    split->addWidget(controlsScroll);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    // Neither side can be folded away by dragging, so the minimum width FitSidePanel sets holds.
    split->setCollapsible(0, false);
    split->setCollapsible(1, false);
    split->setSizes({240, 520});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split);

    connect(split, &QSplitter::splitterMoved, this, &SpecimenPage::Redraw);
    m_scroll->viewport()->installEventFilter(this);
    connect(m_text, &QComboBox::currentTextChanged, this, &SpecimenPage::SettingsChanged);
    // Read when editing ends, not at each key: a half-typed 40 would otherwise be taken as size 4.
    connect(m_sizesEdit, &QLineEdit::editingFinished, this, &SpecimenPage::SizesEdited);
    connect(m_wrap, &QCheckBox::toggled, this, [this](bool wrap) {
        Remember({{RememberedWrap, wrap}});
        SettingsChanged();
    });
    connect(m_features, &QListWidget::itemChanged, this, &SpecimenPage::FeatureToggled);
    // Emitted for a person's choice alone, so FillAxes can refill the box without setting off
    // InstanceChosen.
    connect(m_instances, &QComboBox::activated, this, &SpecimenPage::InstanceChosen);
    connect(m_exportPdf, &QPushButton::clicked, this, &SpecimenPage::ExportPdf);
    connect(m_print, &QPushButton::clicked, this, &SpecimenPage::Print);
    // The text goes to ShowNotes without entering m_notes, so the next ShowLines replaces it.
    connect(&m_drawing, &LatestWork::Slow, this, [this] { ShowNotes({tr("Drawing…")}); });
    connect(&m_drawing, &LatestWork::GivenUp, this, [this] {
        QString reason = reasons::NeverFinished();
        reason[0] = reason[0].toUpper();
        ShowNotes({tr("%1.").arg(reason)});
    });
    // The sizes and the wrapping chosen last, in any information window.
    const RememberedValues remembered = Remembered();
    // The stored text passes the same checks as a typed one, so a value out of range or unreadable
    // is dropped, and the default sizes stand in if none is left.
    const std::vector<int> sizes = SizesOf(remembered.Value(RememberedSizes).toString());
    {
        // The handler connected above would write the value just read straight back.
        const QSignalBlocker blocker(m_wrap);
        // Only what this program writes: any other text is not a yes.
        m_wrap->setChecked(remembered.Value(RememberedWrap).toString() == QLatin1String("true"));
    }
    m_sizes = sizes.empty() ? DefaultSizes : sizes;
    m_sizesEdit->setText(TextOf(m_sizes));
    FitSidePanel();
}

// The side panel is never narrower than its controls need in the user's
// language, the sizes field showing the sizes shown at first whole; it
// opens at that width, or wider.
void SpecimenPage::FitSidePanel()
{
    // Measured on the default sizes, not the current ones, so that a long typed list does not
    // widen the panel.
    m_sizesEdit->setMinimumWidth(LineEditWidthFor(*m_sizesEdit, TextOf(DefaultSizes)));
    // The panel has no horizontal scroll bar, so anything wider than it would be cut off; the
    // vertical bar and the frame take their share as well.
    const int needed = m_controls->minimumSizeHint().width() + m_controlsScroll->verticalScrollBar()->sizeHint().width()
                     + 2 * m_controlsScroll->frameWidth();
    m_controlsScroll->setMinimumWidth(needed);
    // With 240 and 520 and a need of 300, the lines would be left 460, less than twice the panel,
    // so the weights become 300 and 600.
    const QList<int> sizes = m_split->sizes();
    // Sizes share out the splitter's width by their weights: the lines keep
    // at least twice the panel's.
    if (sizes.size() == 2 && sizes[0] < needed)
        m_split->setSizes({needed, std::max(sizes[0] + sizes[1] - needed, 2 * needed)});
}

// Expects facts that are not null, though their face may be: the controls are filled all the same,
// and ShowNotes gives the reason there is no drawing.
void SpecimenPage::Show(std::shared_ptr<const FaceInformation> facts, const QString &sampleText)
{
    // Dropped before the facts change, so that lines of the former face cannot arrive under the
    // new one.
    m_drawing.Drop();
    m_facts = std::move(facts);
    // The cache is keyed by size alone, so lines of the former face would pass for this one's.
    m_drawn.clear();
    m_toTheStart = true;
    m_waterfall->SetLines({}, false);
    m_notes.clear();
    ShowNotes({});
    FillTexts(sampleText);
    FillFeatures();
    FillAxes();
    QStringList unlisted;
    if (m_facts->features.Unlisted() > 0)
        unlisted << tr("The font has %n more layout feature(s), not listed.", nullptr, int(m_facts->features.Unlisted()));
    if (m_facts->axes.Unlisted() > 0)
        unlisted << tr("The font has %n more variation axis(es), not listed.", nullptr, int(m_facts->axes.Unlisted()));
    if (m_facts->instances.Unlisted() > 0)
        unlisted << tr("The font has %n more named style(s), not listed.", nullptr, int(m_facts->instances.Unlisted()));
    m_unlisted->setText(unlisted.join(QLatin1Char('\n')));
    m_unlisted->setVisible(!unlisted.isEmpty());
    m_exportPdf->setEnabled(m_facts->face != nullptr);
    m_print->setEnabled(m_facts->face != nullptr);
    // Comes last, because it reads the controls just filled; the filling itself sets off no
    // drawing.
    Redraw();
}

// Once the facts are gone, Redraw and ShowNotes return at their first test, which is why the
// reason is written to m_error directly.
void SpecimenPage::ShowNothing(const QString &reason)
{
    m_exportPdf->setEnabled(false);
    m_print->setEnabled(false);
    m_drawing.Drop();
    m_facts.reset();
    m_drawn.clear();
    m_waterfall->SetLines({}, false);
    m_features->clear();
    m_features->hide();
    m_unlisted->hide();
    // Removing a row deletes its slider and label, which m_axes points to, so the two are emptied
    // together.
    while (m_axesForm->rowCount() > 0)
        m_axesForm->removeRow(0);
    m_axes.clear();
    m_axesBox->hide();
    m_instances->clear();
    // InstanceChosen reads m_facts without testing it, so the box has to stay disabled while there
    // are none.
    m_instances->setEnabled(false);
    {
        const QSignalBlocker blocker(m_text);
        m_text->clear();
    }
    m_error->setText(reason);
    m_error->setVisible(!reason.isEmpty());
}

void SpecimenPage::ExportPdf()
{
    if (!m_facts || !m_facts->face)
        return;
    // The same content the page shows goes to the export, for a list of one face: this one.
    m_export->Ask({{m_facts->path, m_facts->faceIndex, m_facts->file, m_facts->face}}, ShownContent());
}

void SpecimenPage::Print()
{
    if (!m_facts || !m_facts->face)
        return;
    m_export->AskPrint({{m_facts->path, m_facts->faceIndex, m_facts->file, m_facts->face}}, ShownContent());
}

// Why the face cannot be drawn, then what the limits leave out of it.
void SpecimenPage::ShowNotes(const QStringList &notes)
{
    // The face's own message comes first, then the notes given, one to a line; with nothing to say
    // the label is hidden and takes no room.
    if (!m_facts)
        return;
    QStringList shown;
    if (!m_facts->face)
        shown << m_facts->faceError;
    else
        shown << m_facts->face->LeftOut();
    shown << notes;
    m_error->setText(shown.join(QLatin1Char('\n')));
    m_error->setVisible(!shown.isEmpty());
}

void SpecimenPage::FillTexts(const QString &sampleText)
{
    // Filling the box changes its current text several times; blocked, these changes leave the one
    // Redraw at the end of Show.
    const QSignalBlocker blocker(m_text);
    m_text->clear();
    m_text->addItem(sampleText);
    const QString own = OwnScriptSample(*m_facts, sampleText);
    if (!own.isEmpty()) {
        m_text->addItem(own);
        // The list was emptied above, so the face's own sample is at index 1, after the given
        // text.
        m_text->setItemData(1, m_facts->scripts.empty() ? tr("Characters of the block the font has most of")
                                                        : tr("Letters of the script the font has most of: %1").arg(m_facts->scripts.front().name),
                            Qt::ToolTipRole);
        m_text->setCurrentIndex(1);
    }
    // The text the font suggests for itself, on one line.
    const QString suggested = BestName(m_facts->info, NameID::SampleText).simplified();
    // Added only if no entry has this very text yet, the sample from the face's own script
    // included.
    if (!suggested.isEmpty() && suggested != sampleText && m_text->findText(suggested) < 0) {
        m_text->addItem(suggested);
        m_text->setItemData(m_text->count() - 1, tr("The sample text the font suggests"), Qt::ToolTipRole);
    }
    // The alphabet and figures, where the font has them all.
    for (const QString &line : {QStringLiteral("abcdefghijklmnopqrstuvwxyz"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                                QStringLiteral("0123456789.:,;(*!?')")}) {
        if (line != sampleText && MissingCharacters(MappedCharacters(m_facts->info), line.toStdU32String()).empty())
            m_text->addItem(line);
    }
}

void SpecimenPage::FillFeatures()
{
    // Setting a check mark counts as a change of the item, and each would otherwise run
    // SettingsChanged.
    const QSignalBlocker blocker(m_features);
    m_features->clear();
    for (const LayoutFeature &feature : m_facts->features.items) {
        const QString name = FeatureName(feature.tag, feature.fontsName);
        auto *item = new QListWidgetItem(tr("%1 (%2)").arg(name, feature.tag), m_features);
        item->setToolTip(item->text());
        item->setData(TagRole, feature.tag);
        item->setData(NameRole, name);
        // Rows can be ticked but not selected, as a selection would mean nothing here.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // The starting state is the feature's default, the state FeatureSettings later compares
        // with.
        item->setCheckState(IsOnByDefault(feature.tag) ? Qt::Checked : Qt::Unchecked);
    }
    m_features->setVisible(!m_facts->features.items.isEmpty());
}

void SpecimenPage::FillAxes()
{
    while (m_axesForm->rowCount() > 0)
        m_axesForm->removeRow(0);
    m_axes.clear();
    for (const VariationAxis &axis : m_facts->axes.items) {
        // Written as a negation so that a bound that is not a number is left out too; an empty
        // range would make StepOf divide by zero.
        if (axis.hidden || !(axis.maximum > axis.minimum))
            continue;
        auto *slider = new QSlider(Qt::Horizontal, m_axesBox);
        slider->setObjectName(QStringLiteral("axis-") + axis.tag);
        slider->setRange(0, AxisSteps);
        slider->setValue(StepOf(axis, axis.defaultValue));
        slider->setToolTip(tr("%1 to %2, default %3").arg(Number(axis.minimum), Number(axis.maximum), Number(axis.defaultValue)));
        auto *value = new QLabel(Number(axis.defaultValue), m_axesBox);
        // Room for a typical value is kept from the start, so that the slider does not change
        // length as digits come and go.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("00000.0")));
        auto *row = new QHBoxLayout;
        row->addWidget(slider, 1);
        row->addWidget(value);
        m_axesForm->addRow(tr("%1 (%2):").arg(AxisName(axis), axis.tag), row);
        // Holds the shown axes only, in the order of the facts; InstanceChosen relies on that
        // order to pair the two lists.
        m_axes.push_back({axis, slider, value});
        // Connected after the slider has its value, so that setting the default does not run
        // AxisMoved.
        connect(slider, &QSlider::valueChanged, this, &SpecimenPage::AxisMoved);
    }
    m_axesBox->setVisible(!m_axes.empty());
    m_instances->clear();
    // The default takes index 0, so the named style at position i of the facts is at index i + 1.
    m_instances->addItem(tr("Default"));
    for (const NamedInstance &instance : m_facts->instances.items)
        m_instances->addItem(instance.name.isEmpty() ? tr("(unnamed)") : instance.name);
    m_instances->setEnabled(!m_facts->instances.items.isEmpty());
    // The axis rows may need more width than the controls did before.
    FitSidePanel();
}

// Takes the sizes as they are: the range and the number are checked by SizesOf, not here. The
// drawn lines are kept, so adding 96 to the list draws that one line alone.
void SpecimenPage::SetSizes(const std::vector<int> &sizes)
{
    m_sizes = sizes;
    m_sizesEdit->setText(TextOf(m_sizes));
    Remember({{RememberedSizes, TextOf(m_sizes)}});
    Redraw();
}

void SpecimenPage::SizesEdited()
{
    // The field is then rewritten with what was understood: "16 9999 abc 16" becomes "16".
    const std::vector<int> sizes = SizesOf(m_sizesEdit->text());
    SetSizes(sizes.empty() ? DefaultSizes : sizes);
}

// Works through the check mark, whose change reaches FeatureToggled, so no redraw is asked for
// here. A tag not in the list changes nothing.
void SpecimenPage::SetFeature(const QString &tag, bool on)
{
    for (int row = 0; row < m_features->count(); ++row) {
        QListWidgetItem *item = m_features->item(row);
        if (item->data(TagRole).toString() == tag)
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

void SpecimenPage::FeatureToggled(QListWidgetItem *)
{
    // Which item changed does not matter, since FeatureSettings reads the whole list again.
    SettingsChanged();
}

void SpecimenPage::InstanceChosen(int index)
{
    const bool isDefault = index <= 0 || index > m_facts->instances.items.size();
    // Walks all axes of the font and the shown ones side by side, as a style's coordinates are
    // counted over all of them. With a hidden axis second of three, m_axes has two entries: i = 1
    // is skipped, and i = 2 pairs with the second control and takes coordinate 2.
    for (std::size_t i = 0, axis = 0; i < std::size_t(m_facts->axes.items.size()); ++i) {
        const VariationAxis &info = m_facts->axes.items[qsizetype(i)];
        if (axis >= m_axes.size() || m_axes[axis].axis.tag != info.tag)
            continue;
        const QList<double> &coordinates = isDefault ? QList<double>() : m_facts->instances.items[index - 1].coordinates;
        // A style with fewer coordinates than the font has axes leaves the remaining ones at their
        // default.
        const double value = qsizetype(i) < coordinates.size() ? coordinates[qsizetype(i)] : info.defaultValue;
        // Unblocked, each slider would run AxisMoved, which redraws and replaces the exact value
        // in the label by the one rounded to a step.
        const QSignalBlocker blocker(m_axes[axis].slider);
        m_axes[axis].slider->setValue(StepOf(info, value));
        m_axes[axis].value->setText(Number(value));
        ++axis;
    }
    SettingsChanged();
}

void SpecimenPage::AxisMoved()
{
    // The signal does not say which slider moved, so every label is written again from its
    // slider's step.
    for (const AxisControl &control : m_axes) {
        control.value->setText(Number(ValueAt(control.axis, control.slider->value())));
    }
    SettingsChanged();
}

// For any change but that of the sizes: m_drawn knows its lines by size alone and cannot tell that
// they no longer match the controls. The notes belong to those lines and go with them.
void SpecimenPage::SettingsChanged()
{
    m_drawn.clear();
    m_notes.clear();
    m_toTheStart = true;
    Redraw();
}

QList<FeatureSetting> SpecimenPage::FeatureSettings() const
{
    QList<FeatureSetting> settings;
    for (int row = 0; row < m_features->count(); ++row) {
        const QListWidgetItem *item = m_features->item(row);
        const QString tag = item->data(TagRole).toString();
        const bool on = item->checkState() == Qt::Checked;
        // Only departures from the default are listed: a feature on by default gives {tag, 0} when
        // unticked and nothing when ticked.
        if (on != IsOnByDefault(tag))
            settings.append({tag, on ? 1u : 0u});
    }
    return settings;
}

// Gives every shown axis, moved or not, unlike ShownContent, which leaves out those at their
// default.
QList<AxisSetting> SpecimenPage::AxisSettings() const
{
    QList<AxisSetting> settings;
    for (const AxisControl &control : m_axes)
        settings.append({control.axis.tag, ValueAt(control.axis, control.slider->value())});
    return settings;
}

// What a specimen of the page shows: its text and sizes, the features
// switched from their default and the axes moved from theirs, so that a
// face at its default is embedded as a font.
SpecimenContent SpecimenPage::ShownContent() const
{
    QList<AxisSetting> moved;
    for (const AxisControl &control : m_axes)
        if (control.slider->value() != StepOf(control.axis, control.axis.defaultValue))
            moved.append({control.axis.tag, ValueAt(control.axis, control.slider->value())});
    return {m_text->currentText(), m_sizes, FeatureSettings(), moved};
}

int SpecimenPage::LineWidth() const
{
    // At least 1, so that a view narrower than the label column does not ask for a line of no or
    // negative width.
    return std::max(1, m_scroll->viewport()->width() - m_waterfall->LabelWidth());
}

// The sizes not drawn yet for what the controls say are drawn on a worker,
// in one go within one budget; the lines kept are shown with them.
void SpecimenPage::Redraw()
{
    if (!m_facts || !m_facts->face)
        return;
    const int width = LineWidth();
    // Lines are drawn for one width, so a new width makes all kept ones stale.
    if (width != m_drawnWidth) {
        m_drawn.clear();
        m_drawnWidth = width;
        m_toTheStart = true;
    }
    std::vector<int> wanted;
    for (const int size : m_sizes) {
        if (!m_drawn.contains(size))
            wanted.push_back(size);
    }
    if (wanted.empty()) {
        // A job still running was started for sizes that are no longer missing or no longer
        // wanted.
        m_drawing.Drop();
        ShowLines();
        return;
    }
    struct Drawn {
        std::map<int, WaterfallView::Line> lines;
        QStringList notes;
    };
    // Drawn in device pixels, so that a scaled screen shows the face's own
    // rasterisation rather than an enlarged one.
    const qreal scale = devicePixelRatioF();
    // The page's palette: a new one reaches the page before its children.
    const QPalette &colours = palette();
    // Rounded up to whole device pixels: a width of 701 at a scale of 1.5 gives 1052.
    const LineSetting setting{int(std::ceil(width * scale)), m_wrap->isChecked(),
                              DrawColours{colours.color(QPalette::Text).rgb(), colours.color(QPalette::Base).rgb()}};
    // The first function works on copies alone and touches no widget; its copy of the shared
    // pointer keeps the face alive even if Show replaces the facts meanwhile. Only the second one
    // reaches the page.
    m_drawing.Run<Drawn>(
        [face = m_facts->face, text = m_text->currentText(), features = FeatureSettings(), axes = AxisSettings(), wanted,
         setting, scale](const LatestWork::Cancelled &cancelled) {
            DrawBudget budget(cancelled);
            Drawn drawn;
            for (const int size : wanted) {
                LineRendering rendering = RenderLine(*face, text, size * scale, features, axes, setting, budget);
                // Brings the image back to logical size: 48 pixels at a scale of 1.5 are drawn as
                // 72 and take the room of 48.
                rendering.image.setDevicePixelRatio(scale);
                for (const QString &note : rendering.notes)
                    if (!drawn.notes.contains(note))
                        drawn.notes << note;
                // A line that draws nothing says why in its place.
                WaterfallView::Line line{size, std::move(rendering.image), rendering.error};
                // A null image is what makes the waterfall write the text instead.
                if (!rendering.blankReason.isEmpty())
                    line = {size, QImage(), rendering.blankReason};
                drawn.lines.emplace(size, std::move(line));
            }
            return drawn;
        },
        [this](Drawn drawn) {
            // Adds the new sizes to the lines kept from before; a size already there keeps its
            // line.
            m_drawn.merge(drawn.lines);
            for (const QString &note : drawn.notes)
                if (!m_notes.contains(note))
                    m_notes << note;
            ShowLines();
        });
}

void SpecimenPage::ShowLines()
{
    std::vector<WaterfallView::Line> lines;
    std::map<int, WaterfallView::Line> kept;
    // The order is that of m_sizes, not the map's ascending one, and a size without a line is left
    // out.
    for (const int size : m_sizes) {
        const auto line = m_drawn.find(size);
        if (line == m_drawn.end())
            continue;
        lines.push_back(line->second);
        kept.insert(*line);
    }
    // Lines of sizes no longer listed are let go here, so the cache never outgrows the list.
    m_drawn = std::move(kept);
    const bool any = !lines.empty();
    m_waterfall->SetLines(std::move(lines), m_text->currentText().isRightToLeft());
    ShowNotes(m_notes);
    // SetLines has to come first, as the scroll range follows the waterfall's size. With no lines
    // the wish stays set for the next ones.
    if (m_toTheStart && any)
        ScrollToTheStart();
}

// A text starts on the left, or on the right when it runs right to left:
// new lines are shown from there.
void SpecimenPage::ScrollToTheStart()
{
    // Done once for each new drawing, so that adding a size later leaves the view where the person
    // scrolled it.
    m_toTheStart = false;
    QScrollBar *along = m_scroll->horizontalScrollBar();
    along->setValue(m_text->currentText().isRightToLeft() ? along->maximum() : along->minimum());
}

// The lines are drawn in the palette's colours: a new palette draws them again.
void SpecimenPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        SettingsChanged();
}

// The lines are as wide as the view that shows them.
bool SpecimenPage::eventFilter(QObject *watched, QEvent *event)
{
    // A change of height alone draws nothing, as only the width counts. The event is passed on, so
    // the viewport still handles its own resize.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && LineWidth() != m_drawnWidth)
        Redraw();
    return QWidget::eventFilter(watched, event);
}

} // namespace typeglass
