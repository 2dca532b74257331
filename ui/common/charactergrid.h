// The character map of the information window: every character a font maps,
// in a grid of cells under a heading per Unicode block. Only the rows in
// view are drawn, on a worker thread, and a cell's glyph is drawn once and
// kept; a cell waiting for its glyph shows its frame alone. Glyphs are drawn
// in the palette's text colour on its base colour, the chosen one in its
// highlight colours, and drawn again when the palette changes. A worker given
// up inside a drawing holds the face: the grid draws no more. A cell of a
// grid that draws nothing shows its code point.
#pragma once

#include "ui/common/latestwork.h"

#include "drawing/drawbudget.h"
#include "drawing/renderings.h"
#include "fontfiles/charactermap.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <QImage>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string_view>
#include <vector>

namespace typeglass {

// Where each mapped character sits when rows hold `columns` cells: a
// heading row for each block that has characters, then its rows of cells.
class CharacterGridLayout {
public:
    struct Block {
        char32_t first = 0;
        char32_t last = 0;
        std::string_view name; // empty for code points outside every block
        std::uint64_t count = 0;
        std::int64_t headingRow = 0;
        std::size_t piecesBegin = 0; // into m_pieces
        std::size_t piecesEnd = 0;
    };

    CharacterGridLayout() = default;
    CharacterGridLayout(const CharacterMap &map, int columns);

    std::int64_t RowCount() const { return m_rowCount; }
    std::uint64_t CharacterCount() const { return m_characterCount; }
    const std::vector<Block> &Blocks() const { return m_blocks; }
    int Columns() const { return m_columns; }

    // The block whose heading or cells row `row` holds; null past the end.
    const Block *BlockAt(std::int64_t row) const;
    // The character in cell (`row`, `column`), if that cell holds one.
    std::optional<char32_t> CharacterAt(std::int64_t row, int column) const;
    // The row and column of a mapped character.
    std::optional<std::pair<std::int64_t, int>> CellOf(char32_t character) const;

private:
    struct Piece {
        char32_t first;
        char32_t last;
        std::uint64_t before; // mapped characters of the block before this piece
    };

    std::vector<Block> m_blocks;
    std::vector<Piece> m_pieces;
    std::int64_t m_rowCount = 0;
    std::uint64_t m_characterCount = 0;
    int m_columns = 1;
};

class CharacterGrid final : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Draws a character's glyph into an image of the given size in the
    // given colours, or gives a null image when it cannot. Called on a worker
    // thread, within `budget`.
    using GlyphDrawer = std::function<QImage(char32_t, QSize, const DrawColours &, DrawBudget &budget)>;

    // The glyphs are drawn on `pool`'s workers.
    explicit CharacterGrid(QWidget *parent = nullptr, WorkerPool &pool = WorkerPool::Program());

    void SetCharacters(const CharacterMap &map, GlyphDrawer drawer);
    const CharacterGridLayout &Layout() const { return m_layout; }
    std::optional<char32_t> Current() const { return m_current; }
    void SetCurrent(char32_t character);
    // Scrolls so that the block starting at `first` is at the top.
    void ScrollToBlock(char32_t first);
    // The cell of `character` in the viewport's coordinates.
    QRect CellRect(char32_t character) const;
    // Draws nothing more until the next SetCharacters: the cells not drawn
    // show their code points.
    void StopDrawing();

signals:
    void CurrentChanged(char32_t character);
    void Activated(char32_t character);
    // A drawing's worker was given up: the drawer is never asked again.
    void GivenUp();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Relayout();
    std::optional<char32_t> CharacterAtPoint(QPoint point) const;
    const QImage *Glyph(char32_t character);
    void DrawWanted();
    void DrawCurrent();
    void DrawingGivenUp();
    DrawColours Colours(bool chosen) const;
    void PaintHeading(QPainter &painter, const CharacterGridLayout::Block &block, const QRect &row) const;
    void PaintCell(QPainter &painter, char32_t character, const QRect &cell);

    CharacterMap m_map;
    CharacterGridLayout m_layout;
    GlyphDrawer m_drawer;
    QCache<char32_t, QImage> m_glyphs;
    std::vector<char32_t> m_wanted; // in view, not drawn yet
    LatestWork m_drawing;
    std::optional<char32_t> m_current;
    // The chosen character's glyph in the highlight colours, once drawn.
    std::optional<std::pair<char32_t, QImage>> m_currentGlyph;
    LatestWork m_drawingCurrent;
    QSize m_cell;
};

} // namespace typeglass
