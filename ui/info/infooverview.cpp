#include "ui/info/infooverview.h"

#include "texts/fontinfowords.h"
#include "ui/common/fallbackbudget.h"
#include "texts/languagenames.h"
#include "texts/shownpath.h"
#include "fontfiles/fontinfonames.h"
#include "fontfiles/sfnt.h"

#include <QAbstractTextDocumentLayout>
#include <QCollator>
#include <QCoreApplication>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QtMath>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace typeglass {

namespace {

// A licence is often its whole text; the overview shows its first paragraph.
constexpr qsizetype LicenceShown = 320;
// A description is the font's own words, shown whole up to this length.
constexpr qsizetype DescriptionShown = 600;
// What a line shows of a text a font may make as long as its table allows:
// as much as of a description. Laying out tens of thousands of characters,
// each perhaps of another script from another fallback font, would hold the
// window; the Details tab lists every name whole.
constexpr qsizetype LineShown = DescriptionShown;
// Scripts named one by one; the rest are counted.
constexpr std::size_t ScriptsNamed = 8;
// Languages named one by one, in a line that wraps; the rest are counted.
constexpr qsizetype LanguagesNamed = 40;

// The context of this file's words in the translations, named as the context:
// lupdate takes the one in some places and the other in others.
struct FontInfoOverview {
    Q_DECLARE_TR_FUNCTIONS(FontInfoOverview)
};

QString Count(std::uint64_t n)
{
    return QLocale().toString(qulonglong(n));
}

QString Bounded(const QString &text, qsizetype most)
{
    const QString trimmed = text.trimmed();
    return trimmed.size() > most ? trimmed.left(most).trimmed() + QChar(0x2026) : trimmed;
}

QString FirstOf(const QString &preferred, const QString &otherwise)
{
    return preferred.isEmpty() ? otherwise : preferred;
}

// The first paragraph, cut between words where it is long.
QString Shortened(const QString &text)
{
    QString first = text.section(QLatin1Char('\n'), 0, 0, QString::SectionSkipEmpty).trimmed();
    if (first.size() > LicenceShown) {
        const qsizetype space = first.lastIndexOf(QLatin1Char(' '), LicenceShown);
        first = first.left(space > LicenceShown / 2 ? space : LicenceShown).trimmed() + QChar(0x2026);
    } else if (first.size() < text.trimmed().size()) {
        first += QStringLiteral(" ") + QChar(0x2026);
    }
    return first;
}

// Only web addresses become links: an address the font gives is outside
// input, and a link of another scheme could start any program.
QString LinkOf(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        ? url.toString()
        : QString();
}

// A web address, as far as it goes in running text.
const QRegularExpression &WebAddress()
{
    static const QRegularExpression address(QStringLiteral("https?://[^\\s<>\"]+[^\\s<>\".,;:!?)\\]']"),
                                            QRegularExpression::CaseInsensitiveOption);
    return address;
}

// Plain text as rich text: escaped, its line breaks kept.
QString Escaped(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

// A link that breaks no line inside its address: a word joiner after each
// mark where a line could break ("http://" from the rest), in what is shown
// alone, the link itself as it was.
QString Anchor(const QString &link, const QString &shown)
{
    QString unbroken;
    for (const QChar c : shown) {
        unbroken += c;
        if (!c.isLetterOrNumber())
            unbroken += QChar(0x2060);
    }
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(link.toHtmlEscaped(), unbroken.toHtmlEscaped());
}

bool HoldsWebAddress(const QString &text)
{
    return WebAddress().match(text).hasMatch();
}

QString Format(const FontInfo &info)
{
    if (info.tables.empty())
        return FontInfoOverview::tr("not a font file: no table directory");
    QString outlines;
    if (info.outlineFormat == "TrueType")
        outlines = FontInfoOverview::tr("TrueType outlines");
    else if (info.outlineFormat == "CFF")
        outlines = FontInfoOverview::tr("PostScript outlines (CFF)");
    else if (info.outlineFormat == "CFF2")
        outlines = FontInfoOverview::tr("PostScript outlines (CFF2)");
    else
        outlines = FontInfoOverview::tr("no outlines");
    const QString container = info.sfntVersion == sfnt::CffVersion ? FontInfoOverview::tr("OpenType") : FontInfoOverview::tr("TrueType / OpenType");
    return FontInfoOverview::tr("%1, %2").arg(container, outlines);
}

QString Embedding(const FontInfo &info)
{
    if (!info.os2.value)
        return {};
    QStringList words;
    for (const std::string &permission : EmbeddingPermissions(info.os2.value->fsType))
        words << FontWords(permission);
    return words.join(QLatin1String("; "));
}

QString Scripts(const std::vector<ScriptShare> &scripts)
{
    QStringList named;
    for (std::size_t i = 0; i < scripts.size() && i < ScriptsNamed; ++i)
        named << FontInfoOverview::tr("%1 (%2)").arg(scripts[i].name, Count(scripts[i].characters));
    const QString list = named.join(QLatin1String(", "));
    if (scripts.size() <= ScriptsNamed)
        return list;
    return FontInfoOverview::tr("%1, and %n more", nullptr, int(scripts.size() - ScriptsNamed)).arg(list);
}

// The languages named in the window's language, in its alphabetical order,
// each name once; a list of more than LanguagesNamed ends in how many more.
QString Languages(const std::vector<std::string> &tags)
{
    const QLocale locale;
    QStringList names;
    for (const std::string &tag : tags)
        names << LanguageName(tag, locale);
    names.removeDuplicates();
    QCollator collator(locale);
    std::ranges::sort(names, [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    const qsizetype more = names.size() - LanguagesNamed;
    if (more <= 0)
        return names.join(QLatin1String(", "));
    names.resize(LanguagesNamed);
    return FontInfoOverview::tr("%1, and %n more", nullptr, int(more)).arg(names.join(QLatin1String(", ")));
}

QString Counts(const FontInfo &info)
{
    QStringList parts;
    if (info.numGlyphs.value)
        parts << FontInfoOverview::tr("%1 glyphs").arg(Count(*info.numGlyphs.value));
    if (info.cmap.value)
        parts << FontInfoOverview::tr("%1 characters").arg(Count(info.cmap.value->map.Count()));
    return parts.join(QLatin1String(", "));
}

// The full names the font gives besides the face's, each with the platform
// and language of its record, one a line.
QString OtherFullNamesLines(const FontInfo &info)
{
    QStringList lines;
    qsizetype length = 0;
    for (const NameInfo *name : OtherFullNames(info)) {
        // The line is cut where it is shown; names past that are not put in words.
        if (length > LineShown)
            break;
        const NameRecord &r = name->record;
        const std::string_view platform = PlatformName(r.platformID);
        const std::string_view language = LanguageName(r.platformID, r.languageID);
        lines << FontInfoOverview::tr("%1 (%2, %3)")
                     .arg(VisibleText(Words(name->text).remove(QChar(0))),
                          platform.empty() ? FontInfoOverview::tr("platform %1").arg(r.platformID) : FontWords(platform),
                          language.empty() ? FontInfoOverview::tr("language %1").arg(Hex(r.languageID, 4)) : FontWords(language));
        length += lines.back().size() + 1;
    }
    return lines.join(QLatin1Char('\n'));
}

QString FileLine(const FaceInformation &facts)
{
    const QString path = QFile::decodeName(QByteArray::fromStdString(facts.path));
    if (!facts.readError.isEmpty())
        return FontInfoOverview::tr("%1 (%2)").arg(path, facts.readError);
    // Faces count from 0, as the font list and the face chooser count them.
    if (facts.info.collection && !facts.info.faceMissing)
        return FontInfoOverview::tr("%1 (%2 bytes), face %3 of %4")
            .arg(path, Count(facts.info.fileSize), Count(facts.info.facePosition), Count(facts.info.faceCount));
    return FontInfoOverview::tr("%1 (%2 bytes)").arg(path, Count(facts.info.fileSize));
}


// A text shown whole on asking: a name's text, which the reader keeps
// bounded, is all there.
constexpr qsizetype WholeShown = 4000;

// Characters the window's font lacks shown on the whole page, the title's
// and every line's together: enough for a font's names in the scripts of
// its own, few enough that the page is laid out in a few milliseconds
// however many of them a name table holds.
constexpr qsizetype PageFallback = 64;

QString ShownBounded(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.size() > LineShown ? trimmed.left(LineShown) + QChar(0x2026) : trimmed;
}

// What a line shows: plain text, or rich text only where it holds a link.
void SetValueText(QLabel &value, const OverviewLine &line, const QString &text)
{
    const bool linked = !line.link.isEmpty() && !text.isEmpty();
    if (!linked && !HoldsWebAddress(text)) {
        value.setTextFormat(Qt::PlainText);
        value.setTextInteractionFlags(Qt::TextSelectableByMouse);
        value.setText(text);
        return;
    }
    QString html = LinkedHtml(text);
    // The line's own link follows its text, unless the text shows it already.
    if (linked && !text.contains(line.link))
        html += QStringLiteral(" ") + Anchor(line.link, line.link);
    value.setTextFormat(Qt::RichText);
    value.setTextInteractionFlags(Qt::TextBrowserInteraction);
    value.setOpenExternalLinks(true);
    value.setText(html);
}

// A wrapped line whose sizes are found with few layouts of its text. QLabel
// lays a wrapped text out ten times or more to find its sizes, and twice
// more for each width asked, each time looking in the fallback fonts again
// for every character its font lacks, and once more to paint it; here the
// sizes are one layout at each width asked that it wraps at (a text that
// wraps nowhere, one layout at all), kept while the text and font stay, and
// the last of them is painted.
class WrappedValue final : public QLabel {
public:
    using QLabel::QLabel;

    // As wide as its widest word, as QLabel makes it, and a line high. A
    // word of characters the font lacks is reckoned at an average width
    // rather than looked up in the fallback fonts once more.
    QSize minimumSizeHint() const override
    {
        Forget();
        if (!m_minimum.isValid()) {
            const QFontMetrics metrics = fontMetrics();
            const QRawFont own = QRawFont::fromFont(font());
            const auto held = [&own](const QString &word) {
                return std::ranges::all_of(word, [&own](QChar c) { return own.supportsCharacter(c); });
            };
            const QString words = textFormat() == Qt::PlainText ? text() : QTextDocumentFragment::fromHtml(text()).toPlainText();
            static const QRegularExpression spaces(QStringLiteral("\\s+"));
            // Longest first, each once: a word no wider at most than the
            // widest measured yet is not laid out, nor are the shorter ones.
            QStringList byLength = words.split(spaces, Qt::SkipEmptyParts);
            byLength.removeDuplicates();
            std::ranges::stable_sort(byLength, std::ranges::greater{}, &QString::size);
            int widest = 0;
            for (const QString &word : byLength) {
                if (word.size() * metrics.maxWidth() <= widest)
                    break;
                widest = std::max(widest, held(word) ? metrics.horizontalAdvance(word) : int(word.size()) * metrics.averageCharWidth());
            }
            const QMargins margins = contentsMargins();
            m_minimum = QSize(widest + margins.left() + margins.right(), metrics.height() + margins.top() + margins.bottom());
        }
        return m_minimum;
    }
    // As wide as the eighty characters QLabel tries first, as high as at
    // the width last asked, or a line: the page's layout asks its height
    // for the width it has.
    QSize sizeHint() const override
    {
        Forget();
        const int width = fontMetrics().averageCharWidth() * 80;
        return QSize(width, m_heights.empty() ? minimumSizeHint().height() : m_heights.back().second);
    }
    int heightForWidth(int width) const override
    {
        Forget();
        const auto kept = std::ranges::find(m_heights, width, &std::pair<int, int>::first);
        if (kept != m_heights.end())
            return kept->second;
        const int height = HeightAt(width);
        m_heights.emplace_back(width, height);
        return height;
    }

protected:
    // QLabel lays its text out once more to paint it; the document laid
    // out for its height is painted instead, as QLabel paints its own,
    // where it holds the lines the label shows. A selection, and the
    // keyboard's focus on a link, QLabel paints itself.
    void paintEvent(QPaintEvent *event) override
    {
        Forget();
        const QRect contents = contentsRect();
        if (hasSelectedText() || hasFocus() || !m_document || !ShowsAsLaidOut(contents.width())) {
            QLabel::paintEvent(event);
            return;
        }
        const QTextDocument &document = *m_document;
        const qreal textHeight = document.documentLayout()->documentSize().height();
        qreal below = 0;
        if (alignment() & Qt::AlignVCenter)
            below = std::max((contents.height() - textHeight) / 2, qreal(0));
        else if (alignment() & Qt::AlignBottom)
            below = std::max(contents.height() - textHeight, qreal(0));
        const QRect shown = QRectF(contents.x(), contents.y() + below, contents.width(), contents.height()).toAlignedRect();
        QStyleOption option;
        option.initFrom(this);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = option.palette;
        if (foregroundRole() != QPalette::Text && isEnabled())
            context.palette.setColor(QPalette::Text, context.palette.color(foregroundRole()));
        QPainter painter(this);
        painter.translate(shown.topLeft());
        painter.setClipRect(shown.translated(-shown.topLeft()));
        document.documentLayout()->draw(&painter, context);
    }

private:
    // The text laid out as the label lays it out, in a document of its own
    // (QLabel's own one is laid out twice for each width it is asked),
    // kept while the text and font stay, to be painted.
    // A text no line of which wrapped at one width is laid out the same at
    // any width its lines fit: its height there is the one found.
    int HeightAt(int width) const
    {
        const QMargins margins = contentsMargins();
        const int room = std::max(width - margins.left() - margins.right(), 0);
        if (m_unwrapped && room >= m_unwrapped->room)
            return m_unwrapped->height;
        QTextDocument &document = Document();
        document.setTextWidth(room);
        const int height = qCeil(document.size().height()) + margins.top() + margins.bottom();
        m_laidOutUnwrapped = NoLineWrapped(document);
        if (m_laidOutUnwrapped) {
            // A glyph may reach past its advance, and a line ending in one
            // breaks before its advance reaches the edge: a line's height
            // to spare is more than any such reach.
            m_unwrapped = Unwrapped{qCeil(document.idealWidth()) + fontMetrics().height(), height};
        }
        return height;
    }

    // Whether the document's lines are those the label shows `room` wide:
    // laid out that wide, or unwrapped, left to right and from the left,
    // where nothing moves with the width.
    bool ShowsAsLaidOut(int room) const
    {
        if (m_document->textWidth() == room)
            return true;
        if (!m_laidOutUnwrapped || !m_unwrapped || room < m_unwrapped->room)
            return false;
        if ((alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignLeft)
            return false;
        for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next())
            if (block.textDirection() != Qt::LeftToRight || block.blockFormat().alignment() != Qt::AlignLeft)
                return false;
        return true;
    }

    static bool NoLineWrapped(const QTextDocument &document)
    {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            if (block.layout()->lineCount() > 1)
                return false;
        return true;
    }

    QTextDocument &Document() const
    {
        if (m_document)
            return *m_document;
        m_document = std::make_unique<QTextDocument>();
        QTextDocument &document = *m_document;
        document.setUndoRedoEnabled(false);
        document.setDefaultFont(font());
        QTextOption option = document.defaultTextOption();
        option.setAlignment(alignment());
        option.setWrapMode(QTextOption::WordWrap);
        document.setDefaultTextOption(option);
        if (textFormat() == Qt::PlainText)
            document.setPlainText(text());
        else
            document.setHtml(text());
        QTextFrameFormat frame = document.rootFrame()->frameFormat();
        frame.setMargin(0);
        document.rootFrame()->setFrameFormat(frame);
        return document;
    }

    // The sizes kept are of the text and font they were found for.
    void Forget() const
    {
        if (text() == m_sizesOf && font() == m_sizesIn)
            return;
        m_heights.clear();
        m_minimum = QSize();
        m_document.reset();
        m_unwrapped.reset();
        m_laidOutUnwrapped = false;
        m_sizesOf = text();
        m_sizesIn = font();
    }

    mutable std::vector<std::pair<int, int>> m_heights; // width asked, height it gives
    mutable std::unique_ptr<QTextDocument> m_document;
    // The room the text needs to lay out as it did unwrapped, and its height then.
    struct Unwrapped {
        int room = 0;
        int height = 0;
    };
    mutable std::optional<Unwrapped> m_unwrapped;
    mutable bool m_laidOutUnwrapped = false; // the document's lines are its unwrapped ones
    mutable QSize m_minimum;
    mutable QString m_sizesOf;
    mutable QFont m_sizesIn;
};

QLabel *ValueLabel(const OverviewLine &line, QWidget &page, FallbackBudget &budget)
{
    auto *value = new WrappedValue(&page);
    value->setObjectName(QStringLiteral("overview-") + QLatin1String(line.key));
    value->setWordWrap(true);
    SetValueText(*value, line, budget.Take(ShownBounded(line.text)));
    return value;
}

// A line shown shortened, under it a toggle between it and its whole text.
QWidget *ValueWithToggle(const OverviewLine &line, QWidget &page, FallbackBudget &budget)
{
    auto *box = new QWidget(&page);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *value = ValueLabel(line, *box, budget);
    auto *toggle = new QPushButton(FontInfoOverview::tr("Show all"), box);
    toggle->setObjectName(QStringLiteral("overview-") + QLatin1String(line.key) + QStringLiteral("-showAll"));
    toggle->setCheckable(true);
    toggle->setFlat(true);
    layout->addWidget(value);
    layout->addWidget(toggle, 0, Qt::AlignLeft);
    QObject::connect(toggle, &QPushButton::toggled, value, [value, toggle, line](bool all) {
        FallbackBudget shown(value->font(), PageFallback);
        SetValueText(*value, line, shown.Take(all ? Bounded(line.whole, WholeShown) : ShownBounded(line.text)));
        toggle->setText(all ? FontInfoOverview::tr("Show less") : FontInfoOverview::tr("Show all"));
    });
    return box;
}

} // namespace

std::vector<OverviewLine> OverviewLines(const FaceInformation &facts, const QString &features, const QString &axes,
                                        const QString &colour, const QString &installedNote)
{
    const FontInfo &info = facts.info;
    // A font's words with their control characters shown by code point,
    // as the window shows every name read from a file.
    const auto named = [&info](std::uint16_t nameID) { return VisibleLines(BestName(info, nameID)); };
    const QString family = FirstOf(named(NameID::TypographicFamily), named(NameID::Family));
    const QString style = FirstOf(named(NameID::TypographicSubfamily), named(NameID::Subfamily));
    const QString designerLink = LinkOf(BestName(info, NameID::DesignerURL));
    const QString vendorLink = LinkOf(BestName(info, NameID::VendorURL));
    const QString licenceLink = LinkOf(BestName(info, NameID::LicenseURL));
    QString foundry = named(NameID::Manufacturer);
    if (info.os2.value && !info.os2.value->vendorID.empty()) {
        // Fonts pad a short vendor ID with NULs as often as with spaces; one
        // of padding alone names no vendor.
        QString vendor = Words(info.os2.value->vendorID);
        vendor.remove(QChar(0));
        vendor = VisibleText(vendor.trimmed());
        if (!vendor.isEmpty())
            foundry = foundry.isEmpty() ? FontInfoOverview::tr("vendor ID %1").arg(vendor) : FontInfoOverview::tr("%1 (vendor ID %2)").arg(foundry, vendor);
    }
    const QString licenceWhole = named(NameID::License).trimmed();
    QString licence = Shortened(licenceWhole);
    if (licence.isEmpty() && !licenceLink.isEmpty())
        licence = licenceLink;
    return {
        {"otherFullNames", FontInfoOverview::tr("Other full names"), OtherFullNamesLines(info), {}, {}},
        {"family", FontInfoOverview::tr("Family"), family, {}, {}},
        {"style", FontInfoOverview::tr("Style"), style, {}, {}},
        {"version", FontInfoOverview::tr("Version"), named(NameID::Version), {}, {}},
        {"description", FontInfoOverview::tr("Description"), Bounded(named(NameID::Description), DescriptionShown), {}, {}},
        {"sampleText", FontInfoOverview::tr("Sample text"), Bounded(named(NameID::SampleText), DescriptionShown), {}, {}},
        {"designer", FontInfoOverview::tr("Designer"), FirstOf(named(NameID::Designer), designerLink), designerLink, {}},
        {"foundry", FontInfoOverview::tr("Foundry"), FirstOf(foundry, vendorLink), vendorLink, {}},
        {"copyright", FontInfoOverview::tr("Copyright"), named(NameID::Copyright), {}, {}},
        {"trademark", FontInfoOverview::tr("Trademark"), named(NameID::Trademark), {}, {}},
        {"licence", FontInfoOverview::tr("Licence"), licence, licenceLink, licence.size() < licenceWhole.size() ? licenceWhole : QString()},
        {"embedding", FontInfoOverview::tr("Embedding"), Embedding(info), {}, {}},
        {"format", FontInfoOverview::tr("Format"), facts.readError.isEmpty() ? Format(info) : QString(), {}, {}},
        {"glyphs", FontInfoOverview::tr("Glyphs"), Counts(info), {}, {}},
        {"scripts", FontInfoOverview::tr("Scripts"), Scripts(facts.scripts), {}, {}},
        {"languages", FontInfoOverview::tr("Languages"), Languages(facts.languages), {}, {}},
        {"features", FontInfoOverview::tr("Layout features"), features, {}, {}},
        {"axes", FontInfoOverview::tr("Variation axes"), axes, {}, {}},
        {"colour", FontInfoOverview::tr("Colour"), colour, {}, {}},
        {"file", FontInfoOverview::tr("File"), FileLine(facts), {}, {}},
        {"installed", FontInfoOverview::tr("Installed"), installedNote, {}, {}},
    };
}

QString LinkedHtml(const QString &text)
{
    QString html;
    qsizetype done = 0;
    for (auto matches = WebAddress().globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        const QString link = LinkOf(match.captured());
        if (link.isEmpty())
            continue;
        html += Escaped(text.mid(done, match.capturedStart() - done)) + Anchor(link, match.captured());
        done = match.capturedEnd();
    }
    return html + Escaped(text.mid(done));
}

std::vector<OverviewLine> NotAFontLines(const FaceInformation &facts, const QString &reason)
{
    return {
        {"problem", FontInfoOverview::tr("Problem"), reason, {}, {}},
        {"file", FontInfoOverview::tr("File"), FileLine(facts), {}, {}},
    };
}

OverviewPage::OverviewPage(QWidget *parent) : QScrollArea(parent)
{
    setObjectName("overview");
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
}

// A fresh page for each overview, its rows made, filled and hidden before
// it is shown: its layout is worked out once, when it is put in, rather
// than once for every row shown or hidden, each time laying out every
// wrapped label again.
void OverviewPage::Show(const QString &title, const std::vector<OverviewLine> &lines)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    FallbackBudget budget(font(), PageFallback);
    auto *heading = new WrappedValue(budget.Take(ShownBounded(title)), page);
    heading->setObjectName("overviewTitle");
    heading->setTextFormat(Qt::PlainText);
    heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    heading->setWordWrap(true);
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    heading->setFont(big);
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The form is in the page before its rows are: each row's label is then
    // made a child of the page, not a window of its own that showing the
    // row would put on the screen and lay out.
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addStretch(1);
    for (const OverviewLine &line : lines) {
        if (line.whole.isEmpty())
            form->addRow(line.label, ValueLabel(line, *page, budget));
        else
            form->addRow(line.label, ValueWithToggle(line, *page, budget));
        // A row is shown with the page; showing it now would lay out the
        // widgets of a line with a toggle at once, at a size not yet known.
        if (line.text.isEmpty())
            form->setRowVisible(form->rowCount() - 1, false);
    }
    setWidget(page);
}

} // namespace typeglass
