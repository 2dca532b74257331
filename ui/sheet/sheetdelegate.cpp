/*
 * Lays out and paints one sheet row from top to bottom: the name line, in the full form a second
 * line with the file and state, then the line drawn in the row's face. sizeHint adds up the same
 * fonts and gaps that paint steps through, so the two must change together. Drawings are only
 * looked up here, not asked for. PaintBadges and PaintNote shorten the line they are given, and so
 * run before the text elided into the rest.
 */
#include "ui/sheet/sheetdelegate.h"

#include "ui/sheet/rowdrawings.h"
#include "ui/sheet/sheetmodel.h"
#include "ui/sheet/sheetrows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace typeglass {

namespace {

// Pixels between a row's parts.
constexpr int Gap = 4;

QFont NameFont(const QStyleOptionViewItem &option)
{
    QFont font = option.font;
    font.setBold(true);
    return font;
}

QFont BadgeFont(const QStyleOptionViewItem &option)
{
    QFont font = option.font;
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

// PaintBadges lays these from the right, so the first listed stands rightmost. The kinds are read
// only once IsFont holds, since a row's `facts` may still be null; a duplicate is marked whether
// or not the row is a font.
QStringList BadgesOf(const SheetRows &rows, int index)
{
    const SheetRow &row = rows.At(index);
    QStringList badges;
    if (row.IsFont()) {
        const FaceKinds &kinds = row.facts->kinds;
        if (kinds.variable)
            badges << SheetDelegate::tr("variable");
        if (kinds.colour)
            badges << SheetDelegate::tr("colour");
        if (kinds.collection)
            badges << SheetDelegate::tr("collection");
    }
    if (rows.Duplicate(index))
        badges << SheetDelegate::tr("duplicate");
    return badges;
}

} // namespace

SheetDelegate::SheetDelegate(const SheetRows &rows, const RowDrawings &drawings, Form form, QObject *parent)
    : QStyledItemDelegate(parent), m_rows(rows), m_drawings(drawings), m_form(form)
{
}

// Rounded up to whole pixels: an em of 32 gives 44.8, so 45.
int SheetDelegate::LineHeight(int pixelSize)
{
    // Room for the ascent and descent of most faces; a taller face is cut
    // evenly above and below.
    return int(std::ceil(pixelSize * 1.4));
}

// With a name line of 16 pixels, a file line of 15 and an em of 32, the full form is 4 + 31 + 4 +
// 45 + 4 = 88 high and the compact one 73. The heights change with the look's pixel size.
QSize SheetDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const int textLines = m_form == Form::Full ? QFontMetrics(NameFont(option)).height() + QFontMetrics(option.font).height()
                                               : QFontMetrics(NameFont(option)).height();
    return QSize(option.rect.width(), Gap + textLines + Gap + LineHeight(m_drawings.Look().pixelSize) + Gap);
}

void SheetDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    shown.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &shown, painter, widget);

    // This role's number, not the index's own row, is the key into both the rows and the drawings.
    const int row = index.data(SheetModel::RowRole).toInt();
    const SheetRow &facts = m_rows.At(row);
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorRole textRole = selected ? QPalette::HighlightedText : QPalette::Text;
    // The view's painter goes on to other rows, so the fonts, pens and clip set below are undone
    // by the restore at the end.
    painter->save();
    QRect text = option.rect.adjusted(Margin, Gap, -Margin, 0);

    const QFont nameFont = NameFont(option);
    QRect nameLine(text.topLeft(), QSize(text.width(), QFontMetrics(nameFont).height()));
    // Before the name is drawn, since either call may take room from `nameLine` and the name is
    // elided to what is left.
    if (m_form == Form::Full)
        PaintBadges(*painter, option, row, nameLine);
    else
        PaintNote(*painter, option, row, nameLine);
    painter->setFont(nameFont);
    painter->setPen(option.palette.color(textRole));
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString title = m_form == Form::Full ? name : tr("%1 (%2)").arg(name, m_rows.FileText(row));
    painter->drawText(nameLine, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(nameFont).elidedText(title, Qt::ElideRight, nameLine.width()));
    int top = nameLine.bottom() + 1;

    if (m_form == Form::Full) {
        QRect fileLine(text.left(), top, text.width(), QFontMetrics(option.font).height());
        PaintNote(*painter, option, row, fileLine);
        painter->setFont(option.font);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
        const QString words = tr("%1 — %2").arg(m_rows.FileText(row), facts.stateWords);
        // Cut in the middle, so that a long file text still leaves the end of the state words in
        // view.
        painter->drawText(fileLine, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(option.font).elidedText(words, Qt::ElideMiddle, fileLine.width()));
        top = fileLine.bottom() + 1;
    }
    const QRect area(text.left(), top + Gap, text.width(), LineHeight(m_drawings.Look().pixelSize));
    PaintLine(*painter, option, row, area);
    painter->restore();
}

// Badges from the right end of `line`, which loses the room they take.
void SheetDelegate::PaintBadges(QPainter &painter, const QStyleOptionViewItem &option, int row, QRect &line) const
{
    const QFont font = BadgeFont(option);
    const QFontMetrics metrics(font);
    painter.setFont(font);
    int right = line.right();
    for (const QString &badge : BadgesOf(m_rows, row)) {
        const int width = metrics.horizontalAdvance(badge) + 2 * Gap;
        // The right edge is inclusive: with `right` at 199 and a width of 40 the box covers 160 to
        // 199, and the next badge, or the name, ends at 156.
        const QRect box(right - width + 1, line.top() + 1, width, line.height() - 2);
        painter.setPen(option.palette.color(QPalette::Mid));
        painter.setBrush(option.palette.color(QPalette::AlternateBase));
        painter.drawRoundedRect(box, 3, 3);
        painter.setPen(option.palette.color(QPalette::Text));
        painter.drawText(box, Qt::AlignCenter, badge);
        right = box.left() - Gap;
    }
    painter.setBrush(Qt::NoBrush);
    line.setRight(right);
}

// The note of a line of the face's own, at the right end of `line`, which
// loses the room it takes: at most half of it, the rest of the note cut.
void SheetDelegate::PaintNote(QPainter &painter, const QStyleOptionViewItem &option, int row, QRect &line) const
{
    const DrawnRow *drawn = m_drawings.Find(row);
    if (!drawn || drawn->note.isEmpty())
        return;
    QFont font = option.font;
    font.setItalic(true);
    const QFontMetrics metrics(font);
    const QString shown = metrics.elidedText(drawn->note, Qt::ElideRight, line.width() / 2);
    // Measured after the cut, so a short note takes just its own width. For a line from 0 to 399
    // and a note 90 wide, the line then ends at 305.
    const int width = metrics.horizontalAdvance(shown);
    painter.setFont(font);
    painter.setPen(option.palette.color((option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::PlaceholderText));
    painter.drawText(QRect(line.right() - width + 1, line.top(), width, line.height()), Qt::AlignRight | Qt::AlignVCenter, shown);
    line.setRight(line.right() - width - Gap);
}

// The row's tooltip, with the note of its line in full.
bool SheetDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // An invalid index has no data and would turn into row 0, showing that row's note, so it is
    // caught first. Whatever is not a tooltip over a row with a note goes to the base class.
    const DrawnRow *drawn = index.isValid() ? m_drawings.Find(index.data(SheetModel::RowRole).toInt()) : nullptr;
    if (event->type() != QEvent::ToolTip || !drawn || drawn->note.isEmpty())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString tip = index.data(Qt::ToolTipRole).toString();
    QToolTip::showText(event->globalPos(), tip.isEmpty() ? drawn->note : tip + QLatin1Char('\n') + drawn->note, view);
    return true;
}

void SheetDelegate::PaintLine(QPainter &painter, const QStyleOptionViewItem &option, int row, const QRect &area) const
{
    const DrawnRow *drawn = m_drawings.Find(row);
    if (drawn && !drawn->image.isNull() && drawn->blankReason.isEmpty()) {
        // An image taller than its space would otherwise paint over the texts above and the row
        // below.
        painter.setClipRect(area.intersected(option.rect));
        const QImage &image = drawn->image;
        // In window pixels: 122 device pixels at a scale of 2 count as 61. In an area 45 high the
        // image then starts 8 above it, and the clip cuts 8 off both ends.
        const int height = int(std::ceil(image.deviceIndependentSize().height()));
        painter.drawImage(QPoint(area.left(), area.top() + (area.height() - height) / 2), image);
        painter.setClipping(false);
        return;
    }
    // The order decides: what came of drawing outranks the problem in the facts, and a row with
    // neither, its facts perhaps not read yet, counts as still being drawn.
    const SheetRow &facts = m_rows.At(row);
    QString words;
    if (drawn && !drawn->blankReason.isEmpty())
        words = tr("Nothing to see: %1.").arg(drawn->blankReason);
    else if (drawn)
        words = tr("Not drawn: %1.").arg(drawn->reason);
    else if (facts.facts && !facts.IsFont())
        words = tr("Not drawn: %1.").arg(facts.facts->problem);
    else
        words = tr("Drawing…");
    QFont font = option.font;
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(option.palette.color((option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::PlaceholderText));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font).elidedText(words, Qt::ElideRight, area.width()));
}

} // namespace typeglass
