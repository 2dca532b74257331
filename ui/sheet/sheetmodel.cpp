/*
 * Presents a chosen, ordered subset of the sheet's rows to Qt's views and offers their files for
 * dragging. SetShown takes the row numbers and builds the inverse table, so IndexOf finds a row's
 * line without a search, while data goes from line to row and reads SheetRows afresh. As no row
 * contents are copied, a change to rows on show has to be announced with RowsChanged. The
 * SheetRows is held by reference and must outlive the model's use of it; after it is reset,
 * SetShown must run again.
 */
#include "ui/sheet/sheetmodel.h"

#include "ui/sheet/sheetrows.h"
#include "texts/shownpath.h"

#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <set>

namespace typeglass {

namespace {

// The row's state in sentences, and which other file it duplicates.
QString ToolTipOf(const SheetRows &rows, int index)
{
    const SheetRow &row = rows.At(index);
    QStringList sentences{row.stateNote};
    if (row.sameBytesRow >= 0)
        sentences << SheetModel::tr("Its file holds the same bytes as %1.").arg(ShownPath(rows.FileNameOf(row.sameBytesRow)));
    if (const int sameName = rows.SameNameRow(index); sameName >= 0)
        sentences << SheetModel::tr("%1 claims the same full name.").arg(ShownPath(rows.FileNameOf(sameName)));
    // A row without a note would otherwise put a blank line into the tooltip.
    sentences.removeAll(QString());
    return sentences.join(QLatin1Char('\n'));
}

} // namespace

SheetModel::SheetModel(const SheetRows &rows, QObject *parent) : QAbstractListModel(parent), m_rows(rows) {}

void SheetModel::SetShown(std::vector<int> rows)
{
    beginResetModel();
    m_shown = std::move(rows);
    // The inverse of m_shown: of five rows with 4 and 1 shown, it becomes -1, 1, -1, -1, 0. Row
    // numbers have to be below Count().
    m_positions.assign(std::size_t(m_rows.Count()), -1);
    for (std::size_t position = 0; position < m_shown.size(); ++position)
        m_positions[std::size_t(m_shown[position])] = int(position);
    endResetModel();
}

QModelIndex SheetModel::IndexOf(int row) const
{
    if (row < 0 || std::size_t(row) >= m_positions.size() || m_positions[std::size_t(row)] < 0)
        return {};
    return index(m_positions[std::size_t(row)]);
}

// One signal for the lines from the first changed to the last: the list
// repaints only what of them it shows.
void SheetModel::RowsChanged(const std::vector<int> &rows)
{
    int first = -1;
    int last = -1;
    for (const int row : rows) {
        if (const QModelIndex at = IndexOf(row); at.isValid()) {
            first = first < 0 ? at.row() : std::min(first, at.row());
            last = std::max(last, at.row());
        }
    }
    if (first >= 0)
        emit dataChanged(index(first), index(last));
}

int SheetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant SheetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= m_shown.size())
        return {};
    const int row = m_shown[std::size_t(index.row())];
    const SheetRow &shown = m_rows.At(row);
    switch (role) {
    case Qt::DisplayRole:
        return shown.facts && !shown.facts->fullName.isEmpty() ? shown.facts->fullName : m_rows.FileText(row);
    case Qt::ToolTipRole:
        return ToolTipOf(m_rows, row);
    case RowRole:
        return row;
    case FileTextRole:
        return m_rows.FileText(row);
    case StateRole:
        return shown.stateWords;
    default:
        return {};
    }
}

Qt::ItemFlags SheetModel::flags(const QModelIndex &index) const
{
    return QAbstractListModel::flags(index) | (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}

QStringList SheetModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

// The files of the rows, each once, as URLs made from the paths' bytes, so
// that a name that is not UTF-8 reaches the file manager as it is.
QMimeData *SheetModel::mimeData(const QModelIndexList &indexes) const
{
    std::set<std::string> paths;
    QList<QUrl> urls;
    for (const QModelIndex &index : indexes) {
        const std::string path = m_rows.PathOf(index.data(RowRole).toInt());
        // Bytes outside the unreserved ASCII characters are escaped and '/' is kept, so the byte
        // E9 becomes %E9, and a '#' becomes %23 rather than the start of a fragment. Faces of one
        // collection share a path and add one URL.
        if (paths.insert(path).second)
            urls << QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"), QUrl::StrictMode);
    }
    auto *data = new QMimeData;
    data->setUrls(urls);
    return data;
}

Qt::DropActions SheetModel::supportedDragActions() const
{
    return Qt::CopyAction;
}

} // namespace typeglass
