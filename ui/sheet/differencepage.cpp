/*
 * Compares two font faces on a worker and shows what differs in labels, a list and two character
 * grids. Compare empties the page and starts m_reading, which reads the files, compares their
 * facts and draws both sample lines into one Comparison. Show then fills the page from it and
 * keeps the faces and their bytes. From then on SetLook goes through m_drawing, which draws just
 * the two lines again from what was kept. Compared is emitted after a result, a file that could
 * not be read and work given up alike.
 */
#include "ui/sheet/differencepage.h"

#include "ui/common/charactergrid.h"

#include "drawing/drawbudget.h"
#include "drawing/facereasons.h"
#include "drawing/loadedface.h"
#include "drawing/renderings.h"
#include "fontfiles/bytesource.h"
#include "fontfiles/facedifferences.h"
#include "fontfiles/fontinfo.h"
#include "texts/facedifferencetext.h"
#include "texts/sampleline.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

namespace typeglass {

namespace {

// One face read for the comparison: its facts and the face loaded from the
// same bytes, or why it could not be had.
struct ReadFace {
    // Compare and Show test this alone to tell whether the side can be compared.
    std::optional<ComparableFace> facts;
    std::shared_ptr<LoadedFace> face;
    std::shared_ptr<const FontBytes> file;
    QString problem;
};

// Loads the face and reads its facts from one copy of the file's bytes. A failed read or load
// returns at once with `problem` set and the rest empty.
ReadFace ReadOnce(const DifferencePage::Side &side, RenderingChoice rendering)
{
    WholeFile read = ReadWholeFile(side.path, LargestFontFileSize);
    if (!read.Ok())
        return {std::nullopt, nullptr, nullptr, reasons::CannotBeRead(read, LargestFontFileSize)};
    auto file = std::make_shared<const FontBytes>(std::move(read.bytes));
    FaceLoad load = LoadedFace::FromBytes(file, side.face, rendering);
    if (!load.face)
        return {std::nullopt, nullptr, nullptr, load.error};
    const FontInfoReader reader(*file);
    // Braced values are worked out from left to right, so the facts are read through `file` before
    // the last but one moves it away.
    return {ReadComparableFace(reader, *file, std::uint32_t(side.face)), std::move(load.face), std::move(file), {}};
}

// How much of a text from the file (a name, the licence) a line shows: a
// licence of tens of thousands of characters laid out in one item would
// hold the window, as much as the information window's name cells show.
constexpr qsizetype OutsideTextShown = 240;

// Lengths are in UTF-16 units: a text of 300 gives its first 240 and an ellipsis, one of exactly
// 240 comes back whole.
QString ShownCut(const QString &text)
{
    if (text.size() <= OutsideTextShown)
        return text;
    // Never half of a character outside the Basic Multilingual Plane.
    const qsizetype cut = text.at(OutsideTextShown - 1).isHighSurrogate() ? OutsideTextShown - 1 : OutsideTextShown;
    return text.left(cut) + QChar(0x2026);
}

// The face's line in the rows' look, as a row of the sheet draws it.
struct DrawnLine {
    QImage image;
    QString note; // why the face's own line is drawn, or why nothing is
};

// Runs on a worker, for the first comparison and for each new look; `cancelled` reaches the
// rendering through the budget.
DrawnLine DrawLine(const LoadedFace &face, const FontBytes &file, const RowLook &look, const LatestWork::Cancelled &cancelled)
{
    const SampleLine chosen = ChooseSampleLine(file, std::uint32_t(face.FaceIndex()), look.text);
    DrawBudget budget([&cancelled] { return cancelled(); });
    // Size and width are asked for in device pixels: at a scale of 1.5 a size of 32 becomes 48,
    // and a width of 101 becomes 151.5, rounded up to 152.
    LineRendering line = RenderLine(face, chosen.text, look.pixelSize * look.scale, look.features, look.axes,
                                    {int(std::ceil(look.width * look.scale)), false, look.colours, true}, budget);
    if (line.image.isNull())
        return {{}, line.error};
    // Without the ratio the label would show the line larger than the rows do, by the factor of
    // the scale.
    line.image.setDevicePixelRatio(look.scale);
    // Why a line came out blank matters more than why its text was chosen, so that reason replaces
    // the note.
    return {std::move(line.image), line.blankReason.isEmpty() ? chosen.note : line.blankReason};
}

// A QLabel holds either a text or a pixmap, and setting one drops the other. So the note is the
// label's text when there is no image, and its tooltip when there is.
void ShowLine(QLabel &label, const DrawnLine &line)
{
    if (line.image.isNull())
        label.setText(line.note);
    else
        label.setPixmap(QPixmap::fromImage(line.image));
    label.setToolTip(line.image.isNull() ? QString() : line.note);
}

CharacterGrid::GlyphDrawer DrawerOf(std::shared_ptr<LoadedFace> face)
{
    // The drawer shares ownership of the face, so a grid can still draw with it after the page has
    // reset its own pointer. Only the cell's width sets the size.
    return [face = std::move(face)](char32_t character, QSize cell, const DrawColours &colours, DrawBudget &budget) {
        return RenderGlyphCell(*face, character, cell.width(), colours, budget).image;
    };
}

} // namespace

// The lines come to ShowLines in this form both from a comparison and from a later change of look.
struct DifferencePage::DrawnLines {
    DrawnLine before;
    DrawnLine after;
};

// Filled from the top down by Compare's worker, which may stop after either file and leave the
// rest empty.
struct DifferencePage::Comparison {
    ReadFace before;
    ReadFace after;
    QStringList lines;
    // What the first face alone maps is `removed` in the differences, and what the second alone
    // maps is `added`.
    CharacterMap onlyBefore;
    CharacterMap onlyAfter;
    DrawnLines drawn;
};

DifferencePage::DifferencePage(RenderingChoice rendering, QWidget *parent)
    : QWidget(parent), m_rendering(rendering), m_reading(this), m_drawing(this)
{
    Arrange();
    // The sheet's size is its rows'; this page takes the room they leave.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Only the reading says that it is slow; while lines are drawn again the old ones stay in
    // place.
    connect(&m_reading, &LatestWork::Slow, this, [this] { m_status->setText(tr("Reading both files…")); });
    // Either work given up ends in Compared, so a listener may hear it again after a comparison
    // was shown, when a later drawing never finished.
    for (LatestWork *work : {&m_reading, &m_drawing})
        connect(work, &LatestWork::GivenUp, this, [this] {
            m_status->setText(reasons::NeverFinished());
            emit Compared();
        });
}

DifferencePage::~DifferencePage() = default;

void DifferencePage::Arrange()
{
    m_status = new QLabel(this);
    m_status->setObjectName("differenceStatus");
    m_status->setWordWrap(true);
    m_differences = new QListWidget(this);
    m_differences->setObjectName("differenceLines");
    m_differences->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_beforeName = new QLabel(this);
    m_beforeLine = new QLabel(this);
    m_afterName = new QLabel(this);
    m_afterLine = new QLabel(this);
    m_beforeLine->setObjectName("beforeLine");
    m_afterLine->setObjectName("afterLine");
    m_onlyBeforeTitle = new QLabel(this);
    m_onlyAfterTitle = new QLabel(this);
    m_onlyBefore = new CharacterGrid(this);
    m_onlyBefore->setObjectName("onlyBefore");
    m_onlyAfter = new CharacterGrid(this);
    m_onlyAfter->setObjectName("onlyAfter");
    // A line is drawn as wide as the rows; a narrower window cuts it.
    for (QLabel *line : {m_beforeLine, m_afterLine})
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto *characters = new QGridLayout;
    characters->addWidget(m_onlyBeforeTitle, 0, 0);
    characters->addWidget(m_onlyAfterTitle, 0, 1);
    characters->addWidget(m_onlyBefore, 1, 0);
    characters->addWidget(m_onlyAfter, 1, 1);
    auto *page = new QVBoxLayout(this);
    page->addWidget(m_status);
    // The list and the two grids share the spare height equally; names and lines keep the height
    // they need.
    page->addWidget(m_differences, 1);
    page->addWidget(m_beforeName);
    page->addWidget(m_beforeLine);
    page->addWidget(m_afterName);
    page->addWidget(m_afterLine);
    page->addLayout(characters, 1);
}

void DifferencePage::Clear()
{
    // The work goes first, so that no late result fills the page emptied below.
    m_reading.Drop();
    m_drawing.Drop();
    // Without the faces SetLook only stores the look and starts no drawing.
    m_before.reset();
    m_after.reset();
    m_beforeFile.reset();
    m_afterFile.reset();
    m_lines.clear();
    m_status->clear();
    m_differences->clear();
    for (QLabel *label : {m_beforeName, m_beforeLine, m_afterName, m_afterLine, m_onlyBeforeTitle, m_onlyAfterTitle})
        label->clear();
    m_onlyBefore->SetCharacters(CharacterMap(), {});
    m_onlyAfter->SetCharacters(CharacterMap(), {});
}

void DifferencePage::Compare(const Side &before, const Side &after, const RowLook &look)
{
    Clear();
    m_look = look;
    m_beforeName->setText(before.name);
    m_afterName->setText(after.name);
    // The worker gets copies of the sides, the look and the rendering choice, since the references
    // may be gone when it runs and it must not touch the page.
    m_reading.Run<Comparison>(
        [before, after, look, rendering = m_rendering](const LatestWork::Cancelled &cancelled) {
            // When the first file fails the second is not opened at all.
            Comparison comparison{ReadOnce(before, rendering), {}, {}, {}, {}, {}};
            if (cancelled() || !comparison.before.facts)
                return comparison;
            comparison.after = ReadOnce(after, rendering);
            if (cancelled() || !comparison.after.facts)
                return comparison;
            const FaceDifferences differences = CompareFaces(*comparison.before.facts, *comparison.after.facts);
            comparison.lines = FaceDifferenceLines(differences, ShownCut);
            comparison.onlyBefore = CharacterMap(differences.characters.removed);
            comparison.onlyAfter = CharacterMap(differences.characters.added);
            // Facts on both sides mean that both faces and files are there too, so the pointers
            // can be followed.
            comparison.drawn = {DrawLine(*comparison.before.face, *comparison.before.file, look, cancelled),
                                DrawLine(*comparison.after.face, *comparison.after.file, look, cancelled)};
            return comparison;
        },
        [this](Comparison comparison) { Show(std::move(comparison)); });
}

void DifferencePage::Show(Comparison comparison)
{
    // The first side must be looked at first: its failure leaves the second empty as well, but
    // with no problem text to show.
    for (const auto &[read, name] : {std::pair(&comparison.before, m_beforeName), std::pair(&comparison.after, m_afterName)})
        if (!read->facts) {
            // Both places are filled in one call, so a "%2" within a font's name is not taken for
            // the second place.
            m_status->setText(tr("%1 cannot be compared: %2").arg(name->text(), read->problem));
            emit Compared();
            return;
        }
    m_before = comparison.before.face;
    m_after = comparison.after.face;
    m_beforeFile = comparison.before.file;
    m_afterFile = comparison.after.file;
    m_lines = comparison.lines;
    m_status->setText(m_lines.isEmpty() ? tr("The two faces agree in everything compared.")
                                        : tr("%Ln difference(s):", nullptr, int(m_lines.size())));
    m_differences->addItems(m_lines);
    // Hidden when the faces agree, so that an empty list takes no room.
    m_differences->setVisible(!m_lines.isEmpty());
    const auto only = [](const CharacterMap &map) {
        // The plural count is an int, so a larger count is held at INT_MAX before it is narrowed.
        return tr("%Ln character(s) only in this face", nullptr, int(std::min<std::uint64_t>(map.Count(), INT_MAX)));
    };
    m_onlyBeforeTitle->setText(only(comparison.onlyBefore));
    m_onlyAfterTitle->setText(only(comparison.onlyAfter));
    m_onlyBefore->SetCharacters(comparison.onlyBefore, DrawerOf(m_before));
    m_onlyAfter->SetCharacters(comparison.onlyAfter, DrawerOf(m_after));
    ShowLines(std::move(comparison.drawn));
    emit Compared();
}

void DifferencePage::ShowLines(DrawnLines lines)
{
    ShowLine(*m_beforeLine, lines.before);
    ShowLine(*m_afterLine, lines.after);
}

// An equal look returns early, so callers may pass the look as often as they like without a new
// drawing.
void DifferencePage::SetLook(const RowLook &look)
{
    if (look == m_look)
        return;
    m_look = look;
    if (m_before && m_after)
        DrawLines();
}

void DifferencePage::DrawLines()
{
    // The job holds the faces and bytes itself, so Clear may reset the members while it runs.
    m_drawing.Run<DrawnLines>(
        [before = m_before, after = m_after, beforeFile = m_beforeFile, afterFile = m_afterFile, look = m_look](const LatestWork::Cancelled &cancelled) {
            return DrawnLines{DrawLine(*before, *beforeFile, look, cancelled), DrawLine(*after, *afterFile, look, cancelled)};
        },
        [this](DrawnLines lines) { ShowLines(std::move(lines)); });
}

} // namespace typeglass
