/*
 * Joins a list of Unicode blocks, the character grid and a strip about the chosen character into
 * one page for a font. Show hands the map and the drawer to the grid, then fills the list from the
 * grid's own layout, so that a list row and a block share an index. Choosing a cell makes the grid
 * emit CurrentChanged, and ShowCharacter answers with text at once and with a picture and glyph
 * facts later, through m_chosen. ShowNothing empties all of it and puts a reason in the place of
 * the missing characters.
 */
#include "characterspage.h"

#include "unicodenames.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace typeglass {

namespace {

constexpr int BigGlyph = 96;
// Lacking characters listed one by one; the rest are counted.
constexpr std::size_t MissingNamed = 24;

QString Character(char32_t c)
{
    // A character above U+FFFF becomes a surrogate pair, so the string can hold two UTF-16 units
    // for one character: U+1F600 gives D83D DE00.
    return QString::fromUcs4(&c, 1);
}

} // namespace

CharactersPage::CharactersPage(QWidget *parent) : QWidget(parent)
{
    setObjectName("characters");
    m_missing = new QLabel(this);
    m_missing->setObjectName("missingCharacters");
    m_missing->setWordWrap(true);
    m_missing->setTextFormat(Qt::PlainText);
    m_blocks = new QListWidget(this);
    m_blocks->setObjectName("blockList");
    m_blocks->setUniformItemSizes(true);
    m_blocks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_blocks->setTextElideMode(Qt::ElideRight);
    m_grid = new CharacterGrid(this);
    m_glyph = new QLabel(this);
    m_glyph->setObjectName("characterGlyph");
    m_glyph->setFixedSize(BigGlyph, BigGlyph);
    m_glyph->setAlignment(Qt::AlignCenter);
    // The glyph is drawn on the base colour: the label shows that colour
    // around it too.
    m_glyph->setAutoFillBackground(true);
    // ShowCharacter reads these same two palette roles from the label when it picks the colours to
    // draw with, so change them together.
    m_glyph->setBackgroundRole(QPalette::Base);
    m_glyph->setForegroundRole(QPalette::Text);
    m_about = new QLabel(this);
    m_about->setObjectName("characterAbout");
    m_about->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_about->setWordWrap(true);
    m_copy = new QPushButton(tr("Cop&y Character"), this);
    m_copy->setObjectName("copyCharacter");
    m_copy->setEnabled(false);

    auto *split = new QSplitter(this);
    split->addWidget(m_blocks);
    split->addWidget(m_grid);
    // Index 1 is the grid: it takes the width the window gains, while the block list keeps its
    // own.
    split->setStretchFactor(1, 1);
    split->setSizes({180, 520});
    auto *chosen = new QHBoxLayout;
    chosen->addWidget(m_glyph);
    chosen->addWidget(m_about, 1);
    chosen->addWidget(m_copy, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_missing);
    layout->addWidget(split, 1);
    layout->addLayout(chosen);

    connect(m_grid, &CharacterGrid::CurrentChanged, this, &CharactersPage::ShowCharacter);
    connect(m_grid, &CharacterGrid::Activated, this, &CharactersPage::Copy);
    connect(m_copy, &QPushButton::clicked, this, [this] {
        if (m_grid->Current())
            Copy(*m_grid->Current());
    });
    // The row is used as an index into the layout's blocks, which holds because Show adds one item
    // for each block in order. A list without a current item reports row -1, which is passed over.
    connect(m_blocks, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && std::size_t(row) < m_grid->Layout().Blocks().size())
            m_grid->ScrollToBlock(m_grid->Layout().Blocks()[std::size_t(row)].first);
    });
}

void CharactersPage::ShowNothing(const QString &reason)
{
    // Work for an earlier character is dropped first, since its result would write into the labels
    // cleared below.
    m_chosen.Drop();
    m_drawer = {};
    m_query = {};
    m_grid->SetCharacters(CharacterMap(), {});
    {
        // Clearing the list can change its current row, and the signal for that would scroll the
        // grid.
        const QSignalBlocker blocker(m_blocks);
        m_blocks->clear();
    }
    m_missing->setText(reason);
    m_missing->setStyleSheet(QString());
    m_glyph->clear();
    m_about->clear();
    m_copy->setEnabled(false);
}

void CharactersPage::Show(const CharacterMap &map, const QString &sampleText, CharacterGrid::GlyphDrawer drawer, GlyphQuery query)
{
    m_chosen.Drop();
    // The drawer is copied here before the original is moved into the grid: the page draws the
    // large glyph with its own copy.
    m_drawer = drawer;
    m_query = std::move(query);
    // This must come before the list is filled, because SetCharacters builds the layout whose
    // blocks are read below.
    m_grid->SetCharacters(map, std::move(drawer));
    {
        const QSignalBlocker blocker(m_blocks);
        m_blocks->clear();
        for (const auto &block : m_grid->Layout().Blocks()) {
            const QString name = block.name.empty() ? tr("Outside every block")
                                                    : QString::fromUtf8(block.name.data(), qsizetype(block.name.size()));
            m_blocks->addItem(tr("%1 (%2)").arg(name, QLocale().toString(qulonglong(block.count))));
        }
    }
    ShowMissing(map, sampleText);
    m_glyph->clear();
    m_about->setText(tr("%Ln character(s) mapped. Choose one to see what it is; double-click or Enter copies it.", nullptr,
                        int(m_grid->Layout().CharacterCount())));
    m_copy->setEnabled(false);
}

void CharactersPage::ShowMissing(const CharacterMap &map, const QString &sampleText)
{
    const std::u32string missing = MissingCharacters(map, sampleText.toStdU32String());
    if (missing.empty()) {
        m_missing->setText(tr("Every character of the sample text is in the font."));
        m_missing->setStyleSheet(QString());
        return;
    }
    QStringList named;
    // Names the first 24 and counts the rest: 30 missing characters give 24 names and "and 6
    // more".
    for (std::size_t i = 0; i < missing.size() && i < MissingNamed; ++i)
        named << QStringLiteral("%1 %2").arg(Character(missing[i]), CodePointText(missing[i]));
    if (missing.size() > MissingNamed)
        named << tr("and %n more", nullptr, int(missing.size() - MissingNamed));
    m_missing->setText(tr("The font lacks %n character(s) of the sample text: %1", nullptr, int(missing.size()))
                           .arg(named.join(QLatin1String(", "))));
    m_missing->setStyleSheet(QStringLiteral("color: #b00020"));
}

void CharactersPage::ShowCharacter(char32_t character)
{
    // The label's own font shows the character until the drawn picture replaces it, and goes on
    // showing it when the picture comes back null.
    m_glyph->setText(Character(character));
    m_about->setText(QStringLiteral("%1  %2").arg(CodePointText(character), CharacterName(character)));
    m_copy->setEnabled(true);
    struct Chosen {
        QImage glyph;
        GlyphFacts facts;
    };
    const qreal scale = devicePixelRatioF();
    // The picture is made in device pixels and marked with the scale when it arrives: at a scale
    // of 1.5 it is 144 pixels wide and still fills the 96 of the label.
    const QSize size = (QSizeF(BigGlyph, BigGlyph) * scale).toSize();
    const DrawColours colours{m_glyph->palette().color(QPalette::Text).rgb(), m_glyph->palette().color(QPalette::Base).rgb()};
    // The work gets copies of the drawer, the query and the colours, so it reads no member of the
    // page while it runs. Either function may be empty, which yields a null image or facts that
    // are not known.
    m_chosen.Run<Chosen>(
        [drawer = m_drawer, query = m_query, character, size, colours](const LatestWork::Overtaken &overtaken) {
            DrawBudget budget(overtaken);
            return Chosen{drawer ? drawer(character, size, colours, budget) : QImage(), query ? query(character) : GlyphFacts{}};
        },
        [this, character, scale](Chosen chosen) {
            chosen.glyph.setDevicePixelRatio(scale);
            if (!chosen.glyph.isNull())
                m_glyph->setPixmap(QPixmap::fromImage(chosen.glyph));
            QStringList lines;
            // The first line is written again because setText replaces the whole text; the glyph's
            // number and advance follow only when the facts are known.
            lines << QStringLiteral("%1  %2").arg(CodePointText(character), CharacterName(character));
            if (chosen.facts.known)
                lines << tr("Glyph %1, advance %2 units")
                             .arg(QString::number(chosen.facts.glyphId), QLocale().toString(chosen.facts.advance, 'g', 6));
            m_about->setText(lines.join(QLatin1Char('\n')));
        });
}

void CharactersPage::Copy(char32_t character)
{
    QGuiApplication::clipboard()->setText(Character(character));
}

} // namespace typeglass
