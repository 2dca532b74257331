#include "ui/info/infodetails.h"
#include "texts/fontinfowords.h"
#include "texts/shownpath.h"
#include "ui/common/fallbackbudget.h"

#include "fontfiles/fontinfonames.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QTableView>
#include <QImage>
#include <QPainter>
#include <QTimer>

namespace typeglass {

namespace {

// The context of this file's words in the translations, named as the context:
// lupdate takes the one in some places and the other in others.
struct FontInfoDetails {
    Q_DECLARE_TR_FUNCTIONS(FontInfoDetails)
};

// What a cell shows of a string and what its tooltip shows: a name record
// may hold tens of thousands of characters, each perhaps from another
// fallback font, and a view lays out the whole text of every cell it paints.
constexpr qsizetype CellShown = 240;
constexpr qsizetype ToolTipShown = 2000;
// Of those, the characters the table's font lacks, which Qt looks for in
// every fallback font on each paint: a cell shows about as many as its
// column holds, a tooltip a few lines of them.
constexpr qsizetype CellFallback = 8;
constexpr qsizetype ToolTipFallback = 160;

QString Cut(QString text, qsizetype most)
{
    if (text.size() > most)
        text = text.left(most) + QChar(0x2026);
    return text;
}

// A line of a table cell: a string with line breaks would break the rows'
// one height.
// Its other control characters are shown by code point, as no font draws
// them and Qt looks for each in every fallback font.
QString OneLine(const std::string &text, const QRawFont &font)
{
    // Cut again once shown: a character shown by its code point takes eight.
    QString line = QString::fromUtf8(text).left(CellShown + 1);
    line.replace(QLatin1Char('\n'), QChar(0x21B5)).remove(QLatin1Char('\r'));
    return FallbackBudget(font, CellFallback).Take(Cut(VisibleText(line), CellShown));
}

// Views of many rows: one row height, no measuring of rows not shown.
QTableView *TableViewOf(QAbstractItemModel &model, const char *name, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(&model);
    view->setWordWrap(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    return view;
}

void SetWidths(QTableView *view, std::initializer_list<int> characters)
{
    const int unit = view->fontMetrics().averageCharWidth();
    int column = 0;
    for (const int width : characters)
        view->setColumnWidth(column++, width * unit);
}

} // namespace

void DetailsTableModel::SetFacts(std::shared_ptr<const FaceInformation> facts)
{
    beginResetModel();
    m_facts = std::move(facts);
    endResetModel();
}

int DetailsTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_facts ? 0 : Rows();
}

QVariant DetailsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return Heading(section);
}

void NameRecordsModel::SetFont(const QFont &font)
{
    m_font = QRawFont::fromFont(font);
}

int NameRecordsModel::Rows() const
{
    return Info().names.value ? int(Info().names.value->size()) : 0;
}

int NameRecordsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 6;
}

QString NameRecordsModel::Heading(int column) const
{
    static const char *const headings[] = {
        QT_TRANSLATE_NOOP("FontInfoDetails", "ID"),       QT_TRANSLATE_NOOP("FontInfoDetails", "Meaning"),
        QT_TRANSLATE_NOOP("FontInfoDetails", "Platform"), QT_TRANSLATE_NOOP("FontInfoDetails", "Encoding"),
        QT_TRANSLATE_NOOP("FontInfoDetails", "Language"), QT_TRANSLATE_NOOP("FontInfoDetails", "String")};
    return column >= 0 && column < 6 ? FontInfoDetails::tr(headings[column]) : QString();
}

QVariant NameRecordsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= Rows() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const NameInfo &name = (*Info().names.value)[std::size_t(index.row())];
    const NameRecord &r = name.record;
    // The meaning may name several uses, more than its column shows.
    if (role == Qt::ToolTipRole)
        return index.column() == 5 ? FallbackBudget(m_font, ToolTipFallback).Take(Cut(QString::fromUtf8(name.text), ToolTipShown))
             : index.column() == 1 ? QVariant(NameMeaning(Info(), r.nameID))
                                   : QVariant();
    switch (index.column()) {
    case 0:
        return int(r.nameID);
    case 1:
        return NameMeaning(Info(), r.nameID);
    case 2:
        return Described(r.platformID, PlatformName(r.platformID));
    case 3:
        return Described(r.encodingID, EncodingName(r.platformID, r.encodingID));
    case 4: {
        const std::string_view language = LanguageName(r.platformID, r.languageID);
        return language.empty() ? Hex(r.languageID, 4) : FontWords(language);
    }
    case 5:
        return OneLine(name.text, m_font);
    }
    return {};
}

int TableDirectoryModel::Rows() const
{
    return int(Info().tables.size());
}

int TableDirectoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QString TableDirectoryModel::Heading(int column) const
{
    static const char *const headings[] = {
        QT_TRANSLATE_NOOP("FontInfoDetails", "Tag"), QT_TRANSLATE_NOOP("FontInfoDetails", "Offset"),
        QT_TRANSLATE_NOOP("FontInfoDetails", "Length"), QT_TRANSLATE_NOOP("FontInfoDetails", "Checksum"),
        QT_TRANSLATE_NOOP("FontInfoDetails", "State")};
    return column >= 0 && column < 5 ? FontInfoDetails::tr(headings[column]) : QString();
}

QVariant TableDirectoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= Rows())
        return {};
    const TableEntry &table = Info().tables[std::size_t(index.row())];
    if (role == Qt::TextAlignmentRole && (index.column() == 1 || index.column() == 2))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return QString::fromStdString(FormatTag(table.record.tag));
    case 1:
        return Hex(table.record.offset, 8);
    case 2:
        return QLocale().toString(table.record.length);
    case 3:
        return Hex(table.record.checksum, 8);
    case 4:
        return table.state != TableState::Whole ? StateWords(table.state)
             : table.checksumHolds             ? FontInfoDetails::tr("checksum holds")
                                               : FontInfoDetails::tr("checksum does not match");
    }
    return {};
}

void FieldsModel::SetFacts(const FaceInformation &facts)
{
    beginResetModel();
    m_rows.clear();
    const FontInfo &info = facts.info;
    const auto add = [this](const char *table, const QString &field, const QString &value) {
        m_rows.push_back({QString::fromLatin1(table), field, value});
    };
    const auto state = [&](const char *table, TableState tableState) {
        if (tableState != TableState::Whole)
            add(table, FontInfoDetails::tr("(table)"), StateWords(tableState));
    };
    state("head", info.head.state);
    if (const auto &head = info.head.value) {
        add("head", FontInfoDetails::tr("Version"), QStringLiteral("%1.%2").arg(QString::number(head->majorVersion), QString::number(head->minorVersion)));
        add("head", FontInfoDetails::tr("Font revision"), Words(FormatFixed(head->fontRevision)));
        add("head", FontInfoDetails::tr("Units per em"), QString::number(head->unitsPerEm));
        add("head", FontInfoDetails::tr("Created"), Words(FormatLongDateTime(head->created)));
        add("head", FontInfoDetails::tr("Modified"), Words(FormatLongDateTime(head->modified)));
        add("head", FontInfoDetails::tr("Bounding box"), FontInfoDetails::tr("x %1 to %2, y %3 to %4").arg(QString::number(head->xMin), QString::number(head->xMax), QString::number(head->yMin), QString::number(head->yMax)));
    }
    state("maxp", info.numGlyphs.state);
    if (info.numGlyphs.value)
        add("maxp", FontInfoDetails::tr("Number of glyphs"), QLocale().toString(*info.numGlyphs.value));
    state("hhea", info.hhea.state);
    if (const auto &hhea = info.hhea.value) {
        add("hhea", FontInfoDetails::tr("Ascender"), QString::number(hhea->ascender));
        add("hhea", FontInfoDetails::tr("Descender"), QString::number(hhea->descender));
        add("hhea", FontInfoDetails::tr("Line gap"), QString::number(hhea->lineGap));
    }
    state("OS/2", info.os2.state);
    if (const auto &os2 = info.os2.value) {
        add("OS/2", FontInfoDetails::tr("Version"), QString::number(os2->version));
        add("OS/2", FontInfoDetails::tr("Weight class"), Described(os2->weightClass, WeightClassName(os2->weightClass)));
        add("OS/2", FontInfoDetails::tr("Width class"), Described(os2->widthClass, WidthClassName(os2->widthClass)));
        add("OS/2", FontInfoDetails::tr("Vendor ID"), VisibleText(Words(os2->vendorID)));
        add("OS/2", FontInfoDetails::tr("Typographic ascender"), QString::number(os2->typoAscender));
        add("OS/2", FontInfoDetails::tr("Typographic descender"), QString::number(os2->typoDescender));
        add("OS/2", FontInfoDetails::tr("Typographic line gap"), QString::number(os2->typoLineGap));
        add("OS/2", FontInfoDetails::tr("Windows ascent"), QString::number(os2->winAscent));
        add("OS/2", FontInfoDetails::tr("Windows descent"), QString::number(os2->winDescent));
        QStringList panose;
        for (const std::uint8_t digit : os2->panose)
            panose << QString::number(digit);
        add("OS/2", FontInfoDetails::tr("PANOSE"), panose.join(QLatin1Char(' ')));
        QStringList permissions;
        for (const std::string &permission : EmbeddingPermissions(os2->fsType))
            permissions << FontWords(permission);
        add("OS/2", FontInfoDetails::tr("Embedding (fsType)"), Hex(os2->fsType, 4) + QStringLiteral(": ") + permissions.join(QLatin1String("; ")));
    }
    state("post", info.post.state);
    if (const auto &post = info.post.value) {
        add("post", FontInfoDetails::tr("Italic angle"), Words(FormatFixed(post->italicAngle)));
        add("post", FontInfoDetails::tr("Fixed pitch"), post->isFixedPitch ? FontInfoDetails::tr("yes") : FontInfoDetails::tr("no"));
    }
    endResetModel();
}

int FieldsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FieldsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant FieldsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= m_rows.size() || role != Qt::DisplayRole)
        return {};
    return m_rows[std::size_t(index.row())][std::size_t(index.column())];
}

QVariant FieldsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const headings[] = {QT_TRANSLATE_NOOP("FontInfoDetails", "Table"),
                                           QT_TRANSLATE_NOOP("FontInfoDetails", "Field"),
                                           QT_TRANSLATE_NOOP("FontInfoDetails", "Value")};
    return section >= 0 && section < 3 ? FontInfoDetails::tr(headings[section]) : QString();
}

DetailsPage::DetailsPage(QWidget *parent) : QTabWidget(parent)
{
    setObjectName("details");
    setDocumentMode(true);
    QTableView *names = m_namesView = TableViewOf(m_names, "nameRecords", this);
    SetWidths(names, {5, 28, 13, 14, 20});
    m_names.SetFont(names->font());
    QTableView *fields = TableViewOf(m_fields, "tableFields", this);
    SetWidths(fields, {7, 24});
    QTableView *directory = TableViewOf(m_directory, "tableDirectory", this);
    SetWidths(directory, {7, 13, 12, 13});
    addTab(names, tr("Names"));
    addTab(fields, tr("Header and metrics"));
    addTab(directory, tr("Table directory"));
}

void DetailsPage::Show(std::shared_ptr<const FaceInformation> facts)
{
    m_fields.SetFacts(*facts);
    m_directory.SetFacts(facts);
    m_names.SetFacts(std::move(facts));
    PrepareNames();
}

// The first time a font's text holds a character of a script, or one no
// font has, Qt looks in the fallback fonts, loading them one by one: the
// first paint of a screen of crafted names would do that for every row at
// once. So the rows a screen can show are laid out beforehand, one a turn
// of the event loop, and the view paints once they all are.
void DetailsPage::PrepareNames()
{
    const int rowHeight = std::max(m_namesView->verticalHeader()->defaultSectionSize(), 1);
    const int onScreen = m_namesView->screen()->availableGeometry().height() / rowHeight + 1;
    m_namesView->setUpdatesEnabled(false);
    PrepareNameRow(++m_namesShown, 0, std::min(m_names.rowCount(), onScreen));
}

void DetailsPage::PrepareNameRow(unsigned shown, int row, int rows)
{
    if (shown != m_namesShown)
        return;
    if (row >= rows) {
        m_namesView->setUpdatesEnabled(true);
        return;
    }
    // Drawn as the view draws it, so that its glyphs are made too.
    const int height = m_namesView->verticalHeader()->defaultSectionSize();
    QImage drawn(std::max(m_namesView->viewport()->width(), 1), std::max(height, 1), QImage::Format_RGB32);
    QPainter painter(&drawn);
    painter.setFont(m_namesView->font());
    for (int column = 0, x = 0; column < m_names.columnCount(); x += m_namesView->columnWidth(column++))
        painter.drawText(QRect(x, 0, std::max(m_namesView->columnWidth(column), 1), height), Qt::AlignLeft | Qt::AlignVCenter,
                         m_names.index(row, column).data().toString());
    QTimer::singleShot(0, this, [this, shown, row, rows] { PrepareNameRow(shown, row + 1, rows); });
}

} // namespace typeglass
