// The layout features and axis values the sheet's rows are drawn with,
// chosen in a popup from those its faces offer: features turned on, or off
// where the shaper applies them unless told, from a list that a field narrows, and for each axis taken a value, which every
// face that has the axis takes clamped into its own range; a face lacking
// a feature or an axis is drawn as without it. What is chosen stays while
// the sheet's faces change, for as long as some face offers it.
#pragma once

#include "drawing/renderings.h"
#include "ui/sheet/sheetrows.h"

#include <QFrame>
#include <QList>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QSlider;
class QGridLayout;

namespace typeglass {

class DrawingChoices final : public QFrame {
    Q_OBJECT

public:
    explicit DrawingChoices(QWidget &parent);

    // The features and axes the faces offer now; what is chosen of them stays.
    void Offer(const std::set<std::uint32_t> &features, const std::map<std::uint32_t, AxisSpan> &axes);
    // Shown as a popup below `anchor`.
    void ShowBelow(const QWidget &anchor);

    // What the rows are drawn with: each feature turned on or off, each axis taken at its value.
    const QList<FeatureSetting> &Features() const { return m_features; }
    const QList<AxisSetting> &Axes() const { return m_axes; }
    // The choices in words, one a line; empty with none.
    QString Summary() const;

signals:
    void Changed();

private:
    struct AxisControl {
        std::uint32_t tag = 0;
        QCheckBox *use = nullptr;
        QSlider *slider = nullptr;
        QDoubleSpinBox *value = nullptr;
    };
    void FillFeatures(const std::set<std::uint32_t> &features);
    void FillAxes(const std::map<std::uint32_t, AxisSpan> &axes);
    AxisControl AxisRow(std::uint32_t tag, const AxisSpan &span);
    void FeatureToggled(QListWidgetItem *item);
    void AxisChanged(const AxisControl &control);
    void Narrow(const QString &text);

    QLineEdit *m_find = nullptr;
    QListWidget *m_featureList = nullptr;
    QLabel *m_unlisted = nullptr;
    QWidget *m_axisRows = nullptr;
    QGridLayout *m_axisLayout = nullptr;
    QLabel *m_noAxes = nullptr;
    std::vector<AxisControl> m_axisControls;
    std::set<std::uint32_t> m_offeredFeatures;
    std::map<std::uint32_t, AxisSpan> m_offeredAxes;
    QList<FeatureSetting> m_features; // sorted by tag
    QList<AxisSetting> m_axes;        // sorted by tag
};

} // namespace typeglass
