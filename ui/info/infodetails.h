// The Details tab of the information window: the font file's information as
// tables, each a model over the parsed data, so that a view lays out and
// puts into words only the rows it shows.
#pragma once

#include "ui/info/faceinformation.h"

#include <QAbstractTableModel>
#include <QRawFont>
#include <QTabWidget>

#include <array>
#include <memory>
#include <vector>

class QTableView;

namespace typeglass {

// Shared by the models below: the facts they are over.
class DetailsTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;
    void SetFacts(std::shared_ptr<const FaceInformation> facts);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    virtual int Rows() const = 0;
    virtual QString Heading(int column) const = 0;
    const FontInfo &Info() const { return m_facts->info; }

private:
    std::shared_ptr<const FaceInformation> m_facts;
};

// Every record of the naming table: ID, meaning, platform, encoding,
// language, string.
class NameRecordsModel final : public DetailsTableModel {
    Q_OBJECT

public:
    using DetailsTableModel::DetailsTableModel;
    // The font the strings are shown in, which bounds what a cell shows of
    // characters it lacks.
    void SetFont(const QFont &font);
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    int Rows() const override;
    QString Heading(int column) const override;

    QRawFont m_font;
};

// The table directory: tag, offset, length, checksum and whether it holds.
class TableDirectoryModel final : public DetailsTableModel {
    Q_OBJECT

public:
    using DetailsTableModel::DetailsTableModel;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    int Rows() const override;
    QString Heading(int column) const override;
};

// The fields of head, maxp, hhea, OS/2 and post: table, field, value.
class FieldsModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;
    void SetFacts(const FaceInformation &facts);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<std::array<QString, 3>> m_rows;
};

class DetailsPage final : public QTabWidget {
    Q_OBJECT

public:
    explicit DetailsPage(QWidget *parent = nullptr);
    void Show(std::shared_ptr<const FaceInformation> facts);

private:
    void PrepareNames();
    void PrepareNameRow(unsigned shown, int row, int rows);

    NameRecordsModel m_names;
    FieldsModel m_fields;
    TableDirectoryModel m_directory;
    QTableView *m_namesView = nullptr;
    unsigned m_namesShown = 0; // counts the faces shown, so that a newer one stops an older one's preparing
};

} // namespace typeglass
