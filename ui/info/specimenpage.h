// The Specimen tab of the information window: a text as a waterfall of
// sizes the user picks, drawn by the drawing layer on a worker thread with
// the layout features and axis values the user sets, in the palette's text
// colour on its base colour. A line is drawn again only when what it shows
// changed: a new size draws that size alone. A text longer than the view is
// one line to scroll along, or wrapped, as the user chooses; a text that
// runs right to left starts at the right edge. The sizes and the choice to
// wrap are remembered between runs.
#pragma once

#include "ui/info/faceinformation.h"
#include "ui/common/latestwork.h"
#include "ui/common/specimenpdf.h"

#include "drawing/renderings.h"

#include <QImage>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class QSlider;
class QSplitter;

namespace typeglass {

class SpecimenExport;

// The drawn lines, one below the other, each with its size to its left,
// where it stays in view however far the lines are scrolled. Lines of a
// text that runs right to left end at the right edge.
class WaterfallView final : public QWidget {
    Q_OBJECT

public:
    struct Line {
        int pixelSize = 0;
        QImage image;  // null when it could not be drawn, or draws nothing
        QString error; // why not
    };

    explicit WaterfallView(QWidget *parent = nullptr);
    void SetLines(std::vector<Line> lines, bool rightToLeft);
    const std::vector<Line> &Lines() const { return m_lines; }
    int LabelWidth() const;
    // Where line `index`'s image lies in the view.
    QRect LineRect(std::size_t index) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int LineHeight(const Line &line) const;

    std::vector<Line> m_lines;
    bool m_rightToLeft = false;
};

class SpecimenPage final : public QWidget {
    Q_OBJECT

public:
    // Its lines are drawn on `pool`'s workers.
    explicit SpecimenPage(QWidget *parent = nullptr, WorkerPool &pool = WorkerPool::Program());

    void Show(std::shared_ptr<const FaceInformation> facts, const QString &sampleText);
    // Shows nothing of any font but `reason`.
    void ShowNothing(const QString &reason);
    // Whether lines are still being drawn.
    bool Drawing() const { return m_drawing.Pending(); }

    // The sizes the waterfall shows, in pixels per em.
    std::vector<int> Sizes() const { return m_sizes; }
    void SetSizes(const std::vector<int> &sizes);
    // Switches feature `tag` on or off, as its check box does.
    void SetFeature(const QString &tag, bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FillTexts(const QString &sampleText);
    void FillFeatures();
    void FillAxes();
    void FitSidePanel();
    void SizesEdited();
    void FeatureToggled(QListWidgetItem *item);
    void InstanceChosen(int index);
    void AxisMoved();
    void SettingsChanged();
    void Redraw();
    void ShowLines();
    void ScrollToTheStart();
    void ShowNotes(const QStringList &notes);
    void ExportPdf();
    void Print();
    SpecimenContent ShownContent() const;
    QList<FeatureSetting> FeatureSettings() const;
    QList<AxisSetting> AxisSettings() const;
    int LineWidth() const;

    QWidget *m_controls = nullptr;
    QScrollArea *m_controlsScroll = nullptr;
    QSplitter *m_split = nullptr;
    QComboBox *m_text = nullptr;
    QLineEdit *m_sizesEdit = nullptr;
    QCheckBox *m_wrap = nullptr;
    QListWidget *m_features = nullptr;
    QComboBox *m_instances = nullptr;
    QWidget *m_axesBox = nullptr;
    QFormLayout *m_axesForm = nullptr;
    QLabel *m_error = nullptr;
    QLabel *m_unlisted = nullptr; // what the lists leave out
    QScrollArea *m_scroll = nullptr;
    WaterfallView *m_waterfall = nullptr;
    QPushButton *m_exportPdf = nullptr;
    QPushButton *m_print = nullptr;
    SpecimenExport *m_export = nullptr;

    std::shared_ptr<const FaceInformation> m_facts;
    std::vector<int> m_sizes;
    struct AxisControl {
        VariationAxis axis;
        QSlider *slider;
        QLabel *value;
    };
    std::vector<AxisControl> m_axes;
    // Drawn lines by size, for the current text, features, axes and width.
    std::map<int, WaterfallView::Line> m_drawn;
    int m_drawnWidth = 0;
    bool m_toTheStart = true; // the lines shown next are scrolled to where their text starts
    QStringList m_notes; // what the limits left out of the lines shown
    LatestWork m_drawing;
};

// The text to show a font in when it lacks most of `sampleText`: letters of
// the script it has most characters of; empty when the sample suits it.
QString OwnScriptSample(const FaceInformation &facts, const QString &sampleText);

} // namespace typeglass
