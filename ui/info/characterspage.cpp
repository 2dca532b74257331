#include "ui/info/characterspage.h"

#include "drawing/facereasons.h"
#include "texts/unicodenames.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace typeglass {

namespace {

constexpr int BigGlyph = 96;
// Lacking characters listed one by one; the rest are counted.
constexpr std::size_t MissingNamed = 24;

QString Character(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

QString BlockName(const CharacterGridLayout::Block &block)
{
    return block.name.empty() ? CharactersPage::tr("Outside every block")
                              : QString::fromUtf8(block.name.data(), qsizetype(block.name.size()));
}

// A warning's colour that reads on the window's own: dark red on a light
// window, light red on a dark one.
QString WarningColour(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < 128 ? QStringLiteral("#ff8a80") : QStringLiteral("#b00020");
}

std::optional<char32_t> FirstOf(const CharacterGrid &grid)
{
    const CharacterGridLayout &layout = grid.Layout();
    return layout.Blocks().empty() ? std::nullopt : layout.CharacterAt(layout.Blocks().front().headingRow + 1, 0);
}


// Characters one after another with their code points, the first
// MissingNamed of them and how many more.
QString CharacterList(const std::u32string &characters)
{
    QStringList named;
    for (std::size_t i = 0; i < characters.size() && i < MissingNamed; ++i)
        named << QStringLiteral("%1 %2").arg(Character(characters[i]), CodePointText(characters[i]));
    QString list = named.join(QLatin1String(", "));
    if (characters.size() > MissingNamed)
        list = CharactersPage::tr("%1, and %n more", nullptr, int(characters.size() - MissingNamed)).arg(list);
    return list;
}


// What the page says when a worker was given up: the reason, as a sentence.
QString NeverFinishedSentence()
{
    QString reason = reasons::NeverFinished();
    reason[0] = reason[0].toUpper();
    return CharactersPage::tr("%1.").arg(reason);
}

} // namespace

CharactersPage::CharactersPage(QWidget *parent, WorkerPool &pool) : QWidget(parent), m_chosen(nullptr, pool), m_searching(nullptr, pool)
{
    setObjectName("characters");
    m_missing = new QLabel(this);
    m_missing->setObjectName("missingCharacters");
    m_missing->setWordWrap(true);
    m_missing->setTextFormat(Qt::PlainText);
    m_search = new QLineEdit(this);
    m_search->setObjectName("characterSearch");
    m_search->setClearButtonEnabled(true);
    m_search->setPlaceholderText(tr("Find a character by its name, its code point (U+0416) or itself (Ctrl+F)"));
    m_search->installEventFilter(this);
    m_found = new QLabel(this);
    m_found->setObjectName("charactersFound");
    m_found->setTextFormat(Qt::PlainText);
    m_found->setWordWrap(true);
    m_found->hide();
    // Block names are read whole: a long one wraps, and its tooltip holds it too.
    m_blocks = new QListWidget(this);
    m_blocks->setObjectName("blockList");
    m_blocks->setWordWrap(true);
    m_blocks->setResizeMode(QListView::Adjust);
    m_blocks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_blocks->setTextElideMode(Qt::ElideNone);
    m_grid = new CharacterGrid(this, pool);
    m_foundGrid = new CharacterGrid(this, pool);
    m_foundGrid->setObjectName("foundGrid");
    m_foundGrid->installEventFilter(this);
    m_grids = new QStackedWidget(this);
    m_grids->addWidget(m_grid);
    m_grids->addWidget(m_foundGrid);
    m_glyph = new QLabel(this);
    m_glyph->setObjectName("characterGlyph");
    m_glyph->setFixedSize(BigGlyph, BigGlyph);
    m_glyph->setAlignment(Qt::AlignCenter);
    // The glyph is drawn on the base colour: the label shows that colour
    // around it too.
    m_glyph->setAutoFillBackground(true);
    m_glyph->setBackgroundRole(QPalette::Base);
    m_glyph->setForegroundRole(QPalette::Text);
    m_glyph->hide();
    m_about = new QLabel(this);
    m_about->setObjectName("characterAbout");
    m_about->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_about->setWordWrap(true);
    m_about->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_copy = new QPushButton(tr("Cop&y Character"), this);
    m_copy->setObjectName("copyCharacter");
    m_copy->setEnabled(false);

    // The grid takes the whole height beside the blocks: what the chosen
    // character is stands under the blocks, so that a short window (a
    // scaled screen) still shows rows of cells.
    auto *gridSide = new QWidget(this);
    auto *gridLayout = new QVBoxLayout(gridSide);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(m_search);
    gridLayout->addWidget(m_found);
    gridLayout->addWidget(m_grids, 1);
    auto *blockSide = new QWidget(this);
    auto *blockLayout = new QVBoxLayout(blockSide);
    blockLayout->setContentsMargins(0, 0, 0, 0);
    blockLayout->addWidget(m_blocks, 1);
    blockLayout->addWidget(m_glyph, 0, Qt::AlignHCenter);
    blockLayout->addWidget(m_about);
    blockLayout->addWidget(m_copy);
    auto *split = new QSplitter(this);
    split->addWidget(blockSide);
    split->addWidget(gridSide);
    split->setStretchFactor(1, 1);
    split->setSizes({200, 520});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_missing);
    layout->addWidget(split, 1);

    for (CharacterGrid *grid : {m_grid, m_foundGrid}) {
        connect(grid, &CharacterGrid::CurrentChanged, this, &CharactersPage::ShowCharacter);
        connect(grid, &CharacterGrid::Activated, this, &CharactersPage::Copy);
        connect(grid, &CharacterGrid::GivenUp, this, &CharactersPage::ShowGivenUp);
    }
    connect(&m_chosen, &LatestWork::GivenUp, this, &CharactersPage::ShowGivenUp);
    // A search stuck inside one call says so where its finds would be; the
    // blocks and a new search still work.
    connect(&m_searching, &LatestWork::GivenUp, this, [this] {
        m_found->setText(NeverFinishedSentence());
        m_found->show();
    });
    connect(m_copy, &QPushButton::clicked, this, [this] {
        const auto *grid = static_cast<CharacterGrid *>(m_grids->currentWidget());
        if (grid->Current())
            Copy(*grid->Current());
    });
    connect(m_blocks, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || std::size_t(row) >= m_grid->Layout().Blocks().size())
            return;
        LeaveSearch();
        m_grid->ScrollToBlock(m_grid->Layout().Blocks()[std::size_t(row)].first);
    });
    connect(m_search, &QLineEdit::textChanged, this, &CharactersPage::Search);
    connect(&m_searching, &LatestWork::Slow, this, [this] { m_found->setText(tr("Searching…")); });
}

void CharactersPage::ShowNothing(const QString &reason)
{
    m_chosen.Drop();
    m_searching.Drop();
    m_drawer = {};
    m_query = {};
    m_map = CharacterMap();
    m_sampleText.clear();
    m_grid->SetCharacters(CharacterMap(), {});
    m_foundGrid->SetCharacters(CharacterMap(), {});
    {
        const QSignalBlocker blocker(m_blocks);
        m_blocks->clear();
    }
    {
        const QSignalBlocker blocker(m_search);
        m_search->clear();
    }
    ShowBlocks();
    m_missing->setText(reason);
    m_missing->setStyleSheet(QString());
    m_glyph->clear();
    m_glyph->hide();
    m_about->clear();
    m_copy->setEnabled(false);
}

void CharactersPage::Show(const CharacterMap &map, const QString &sampleText, CharacterGrid::GlyphDrawer drawer, GlyphQuery query)
{
    m_chosen.Drop();
    m_map = map;
    m_sampleText = sampleText;
    m_drawer = drawer;
    m_query = std::move(query);
    m_grid->SetCharacters(map, std::move(drawer));
    {
        const QSignalBlocker blocker(m_blocks);
        m_blocks->clear();
        for (const auto &block : m_grid->Layout().Blocks()) {
            auto *item = new QListWidgetItem(tr("%1 (%2)").arg(BlockName(block), QLocale().toString(qulonglong(block.count))), m_blocks);
            item->setToolTip(BlockName(block));
        }
    }
    ShowMissing();
    m_glyph->clear();
    m_glyph->hide();
    m_about->setText(tr("%Ln character(s) mapped. Choose one to see what it is; double-click or Enter copies it.", nullptr,
                        int(m_grid->Layout().CharacterCount())));
    m_copy->setEnabled(false);
    // A search typed for the font before is asked of this one.
    Search();
}

void CharactersPage::FocusSearch()
{
    m_search->setFocus(Qt::ShortcutFocusReason);
    m_search->selectAll();
}

void CharactersPage::ShowMissing()
{
    const std::u32string missing = MissingCharacters(m_map, m_sampleText.toStdU32String());
    if (missing.empty()) {
        m_missing->setText(tr("Every character of the sample text is in the font."));
        m_missing->setStyleSheet(QString());
        return;
    }
    m_missing->setText(tr("The font lacks %n character(s) of the sample text: %1", nullptr, int(missing.size()))
                           .arg(CharacterList(missing)));
    m_missing->setStyleSheet(QStringLiteral("color: %1").arg(WarningColour(palette())));
}

// The search reads the name of every character the font maps, so it runs
// on a worker; a newer search cancels it.
void CharactersPage::Search()
{
    const CharacterQuery query = ReadCharacterQuery(m_search->text());
    if (query.IsEmpty()) {
        m_searching.Drop();
        ShowBlocks();
        return;
    }
    m_searching.Run<std::optional<CharacterMap>>(
        [map = m_map, query](const LatestWork::Cancelled &cancelled) { return FindCharacters(map, query, cancelled); },
        [this, query](std::optional<CharacterMap> found) {
            if (found)
                ShowFound(query, *found);
        });
}

void CharactersPage::ShowFound(const CharacterQuery &query, const CharacterMap &found)
{
    m_foundGrid->SetCharacters(found, m_drawer);
    m_grids->setCurrentWidget(m_foundGrid);
    const QString typed = m_search->text().trimmed();
    // Characters asked for by themselves, not by names, that the font
    // lacks are named; a search by words has nothing to name.
    const std::u32string lacked = query.words.isEmpty()
        ? MissingCharacters(m_map, std::u32string(query.characters.begin(), query.characters.end()))
        : std::u32string();
    if (found.Count() > 0 && !lacked.empty())
        m_found->setText(tr("%Ln character(s) of the font found for “%1”; %2. Escape goes back to the blocks.", nullptr, int(found.Count()))
                             .arg(typed, tr("the font lacks %n character(s): %1", nullptr, int(lacked.size())).arg(CharacterList(lacked))));
    else if (found.Count() > 0)
        m_found->setText(tr("%Ln character(s) of the font found for “%1”. Escape goes back to the blocks.", nullptr, int(found.Count()))
                             .arg(typed));
    else if (!query.words.isEmpty())
        m_found->setText(tr("No character of the font has a name with the words “%1”.").arg(typed));
    else
        m_found->setText(tr("The font has none of the characters asked for: %1.").arg(CharacterList(lacked)));
    m_found->show();
}

void CharactersPage::ShowBlocks()
{
    m_grids->setCurrentWidget(m_grid);
    m_found->hide();
}

// Back to the blocks: the search is cleared, and the keyboard goes to the grid.
void CharactersPage::LeaveSearch()
{
    if (m_search->text().isEmpty())
        return;
    m_search->clear();
    m_grid->setFocus(Qt::OtherFocusReason);
}

// In the search field, Escape leaves the search, and Down or Enter go to
// what it found. In the grid of finds, Escape leaves the search too. An
// Escape not taken here closes the window, as in any dialog.
bool CharactersPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape && !m_search->text().isEmpty() && (watched == m_search || watched == m_foundGrid)) {
        LeaveSearch();
        return true;
    }
    const bool toFinds = key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == m_search && toFinds && m_grids->currentWidget() == m_foundGrid) {
        m_foundGrid->setFocus(Qt::OtherFocusReason);
        if (const auto first = FirstOf(*m_foundGrid); first && !m_foundGrid->Current())
            m_foundGrid->SetCurrent(*first);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The big glyph and the warning's colour follow a new palette.
void CharactersPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    if (!m_missing->styleSheet().isEmpty())
        m_missing->setStyleSheet(QStringLiteral("color: %1").arg(WarningColour(palette())));
    const auto *grid = static_cast<CharacterGrid *>(m_grids->currentWidget());
    if (grid->Current())
        ShowCharacter(*grid->Current());
}

void CharactersPage::ShowCharacter(char32_t character)
{
    m_glyph->setText(Character(character));
    m_glyph->show();
    m_about->setText(QStringLiteral("%1  %2").arg(CodePointText(character), CharacterName(character)));
    m_copy->setEnabled(true);
    struct Chosen {
        QImage glyph;
        GlyphFacts facts;
    };
    const qreal scale = devicePixelRatioF();
    const QSize size = (QSizeF(BigGlyph, BigGlyph) * scale).toSize();
    // The page's palette: a new one reaches the page before its children.
    const DrawColours colours{palette().color(QPalette::Text).rgb(), palette().color(QPalette::Base).rgb()};
    m_chosen.Run<Chosen>(
        [drawer = m_drawer, query = m_query, character, size, colours](const LatestWork::Cancelled &cancelled) {
            DrawBudget budget(cancelled);
            return Chosen{drawer ? drawer(character, size, colours, budget) : QImage(), query ? query(character) : GlyphFacts{}};
        },
        [this, character, scale](Chosen chosen) {
            chosen.glyph.setDevicePixelRatio(scale);
            if (!chosen.glyph.isNull())
                m_glyph->setPixmap(QPixmap::fromImage(chosen.glyph));
            QStringList lines;
            lines << QStringLiteral("%1  %2").arg(CodePointText(character), CharacterName(character));
            if (chosen.facts.known)
                lines << tr("Glyph %1, advance %2 units")
                             .arg(QString::number(chosen.facts.glyphId), QLocale().toString(chosen.facts.advance, 'g', 6));
            m_about->setText(lines.join(QLatin1Char('\n')));
        });
}

// A drawing or a question of the face stuck inside one call: the face is
// never asked again, the cells show their code points, and the page says why.
void CharactersPage::ShowGivenUp()
{
    m_chosen.Drop();
    m_drawer = {};
    m_query = {};
    // Both grids draw with the one face.
    m_grid->StopDrawing();
    m_foundGrid->StopDrawing();
    m_missing->setText(NeverFinishedSentence());
    m_missing->setStyleSheet(QStringLiteral("color: %1").arg(WarningColour(palette())));
}

void CharactersPage::Copy(char32_t character)
{
    QGuiApplication::clipboard()->setText(Character(character));
}

} // namespace typeglass
