/*
 * Turns the facts read from a font file into labelled lines of plain text, and those into one HTML
 * table in a single label. OverviewLines leaves the text of a line empty when the font has nothing
 * to say there, and OverviewPage::Show drops such lines and escapes the rest. A link travels
 * beside its text and has passed LinkOf's check of its scheme, because the label opens links
 * outside the program.
 */
#include "infooverview.h"

#include "fontfiles/fontinfonames.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QUrl>

namespace typeglass {

namespace {

namespace MoreNameID {
constexpr std::uint16_t Manufacturer = 8;
constexpr std::uint16_t Designer = 9;
constexpr std::uint16_t VendorURL = 11;
constexpr std::uint16_t DesignerURL = 12;
constexpr std::uint16_t License = 13;
constexpr std::uint16_t LicenseURL = 14;
constexpr std::uint16_t TypographicFamily = 16;
constexpr std::uint16_t TypographicSubfamily = 17;
} // namespace MoreNameID

// A licence is often its whole text; the overview shows its first paragraph.
constexpr qsizetype LicenceShown = 320;
// Scripts named one by one; the rest are counted.
constexpr std::size_t ScriptsNamed = 8;

constexpr std::uint32_t OpenTypeWithCff = 0x4F54544F; // 'OTTO'

// The helpers are free functions, so the translation context is named here. A count of zero or
// more picks the plural form and fills in %n; -1 leaves plurals out.
QString Tr(const char *text, int n = -1)
{
    return QCoreApplication::translate("FontInfoOverview", text, nullptr, n);
}

// Groups digits as the default locale does: 1234567 reads 1,234,567 in an English one.
QString Count(std::uint64_t n)
{
    return QLocale().toString(qulonglong(n));
}

QString FirstOf(const QString &preferred, const QString &otherwise)
{
    return preferred.isEmpty() ? otherwise : preferred;
}

QString Shortened(const QString &text)
{
    // Takes the first non-empty line. One of 400 characters is cut to 320 plus an ellipsis; a
    // short one with more text after it gets a space and an ellipsis. An empty text stays empty,
    // which the licence's fallback relies on.
    QString first = text.section(QLatin1Char('\n'), 0, 0, QString::SectionSkipEmpty).trimmed();
    if (first.size() > LicenceShown)
        first = first.left(LicenceShown).trimmed() + QChar(0x2026);
    else if (first.size() < text.trimmed().size())
        first += QStringLiteral(" ") + QChar(0x2026);
    return first;
}

// Only web and mail addresses become links; anything else a font claims
// stays text.
QString LinkOf(const QString &address)
{
    // A bare host name has no scheme, so it gives no link.
    const QUrl url(address.trimmed());
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        ? url.toString()
        : QString();
}

QString Format(const FontInfo &info)
{
    if (info.tables.empty())
        return Tr("not a font file: no table directory");
    QString outlines;
    if (info.outlineFormat == "TrueType")
        outlines = Tr("TrueType outlines");
    else if (info.outlineFormat == "CFF")
        outlines = Tr("PostScript outlines (CFF)");
    else if (info.outlineFormat == "CFF2")
        outlines = Tr("PostScript outlines (CFF2)");
    else
        outlines = Tr("no outlines");
    // Files with TrueType outlines carry the same version whether or not they use OpenType
    // features, so only 'OTTO' is named plainly.
    const QString container = info.sfntVersion == OpenTypeWithCff ? Tr("OpenType") : Tr("TrueType / OpenType");
    return Tr("%1, %2").arg(container, outlines);
}

QString Embedding(const FontInfo &info)
{
    // Without an OS/2 table nothing is known of the permissions, so the line is dropped.
    if (!info.os2.value)
        return {};
    QStringList words;
    for (const std::string &permission : EmbeddingPermissions(info.os2.value->fsType))
        words << QString::fromStdString(permission);
    return words.join(QLatin1String("; "));
}

QString Scripts(const std::vector<ScriptShare> &scripts)
{
    QStringList named;
    // With 11 scripts, the first 8 are named in the order given, then "and 3 more".
    for (std::size_t i = 0; i < scripts.size() && i < ScriptsNamed; ++i)
        named << Tr("%1 (%2)").arg(scripts[i].name, Count(scripts[i].characters));
    if (scripts.size() > ScriptsNamed)
        named << Tr("and %n more", int(scripts.size() - ScriptsNamed));
    return named.join(QLatin1String(", "));
}

QString Counts(const FontInfo &info)
{
    QStringList parts;
    if (info.numGlyphs.value)
        parts << Tr("%1 glyphs").arg(Count(*info.numGlyphs.value));
    if (info.cmap.value)
        parts << Tr("%1 characters").arg(Count(info.cmap.value->map.Count()));
    return parts.join(QLatin1String(", "));
}

QString FileLine(const FontFacts &facts)
{
    const QString path = QFile::decodeName(QByteArray::fromStdString(facts.path));
    if (!facts.readError.isEmpty())
        return Tr("%1 (%2)").arg(path, facts.readError);
    return Tr("%1 (%2 bytes)").arg(path, Count(facts.info.fileSize));
}

} // namespace

std::vector<OverviewLine> OverviewLines(const FontFacts &facts, const QString &features, const QString &axes,
                                        const QString &colour, const QString &installedNote)
{
    const FontInfo &info = facts.info;
    // The older family name is meant for groups of at most four styles, so a light weight may have
    // its weight in that name; the typographic name, where present, keeps the whole family
    // together.
    const QString family = FirstOf(BestName(info, MoreNameID::TypographicFamily), BestName(info, NameID::Family));
    const QString style = FirstOf(BestName(info, MoreNameID::TypographicSubfamily), BestName(info, NameID::Subfamily));
    const QString designerLink = LinkOf(BestName(info, MoreNameID::DesignerURL));
    const QString vendorLink = LinkOf(BestName(info, MoreNameID::VendorURL));
    const QString licenceLink = LinkOf(BestName(info, MoreNameID::LicenseURL));
    QString foundry = BestName(info, MoreNameID::Manufacturer);
    // The vendor ID is padded with spaces to four characters, hence the trimming; one of spaces
    // alone adds nothing. Without a manufacturer name the ID stands by itself.
    if (info.os2.value && !info.os2.value->vendorID.empty()) {
        const QString vendor = QString::fromUtf8(info.os2.value->vendorID).trimmed();
        if (!vendor.isEmpty())
            foundry = foundry.isEmpty() ? Tr("vendor ID %1").arg(vendor) : Tr("%1 (vendor ID %2)").arg(foundry, vendor);
    }
    QString licence = Shortened(BestName(info, MoreNameID::License));
    // Show skips a line without text even if it has a link, so the address serves as text here, as
    // it does for the designer and the foundry.
    if (licence.isEmpty() && !licenceLink.isEmpty())
        licence = licenceLink;
    // The order here is the order on screen. Format stays empty after a read error, so that a file
    // that could not be read is not called "not a font file"; the File line gives the error.
    return {
        {Tr("Family"), family, {}},
        {Tr("Style"), style, {}},
        {Tr("Version"), BestName(info, NameID::Version), {}},
        {Tr("Designer"), FirstOf(BestName(info, MoreNameID::Designer), designerLink), designerLink},
        {Tr("Foundry"), FirstOf(foundry, vendorLink), vendorLink},
        {Tr("Copyright"), BestName(info, NameID::Copyright), {}},
        {Tr("Licence"), licence, licenceLink},
        {Tr("Embedding"), Embedding(info), {}},
        {Tr("Format"), facts.readError.isEmpty() ? Format(info) : QString(), {}},
        {Tr("Glyphs"), Counts(info), {}},
        {Tr("Scripts"), Scripts(facts.scripts), {}},
        {Tr("Layout features"), features, {}},
        {Tr("Variation axes"), axes, {}},
        {Tr("Colour"), colour, {}},
        {Tr("File"), FileLine(facts), {}},
        {Tr("Installed"), installedNote, {}},
    };
}

OverviewPage::OverviewPage(QWidget *parent) : QScrollArea(parent)
{
    setObjectName("overview");
    // Keeps the label as wide as the view, so long lines wrap instead of scrolling sideways.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    m_text = new QLabel;
    m_text->setObjectName("overviewText");
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setTextInteractionFlags(Qt::TextBrowserInteraction);
    m_text->setOpenExternalLinks(true);
    m_text->setContentsMargins(8, 8, 8, 8);
    setWidget(m_text);
}

void OverviewPage::Show(const QString &title, const std::vector<OverviewLine> &lines)
{
    // Escaping comes before the line breaks are put in; the other way round, the <br> tags would
    // show as text.
    const auto html = [](const QString &text) { return text.trimmed().toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")); };
    QString text = QStringLiteral("<h2>%1</h2><table cellspacing=\"0\" cellpadding=\"3\">").arg(html(title));
    for (const OverviewLine &line : lines) {
        if (line.text.isEmpty())
            continue;
        // Where the address stands in for the text, only the link is written, so it does not
        // appear twice.
        QString value = line.text == line.link ? QString() : html(line.text);
        if (!line.link.isEmpty())
            value += QStringLiteral(" <a href=\"%1\">%1</a>").arg(line.link.toHtmlEscaped());
        // Both values go into one arg call: with two calls in a row, a "%2" inside the first value
        // would be replaced by the second.
        text += QStringLiteral("<tr><td style=\"padding-right: 12px\">%1</td><td>%2</td></tr>").arg(html(line.label), value);
    }
    m_text->setText(text + QStringLiteral("</table>"));
}

} // namespace typeglass
