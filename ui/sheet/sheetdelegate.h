// How a sheet row is painted: its full name, its file, its state in words,
// badges for what kind of face it is, and its line drawn in its own face,
// from the drawings kept (painting touches no file); until the line is
// drawn, or when it cannot be, words say so. A face drawn with a line of its
// own says why at the right of the line above it, and in full in the row's
// tooltip. The compact form, for comparing, shows the name and the line alone.
#pragma once

#include <QStyledItemDelegate>

namespace typeglass {

class RowDrawings;
class SheetRows;

class SheetDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    enum class Form { Full, Compact };
    SheetDelegate(const SheetRows &rows, const RowDrawings &drawings, Form form, QObject *parent = nullptr);

    // The height of the space a row's line is drawn in, for an em of `pixelSize`.
    static int LineHeight(int pixelSize);
    // Pixels left and right of the text and the line.
    static constexpr int Margin = 8;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option, const QModelIndex &index) override;

private:
    void PaintBadges(QPainter &painter, const QStyleOptionViewItem &option, int row, QRect &line) const;
    void PaintNote(QPainter &painter, const QStyleOptionViewItem &option, int row, QRect &line) const;
    void PaintLine(QPainter &painter, const QStyleOptionViewItem &option, int row, const QRect &area) const;

    const SheetRows &m_rows;
    const RowDrawings &m_drawings;
    Form m_form;
};

} // namespace typeglass
