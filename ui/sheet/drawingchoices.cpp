/*
 * Offers layout features and axis values in a popup and keeps the user's choices in m_features and
 * m_axes. Offer takes what the faces have, drops the choices no longer among it and rebuilds the
 * controls from those left. Edits come back through FeatureToggled and AxisChanged, which update
 * the two lists, keep them sorted and emit Changed. Filling the controls must not pass for an
 * edit, so signals are blocked meanwhile or connected only afterwards.
 */
#include "ui/sheet/drawingchoices.h"

#include "ui/common/featurenames.h"

#include "drawing/drawlimits.h"
#include "drawing/facequeries.h"

#include <QLocale>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace typeglass {

namespace {

// The slider moves in hundredths of an axis's unit: fine enough for an
// axis of 0 to 1 (ital), few enough steps for one of 1 to 1000 (wght).
constexpr double SliderSteps = 100;

// Rounds rather than truncates: 0.29 * 100 is slightly under 29 in binary, and a plain cast would
// give 28.
int SliderPosition(double value)
{
    return int(std::lround(value * SliderSteps));
}

// Two overloads let one lambda in Offer search both the set of tags and the map keyed by tag.
std::uint32_t TagOfOffer(std::uint32_t tag)
{
    return tag;
}

std::uint32_t TagOfOffer(const std::pair<const std::uint32_t, AxisSpan> &axis)
{
    return axis.first;
}

} // namespace

DrawingChoices::DrawingChoices(QWidget &parent) : QFrame(&parent, Qt::Popup)
{
    setObjectName("drawingChoices");
    setFrameShape(QFrame::StyledPanel);
    m_find = new QLineEdit(this);
    m_find->setObjectName("findFeature");
    m_find->setPlaceholderText(tr("Find a feature"));
    m_find->setClearButtonEnabled(true);
    m_featureList = new QListWidget(this);
    m_featureList->setObjectName("drawnFeatures");
    m_unlisted = new QLabel(this);
    m_unlisted->hide();
    m_axisRows = new QWidget(this);
    m_axisLayout = new QGridLayout(m_axisRows);
    m_axisLayout->setContentsMargins(0, 0, 0, 0);
    m_axisLayout->setColumnStretch(1, 1);
    m_noAxes = new QLabel(tr("No face here varies."), m_axisRows);
    // This label owns row 0 of the grid, so the axis rows start at 1.
    m_axisLayout->addWidget(m_noAxes, 0, 0, 1, 3);
    auto *axes = new QScrollArea(this);
    axes->setWidget(m_axisRows);
    axes->setWidgetResizable(true);
    axes->setFrameShape(QFrame::NoFrame);

    auto *page = new QVBoxLayout(this);
    page->addWidget(new QLabel(tr("Draw with the features:"), this));
    page->addWidget(m_find);
    page->addWidget(m_featureList, 2);
    page->addWidget(m_unlisted);
    page->addWidget(new QLabel(tr("Draw at the axis values:"), this));
    page->addWidget(axes, 1);

    connect(m_find, &QLineEdit::textChanged, this, &DrawingChoices::Narrow);
    connect(m_featureList, &QListWidget::itemChanged, this, &DrawingChoices::FeatureToggled);
}

void DrawingChoices::Offer(const std::set<std::uint32_t> &features, const std::map<std::uint32_t, AxisSpan> &axes)
{
    const bool sameAxes = axes.size() == m_offeredAxes.size()
        && std::ranges::equal(axes, m_offeredAxes, [](const auto &a, const auto &b) {
               return a.first == b.first && a.second.minimum == b.second.minimum && a.second.maximum == b.second.maximum;
           });
    // With nothing new on offer the controls are left alone, since a rebuild would delete widgets
    // that may be in use.
    if (features == m_offeredFeatures && sameAxes)
        return;
    const QList<FeatureSetting> features0 = m_features;
    const QList<AxisSetting> axes0 = m_axes;
    const auto offered = [](const auto &tags, const QString &tag) {
        return std::ranges::any_of(tags, [&tag](const auto &offer) { return TagString(TagOfOffer(offer)) == tag; });
    };
    // Choices are dropped before the controls are filled, because FillFeatures and AxisRow read
    // these lists for their starting state.
    m_features.removeIf([&](const FeatureSetting &on) { return !offered(features, on.tag); });
    m_axes.removeIf([&](const AxisSetting &taken) { return !offered(axes, taken.tag); });
    m_offeredFeatures = features;
    m_offeredAxes = axes;
    FillFeatures(features);
    FillAxes(axes);
    // Listeners hear of an offer only when it cost them a choice.
    if (m_features != features0 || m_axes != axes0)
        emit Changed();
}

void DrawingChoices::FillFeatures(const std::set<std::uint32_t> &features)
{
    // Setting a check state emits itemChanged, which FeatureToggled would take for the user's
    // click.
    const QSignalBlocker blocker(m_featureList);
    m_featureList->clear();
    int listed = 0;
    for (const std::uint32_t tag : features) {
        // The set runs in ascending order of tags, so beyond the limit it is the highest tags that
        // go unlisted.
        if (listed++ == limits::MaxListedFeatures)
            break;
        const QString text = TagString(tag);
        auto *item = new QListWidgetItem(FeatureLabel(text), m_featureList);
        // The label is made for reading, so the bare tag is stored beside it for FeatureToggled.
        item->setData(Qt::UserRole, text);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        const auto chosen = std::ranges::find_if(m_features, [&text](const FeatureSetting &setting) { return setting.tag == text; });
        // A feature without a setting shows the default, so a box can be checked while m_features
        // has no entry for it.
        const bool on = chosen != m_features.end() ? chosen->value != 0 : IsOnByDefault(text);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    const qsizetype unlisted = qsizetype(features.size()) - m_featureList->count();
    m_unlisted->setText(tr("%n more feature(s) not listed", nullptr, int(unlisted)));
    m_unlisted->setVisible(unlisted > 0);
    // New items start visible, so the text still in the field has to be applied to them.
    Narrow(m_find->text());
}

void DrawingChoices::FillAxes(const std::map<std::uint32_t, AxisSpan> &axes)
{
    // Deleting a widget also takes it out of the layout and ends its connections.
    for (const AxisControl &control : m_axisControls) {
        delete control.use;
        delete control.slider;
        delete control.value;
    }
    m_axisControls.clear();
    // A grid row keeps its stretch. Three axes leave it on row 4, which would hold an axis when
    // five come next.
    for (int row = 0; row < m_axisLayout->rowCount(); ++row)
        m_axisLayout->setRowStretch(row, 0);
    int listed = 0;
    for (const auto &[tag, span] : axes) {
        if (listed++ == limits::MaxListedAxes)
            break;
        // AxisRow derives its grid row from the size of m_axisControls, so each control must be
        // added before the next is made.
        m_axisControls.push_back(AxisRow(tag, span));
    }
    m_noAxes->setVisible(m_axisControls.empty());
    // The rows at the top, however few.
    m_axisLayout->setRowStretch(int(m_axisControls.size()) + 1, 1);
}

// A check box that takes the axis, a slider and an exact value, over the
// span the faces give it; it starts at the default.
DrawingChoices::AxisControl DrawingChoices::AxisRow(std::uint32_t tag, const AxisSpan &span)
{
    const QString text = TagString(tag);
    AxisControl control{tag, new QCheckBox(AxisLabel(text), m_axisRows), new QSlider(Qt::Horizontal, m_axisRows),
                        new QDoubleSpinBox(m_axisRows)};
    control.use->setObjectName("use-" + text);
    control.slider->setObjectName("slider-" + text);
    control.value->setObjectName("value-" + text);
    // An axis from 100 to 900 gives the slider positions 10000 to 90000.
    control.slider->setRange(SliderPosition(span.minimum), SliderPosition(span.maximum));
    control.value->setRange(span.minimum, span.maximum);
    // Two decimals match the slider's hundredths, so each control can show what the other is set
    // to.
    control.value->setDecimals(2);
    const auto taken = std::ranges::find_if(m_axes, [&text](const AxisSetting &axis) { return axis.tag == text; });
    // A value taken earlier may lie outside a new span: 900 in a span of 100 to 700 is shown as
    // 700, while m_axes keeps 900 until the user changes the control.
    const double value = taken != m_axes.end() ? std::clamp(taken->value, span.minimum, span.maximum) : span.defaultValue;
    control.use->setChecked(taken != m_axes.end());
    control.value->setValue(value);
    control.slider->setValue(SliderPosition(value));
    const int row = int(m_axisControls.size()) + 1;
    m_axisLayout->addWidget(control.use, row, 0);
    m_axisLayout->addWidget(control.slider, row, 1);
    m_axisLayout->addWidget(control.value, row, 2);
    // The signals are connected after the values are set, so building a row takes no axis and
    // emits no Changed. Each lambda copies the struct of pointers, since the local one ends with
    // this call.
    connect(control.use, &QCheckBox::toggled, this, [this, control] { AxisChanged(control); });
    connect(control.slider, &QSlider::valueChanged, this, [this, control](int position) {
        {
            // Unblocked, the spin box would set the slider in turn and report the same move again.
            const QSignalBlocker blocker(control.value);
            control.value->setValue(position / SliderSteps);
        }
        // Moving the slider takes the axis. If the box was unchecked, its toggled signal has
        // already run AxisChanged, and the call below finds nothing new; if it was checked, that
        // call does the work.
        control.use->setChecked(true);
        AxisChanged(control);
    });
    connect(control.value, &QDoubleSpinBox::valueChanged, this, [this, control](double chosen) {
        {
            // The same guard the other way, so that the slider's rounded position does not
            // overwrite the value typed.
            const QSignalBlocker blocker(control.slider);
            control.slider->setValue(SliderPosition(chosen));
        }
        control.use->setChecked(true);
        AxisChanged(control);
    });
    return control;
}

void DrawingChoices::FeatureToggled(QListWidgetItem *item)
{
    const QString tag = item->data(Qt::UserRole).toString();
    m_features.removeIf([&tag](const FeatureSetting &on) { return on.tag == tag; });
    // Only what differs from the shaper's own choice is asked for.
    const bool on = item->checkState() == Qt::Checked;
    // Unchecking a feature that is on by default stores it with 0, and checking it again leaves no
    // entry.
    if (on != IsOnByDefault(tag)) {
        m_features.push_back({tag, on ? 1u : 0u});
        // Sorted, so that the order of the clicks makes no difference when lists are compared.
        std::ranges::sort(m_features, {}, &FeatureSetting::tag);
    }
    emit Changed();
}

void DrawingChoices::AxisChanged(const AxisControl &control)
{
    const QString tag = TagString(control.tag);
    // Worked out on a copy, so that a call that alters nothing can be told apart and emits no
    // Changed.
    QList<AxisSetting> axes = m_axes;
    axes.removeIf([&tag](const AxisSetting &taken) { return taken.tag == tag; });
    // An axis no longer taken leaves the list, but its controls keep the value for when it is
    // checked again.
    if (control.use->isChecked()) {
        axes.push_back({tag, control.value->value()});
        std::ranges::sort(axes, {}, &AxisSetting::tag);
    }
    if (axes == m_axes)
        return;
    m_axes = std::move(axes);
    emit Changed();
}

// The features whose tag or name holds the text typed.
void DrawingChoices::Narrow(const QString &text)
{
    for (int line = 0; line < m_featureList->count(); ++line) {
        QListWidgetItem *item = m_featureList->item(line);
        // An empty text is contained in every label, so clearing the field shows all. Hidden
        // features keep their state and still apply.
        item->setHidden(!item->text().contains(text.trimmed(), Qt::CaseInsensitive));
    }
}

void DrawingChoices::ShowBelow(const QWidget &anchor)
{
    const QSize wanted = sizeHint().expandedTo(QSize(anchor.fontMetrics().averageCharWidth() * 48, anchor.fontMetrics().height() * 24));
    QPoint at = anchor.mapToGlobal(QPoint(0, anchor.height()));
    if (const QScreen *screen = anchor.screen()) {
        const QRect room = screen->availableGeometry();
        // The size is set before the place is worked out, as width() and height() are used for it.
        resize(wanted.boundedTo(room.size()));
        // With a room of 0 to 1919 and a width of 400, an x of 1800 moves to 1519. The inner max
        // keeps the upper bound from falling below the lower one, which std::clamp does not allow,
        // when the popup fills the screen.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - height())));
    } else {
        resize(wanted);
    }
    move(at);
    show();
    m_find->setFocus();
}

QString DrawingChoices::Summary() const
{
    QStringList lines;
    for (const FeatureSetting &setting : m_features)
        lines << (setting.value != 0 ? tr("%1 on") : tr("%1 off")).arg(FeatureLabel(setting.tag));
    // Six significant digits show a value such as 1234.56 in full.
    for (const AxisSetting &taken : m_axes)
        lines << tr("%1 at %2").arg(AxisLabel(taken.tag), QLocale().toString(taken.value, 'g', 6));
    return lines.join(QLatin1Char('\n'));
}

} // namespace typeglass
