// The rows a sheet's list shows, in the order shown: a list model over some
// of the sheet's rows. Dragging rows offers their files.
#pragma once

#include <QAbstractListModel>

#include <vector>

namespace typeglass {

class SheetRows;

class SheetModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        RowRole = Qt::UserRole + 1, // the sheet's row, an int
        FileTextRole,               // the face's file as the font list shows it
        StateRole,                  // its state in words
    };

    explicit SheetModel(const SheetRows &rows, QObject *parent = nullptr);

    // Shows `rows`, in that order.
    void SetShown(std::vector<int> rows);
    const std::vector<int> &Shown() const { return m_shown; }
    // Where the list shows the sheet's row `row`; invalid when it does not.
    QModelIndex IndexOf(int row) const;
    // What is known of `rows` changed.
    void RowsChanged(const std::vector<int> &rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    const SheetRows &m_rows;
    std::vector<int> m_shown;
    std::vector<int> m_positions; // of each sheet row in m_shown; -1 when not shown
};

} // namespace typeglass
