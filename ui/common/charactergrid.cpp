/*
 * Lays a font's mapped characters out in rows, a heading for each Unicode block and then its
 * cells, and paints the rows in view. CharacterGridLayout turns cells into characters and back by
 * arithmetic on ranges, without a list of every cell. Painting asks Glyph for each cell's picture;
 * those not yet drawn gather in m_wanted, DrawWanted sends them to a worker after the paint, and
 * their arrival in m_glyphs causes the next paint. The chosen character's picture takes a separate
 * path through DrawCurrent. SetCharacters has to drop work and pictures of the earlier face before
 * the new layout is built.
 */
#include "ui/common/charactergrid.h"

#include "fontfiles/unicodeblocks.h"
#include "texts/unicodenames.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace typeglass {

namespace {

constexpr char32_t LastCodePoint = 0x10FFFF;
// Glyph images kept, by cell count: several screens full.
constexpr int KeptGlyphs = 4000;

std::int64_t RowsFor(std::uint64_t count, int columns)
{
    // Rounds up, so a part-filled last row counts: 17 characters in 8 columns take (17 + 7) / 8 =
    // 3 rows.
    return std::int64_t((count + std::uint64_t(columns) - 1) / std::uint64_t(columns));
}

// Unicode's blocks and the gaps between them, which hold code points too.
std::vector<CharacterGridLayout::Block> Segments()
{
    std::vector<CharacterGridLayout::Block> segments;
    // The first code point no segment covers yet. The walk relies on the blocks coming in
    // ascending order without overlap.
    char32_t next = 0;
    for (const UnicodeBlock &block : UnicodeBlocks()) {
        if (block.first > next)
            segments.push_back({next, block.first - 1, {}});
        segments.push_back({block.first, block.last, block.name});
        next = block.last + 1;
    }
    // A last block ending at U+10FFFF leaves next at 0x110000, and no tail is added.
    if (next <= LastCodePoint)
        segments.push_back({next, LastCodePoint, {}});
    return segments;
}

} // namespace

// Cuts the map's ranges at the segments' borders and numbers the characters within each block. A
// range U+0070 to U+0090 becomes a piece of 16 characters in the block ending at U+007F and one of
// 17 in the next.
CharacterGridLayout::CharacterGridLayout(const CharacterMap &map, int columns) : m_columns(std::max(columns, 1))
{
    const auto &ranges = map.Ranges();
    for (Block block : Segments()) {
        // Finds the first range that does not end before the block; the search needs the ranges
        // sorted and apart from each other.
        auto range = std::lower_bound(ranges.begin(), ranges.end(), block.first,
                                      [](const CharacterMap::Range &r, char32_t c) { return r.second < c; });
        block.piecesBegin = m_pieces.size();
        for (; range != ranges.end() && range->first <= block.last; ++range) {
            const char32_t first = std::max(range->first, block.first);
            const char32_t last = std::min(range->second, block.last);
            // The third value is how many of the block's characters come before this piece, which
            // lets both lookups below use a binary search.
            m_pieces.push_back({first, last, block.count});
            block.count += last - first + 1;
        }
        block.piecesEnd = m_pieces.size();
        // A block without mapped characters gets neither heading nor rows. It has added no pieces
        // either, so the piece indexes of the others stay right.
        if (block.count == 0)
            continue;
        block.headingRow = m_rowCount;
        // One row for the heading, then the cells: 17 characters in 8 columns move the next
        // heading down by 4 rows.
        m_rowCount += 1 + RowsFor(block.count, m_columns);
        m_characterCount += block.count;
        m_blocks.push_back(block);
    }
}

const CharacterGridLayout::Block *CharacterGridLayout::BlockAt(std::int64_t row) const
{
    if (row < 0 || row >= m_rowCount)
        return nullptr;
    // Finds the last block whose heading is at or above the row. The first heading is row 0 and
    // the row is in range, so there is one before the iterator.
    const auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), row,
                                        [](std::int64_t r, const Block &block) { return r < block.headingRow; });
    return &*std::prev(after);
}

// Numbers the cell within its block, then finds the piece holding that number. With 8 columns, a
// heading at row 4 and the pieces A-E and a-z, row 6 and column 3 give 1 * 8 + 3 = 11; a-z starts
// at 5, so the answer is the seventh letter, g. A heading row, a column out of range or a cell
// past the block's end gives nothing.
std::optional<char32_t> CharacterGridLayout::CharacterAt(std::int64_t row, int column) const
{
    const Block *block = BlockAt(row);
    if (!block || row == block->headingRow || column < 0 || column >= m_columns)
        return std::nullopt;
    const std::uint64_t index = std::uint64_t(row - block->headingRow - 1) * std::uint64_t(m_columns) + std::uint64_t(column);
    if (index >= block->count)
        return std::nullopt;
    const auto begin = m_pieces.begin() + std::ptrdiff_t(block->piecesBegin);
    const auto end = m_pieces.begin() + std::ptrdiff_t(block->piecesEnd);
    const auto piece = std::prev(std::upper_bound(begin, end, index, [](std::uint64_t i, const Piece &p) { return i < p.before; }));
    return char32_t(piece->first + (index - piece->before));
}

// The inverse of CharacterAt: in the same example g is number 5 + 6 = 11, which is row 4 + 1 + 1
// and column 3. Gives nothing for a character the map lacks.
std::optional<std::pair<std::int64_t, int>> CharacterGridLayout::CellOf(char32_t character) const
{
    const auto block = std::upper_bound(m_blocks.begin(), m_blocks.end(), character,
                                        [](char32_t c, const Block &b) { return c < b.first; });
    if (block == m_blocks.begin() || character > std::prev(block)->last)
        return std::nullopt;
    const Block &b = *std::prev(block);
    const auto begin = m_pieces.begin() + std::ptrdiff_t(b.piecesBegin);
    const auto end = m_pieces.begin() + std::ptrdiff_t(b.piecesEnd);
    const auto piece = std::upper_bound(begin, end, character, [](char32_t c, const Piece &p) { return c < p.first; });
    // The character can lie inside the block and still fall in a gap between two pieces.
    if (piece == begin || character > std::prev(piece)->last)
        return std::nullopt;
    const std::uint64_t index = std::prev(piece)->before + (character - std::prev(piece)->first);
    return std::pair{b.headingRow + 1 + std::int64_t(index / std::uint64_t(m_columns)), int(index % std::uint64_t(m_columns))};
}

CharacterGrid::CharacterGrid(QWidget *parent, WorkerPool &pool)
    : QAbstractScrollArea(parent), m_glyphs(KeptGlyphs), m_drawing(nullptr, pool), m_drawingCurrent(nullptr, pool)
{
    connect(&m_drawing, &LatestWork::GivenUp, this, &CharacterGrid::DrawingGivenUp);
    connect(&m_drawingCurrent, &LatestWork::GivenUp, this, &CharacterGrid::DrawingGivenUp);
    setObjectName("characterGrid");
    setFocusPolicy(Qt::StrongFocus);
    const int unit = fontMetrics().height();
    m_cell = QSize(unit * 3, unit * 3);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

void CharacterGrid::SetCharacters(const CharacterMap &map, GlyphDrawer drawer)
{
    m_map = map;
    m_drawer = std::move(drawer);
    m_drawing.Drop();
    m_drawingCurrent.Drop();
    m_glyphs.clear();
    m_wanted.clear();
    m_current.reset();
    m_currentGlyph.reset();
    // An empty layout keeps Relayout from returning early when the column count is unchanged, and
    // leaves it no earlier block to scroll back to.
    m_layout = CharacterGridLayout();
    Relayout();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

// Rebuilds the rows when the column count changes and brings the block that was at the top back
// there, since its heading has moved to another row.
void CharacterGrid::Relayout()
{
    // A viewport narrower than one cell still gets a column, which keeps the divisions by the
    // column count valid.
    const int columns = std::max(1, viewport()->width() / m_cell.width());
    if (columns == m_layout.Columns() && m_layout.RowCount() > 0)
        return;
    const std::int64_t topRow = verticalScrollBar()->value() / m_cell.height();
    const CharacterGridLayout::Block *top = m_layout.BlockAt(topRow);
    const char32_t keep = top ? top->first : 0;
    m_layout = CharacterGridLayout(m_map, columns);
    // Rows are whole cells; a scroll bar's range is an int of pixels.
    const std::int64_t height = std::min<std::int64_t>(m_layout.RowCount() * m_cell.height(), std::numeric_limits<int>::max() / 2);
    verticalScrollBar()->setRange(0, int(std::max<std::int64_t>(0, height - viewport()->height())));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(m_cell.height());
    ScrollToBlock(keep);
}

void CharacterGrid::ScrollToBlock(char32_t first)
{
    for (const auto &block : m_layout.Blocks()) {
        // A block left out for having no characters leads to the next one that is shown; past the
        // last block the grid stays where it is.
        if (block.first >= first) {
            verticalScrollBar()->setValue(int(std::min<std::int64_t>(block.headingRow * m_cell.height(), verticalScrollBar()->maximum())));
            return;
        }
    }
}

// Chooses a mapped character and scrolls just far enough to show its whole cell; one the map lacks
// is ignored. With cells 48 high in a viewport of 200 at scroll 0, row 4 spans 192 to 240 and the
// grid scrolls to 40.
void CharacterGrid::SetCurrent(char32_t character)
{
    const auto cell = m_layout.CellOf(character);
    if (!cell)
        return;
    m_current = character;
    // DrawCurrent reads m_current, so it has to follow the assignment.
    DrawCurrent();
    const std::int64_t top = cell->first * m_cell.height();
    const int scroll = verticalScrollBar()->value();
    if (top < scroll)
        verticalScrollBar()->setValue(int(top));
    else if (top + m_cell.height() > scroll + viewport()->height())
        verticalScrollBar()->setValue(int(top + m_cell.height() - viewport()->height()));
    viewport()->update();
    emit CurrentChanged(character);
}

QRect CharacterGrid::CellRect(char32_t character) const
{
    const auto cell = m_layout.CellOf(character);
    if (!cell)
        return {};
    // In viewport coordinates, so a cell scrolled out of view has a rectangle outside the
    // viewport.
    return QRect(QPoint(cell->second * m_cell.width(), int(cell->first * m_cell.height() - verticalScrollBar()->value())), m_cell);
}

std::optional<char32_t> CharacterGrid::CharacterAtPoint(QPoint point) const
{
    // Division rounds towards zero: without this test a point just left of the grid would count as
    // column 0.
    if (point.x() < 0 || point.y() < 0)
        return std::nullopt;
    const std::int64_t row = (std::int64_t(point.y()) + verticalScrollBar()->value()) / m_cell.height();
    return m_layout.CharacterAt(row, point.x() / m_cell.width());
}

void CharacterGrid::StopDrawing()
{
    // Glyphs already drawn stay in m_glyphs and are still painted; without a drawer the other
    // cells show their code points.
    m_drawer = {};
    m_drawing.Drop();
    m_drawingCurrent.Drop();
    m_wanted.clear();
    viewport()->update();
}

// Stuck inside a call, the drawing holds the face locked: nothing is drawn
// with it again.
void CharacterGrid::DrawingGivenUp()
{
    StopDrawing();
    emit GivenUp();
}

// Has three answers, which PaintCell tells apart: a picture, a null image for a glyph that will
// not come, and a null pointer for one that is still wanted. The pointer belongs to the cache and
// may die at the next insertion, so use it at once.
const QImage *CharacterGrid::Glyph(char32_t character)
{
    static const QImage none;
    if (const QImage *kept = m_glyphs.object(character))
        return kept;
    // Without a drawer no glyph comes: the cell shows its code point.
    if (!m_drawer)
        return &none;
    if (std::ranges::find(m_wanted, character) == m_wanted.end())
        m_wanted.push_back(character);
    return nullptr;
}

// The glyphs of the cells in view that have none yet, drawn on a worker in
// one go; a glyph the time left no room for is kept as not drawn, so that
// a face too slow to draw is not asked again on every paint.
void CharacterGrid::DrawWanted()
{
    // While a batch runs, newly wanted characters wait in m_wanted; the paint that follows the
    // batch's result comes back here and sends them.
    if (m_wanted.empty() || m_drawing.Pending() || !m_drawer)
        return;
    using Drawn = std::vector<std::pair<char32_t, QImage>>;
    // In device pixels, as the screen shows them.
    const qreal scale = devicePixelRatioF();
    const QSize size = (QSizeF(m_cell) * scale).toSize();
    // The batch takes the whole list and leaves m_wanted empty. Drawer, sizes and colours are
    // copied in, so the worker reads nothing of the widget.
    m_drawing.Run<Drawn>(
        [wanted = std::exchange(m_wanted, {}), drawer = m_drawer, size, scale, colours = Colours(false)](const LatestWork::Cancelled &cancelled) {
            DrawBudget budget(cancelled);
            Drawn drawn;
            for (const char32_t character : wanted) {
                QImage image = budget.Spent() ? QImage() : drawer(character, size, colours, budget);
                image.setDevicePixelRatio(scale);
                drawn.emplace_back(character, std::move(image));
            }
            return drawn;
        },
        [this](Drawn drawn) {
            // The cache takes ownership of each image, null ones included, and deletes the least
            // recently used when it is full.
            for (auto &[character, image] : drawn)
                m_glyphs.insert(character, new QImage(std::move(image)));
            viewport()->update();
        });
}

// The chosen cell shows its glyph in the highlight colours, drawn for it
// rather than turned from the plain one.
void CharacterGrid::DrawCurrent()
{
    m_currentGlyph.reset();
    if (!m_current || !m_drawer)
        return;
    const qreal scale = devicePixelRatioF();
    const QSize size = (QSizeF(m_cell) * scale).toSize();
    m_drawingCurrent.Run<QImage>(
        [character = *m_current, drawer = m_drawer, size, scale, colours = Colours(true)](const LatestWork::Cancelled &cancelled) {
            DrawBudget budget(cancelled);
            QImage image = drawer(character, size, colours, budget);
            image.setDevicePixelRatio(scale);
            return image;
        },
        [this, character = *m_current](QImage image) {
            // The character is kept beside its picture, so that PaintCell can check that the
            // picture belongs to the cell it paints.
            m_currentGlyph.emplace(character, std::move(image));
            viewport()->update();
        });
}

DrawColours CharacterGrid::Colours(bool chosen) const
{
    const QPalette &colours = palette();
    return chosen ? DrawColours{colours.color(QPalette::HighlightedText).rgb(), colours.color(QPalette::Highlight).rgb()}
                  : DrawColours{colours.color(QPalette::Text).rgb(), colours.color(QPalette::Base).rgb()};
}

void CharacterGrid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    // Pictures have the palette's colours drawn into them, so a new palette makes the kept ones
    // useless, as well as those of a batch still running.
    m_drawing.Drop();
    m_glyphs.clear();
    m_wanted.clear();
    DrawCurrent();
    viewport()->update();
}

void CharacterGrid::PaintHeading(QPainter &painter, const CharacterGridLayout::Block &block, const QRect &row) const
{
    painter.fillRect(row, palette().alternateBase());
    const QString name = block.name.empty() ? tr("Outside every block")
                                            : QString::fromUtf8(block.name.data(), qsizetype(block.name.size()));
    const auto heading = [&block](const QString &shownName) {
        return tr("%1  %2–%3  (%Ln character(s))", nullptr, int(block.count))
            .arg(shownName, CodePointText(block.first), CodePointText(block.last));
    };
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QRect room = row.adjusted(6, 0, -6, 0);
    // A narrow grid cuts the block's name first, so that its range and
    // count stay in view.
    QString text = heading(name);
    // The name gives up as much width as the line is too wide: a line of 300 in a room of 250 cuts
    // a name of 120 to 70. The outer cut acts when the range and count alone do not fit.
    if (const int over = metrics.horizontalAdvance(text) - room.width(); over > 0)
        text = metrics.elidedText(heading(metrics.elidedText(name, Qt::ElideRight, std::max(0, metrics.horizontalAdvance(name) - over))),
                                  Qt::ElideRight, room.width());
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void CharacterGrid::PaintCell(QPainter &painter, char32_t character, const QRect &cell)
{
    const bool current = m_current == character;
    const QImage *glyph = Glyph(character);
    const bool chosenDrawn = current && m_currentGlyph && m_currentGlyph->first == character && !m_currentGlyph->second.isNull();
    if (chosenDrawn) {
        painter.drawImage(cell.topLeft(), m_currentGlyph->second);
    } else if (!glyph || (current && !glyph->isNull())) {
        if (current)
            painter.fillRect(cell, palette().highlight());
    } else if (!glyph->isNull()) {
        painter.drawImage(cell.topLeft(), *glyph);
    } else {
        if (current)
            painter.fillRect(cell, palette().highlight());
        painter.setFont(font());
        painter.setPen(palette().color(current ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(cell, Qt::AlignCenter, CodePointText(character));
    }
    painter.setPen(palette().color(QPalette::Midlight));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is shrunk
    // to stay within the cell.
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
}

void CharacterGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const int scroll = verticalScrollBar()->value();
    const QRect dirty = event->rect();
    // Only rows touching the area to repaint are visited: with cells 48 high and a scroll of 100,
    // an area from 0 to 199 covers rows 2 to 6. An empty layout makes the last row -1, and the
    // loop does not run.
    const std::int64_t firstRow = (std::int64_t(dirty.top()) + scroll) / m_cell.height();
    const std::int64_t lastRow = std::min(m_layout.RowCount() - 1, (std::int64_t(dirty.bottom()) + scroll) / m_cell.height());
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
        const auto *block = m_layout.BlockAt(row);
        const int y = int(row * m_cell.height() - scroll);
        if (row == block->headingRow) {
            PaintHeading(painter, *block, QRect(0, y, viewport()->width(), m_cell.height()));
            continue;
        }
        for (int column = 0; column < m_layout.Columns(); ++column) {
            const auto character = m_layout.CharacterAt(row, column);
            // Cells fill a row from the left, so the first empty one ends it.
            if (!character)
                break;
            PaintCell(painter, *character, QRect(QPoint(column * m_cell.width(), y), m_cell));
        }
    }
    // This comes last because painting the cells is what fills m_wanted.
    DrawWanted();
}

void CharacterGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
}

void CharacterGrid::mousePressEvent(QMouseEvent *event)
{
    if (const auto character = CharacterAtPoint(event->position().toPoint()))
        SetCurrent(*character);
}

void CharacterGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The press that begins a double click has already chosen the character through
    // mousePressEvent.
    if (const auto character = CharacterAtPoint(event->position().toPoint()))
        emit Activated(*character);
}

void CharacterGrid::keyPressEvent(QKeyEvent *event)
{
    if (!m_current || m_layout.RowCount() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Copy) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit Activated(*m_current);
        return;
    }
    // There is always a cell here: SetCurrent accepts only mapped characters, and SetCharacters
    // clears the choice with the old map.
    const auto cell = m_layout.CellOf(*m_current);
    std::int64_t row = cell->first;
    int column = cell->second;
    std::optional<char32_t> next;
    switch (event->key()) {
    case Qt::Key_Right:
        next = m_layout.CharacterAt(row, column + 1);
        // After a row's last cell comes the start of the next row, or of the one after it when a
        // heading lies between.
        if (!next)
            next = m_layout.CharacterAt(row + 1, 0) ? m_layout.CharacterAt(row + 1, 0) : m_layout.CharacterAt(row + 2, 0);
        break;
    case Qt::Key_Left:
        if (column > 0)
            next = m_layout.CharacterAt(row, column - 1);
        break;
    case Qt::Key_Down:
        next = m_layout.CharacterAt(row + 1, column);
        // A heading below has no characters, so the row under it is tried at the same column.
        if (!next)
            next = m_layout.CharacterAt(row + 2, std::min(column, m_layout.Columns() - 1));
        break;
    case Qt::Key_Up:
        next = m_layout.CharacterAt(row - 1, column);
        // Above a block's first row is its heading, and above that the last row of the block
        // before, which may be short. From column 5 over a row of three cells, columns 5, 4 and 3
        // give nothing and 2 is taken.
        if (!next)
            for (int c = column; c >= 0 && !next; --c)
                next = m_layout.CharacterAt(row - 2, c);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // At the edges nothing is found and the choice stays as it is.
    if (next)
        SetCurrent(*next);
}

} // namespace typeglass
