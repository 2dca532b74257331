// The Characters tab of the information window: the character grid, a list
// of its blocks to go to, a search of the font's characters whose finds are
// a grid of their own, what the chosen character is, and the sample text's
// characters the font lacks. A worker given up inside a drawing, or inside
// the search, makes the page say so; the face is not asked again.
#pragma once

#include "ui/common/charactergrid.h"
#include "ui/info/charactersearch.h"
#include "ui/info/faceinformation.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace typeglass {

// What the font does with a character: its glyph and advance.
struct GlyphFacts {
    std::uint32_t glyphId = 0;
    double advance = 0; // in font units
    bool known = false; // false when the face could not be asked
};

class CharactersPage final : public QWidget {
    Q_OBJECT

public:
    // Asked on a worker thread, as the drawer is.
    using GlyphQuery = std::function<GlyphFacts(char32_t)>;

    // Its drawings, questions and searches run on `pool`'s workers.
    explicit CharactersPage(QWidget *parent = nullptr, WorkerPool &pool = WorkerPool::Program());

    void Show(const CharacterMap &map, const QString &sampleText, CharacterGrid::GlyphDrawer drawer, GlyphQuery query);
    // Shows nothing of any font but `reason`.
    void ShowNothing(const QString &reason);
    // Puts the keyboard in the search field, its text selected.
    void FocusSearch();
    // Whether a search is still running.
    bool Searching() const { return m_searching.Pending(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void ShowCharacter(char32_t character);
    void Copy(char32_t character);
    void ShowMissing();
    void Search();
    void ShowFound(const CharacterQuery &query, const CharacterMap &found);
    void ShowBlocks();
    void LeaveSearch();
    void ShowGivenUp();

    CharacterMap m_map;
    QString m_sampleText;
    QLineEdit *m_search = nullptr;
    QLabel *m_found = nullptr; // what the search found, in words
    QStackedWidget *m_grids = nullptr;
    CharacterGrid *m_grid = nullptr;
    CharacterGrid *m_foundGrid = nullptr;
    QListWidget *m_blocks = nullptr;
    QLabel *m_missing = nullptr;
    QLabel *m_glyph = nullptr;
    QLabel *m_about = nullptr;
    QPushButton *m_copy = nullptr;
    CharacterGrid::GlyphDrawer m_drawer;
    GlyphQuery m_query;
    LatestWork m_chosen;    // the chosen character's big glyph and facts
    LatestWork m_searching; // the search of the font's characters
};

} // namespace typeglass
