/*
 * Lays out what was read from a font as one plain text, section by section. FontInfoText creates a
 * Sheet and passes it through the Add functions, each of which starts with a heading and then adds
 * lines; Joined makes the final string. Sections read from a single table give its state to the
 * heading and write details when a value is present, so a damaged table still appears by name. The
 * Sheet holds the caller's show function, and names, vendor ID and sample characters pass through
 * Outside before they are put in a line.
 */
#include "texts/fontinfotext.h"
#include "texts/fontinfowords.h"

#include "fontfiles/fontinfonames.h"
#include "fontfiles/shownbycodepoint.h"
#include "fontfiles/unicodeblocks.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <climits>

namespace typeglass {

namespace {

// The context of this file's words in the translations, named as the context:
// lupdate takes the one in some places and the other in others.
struct FontInfoText {
    // The public function further down has the same name. FontInfoText::tr still finds this
    // struct, because lookup of a name before :: ignores functions.
    Q_DECLARE_TR_FUNCTIONS(FontInfoText)
};

// For counts and sizes, with digits grouped by the locale. Values such as IDs, units per em and
// metrics use QString::number and stay ungrouped.
QString Number(qint64 value)
{
    return QLocale().toString(value);
}

// Builds the text one section at a time: a heading, then "label  value" lines.
// Text from the file and from the user goes into a template only as an
// argument of one arg() call, so that a "%1" in it is shown, not replaced.
class Sheet {
public:
    explicit Sheet(ShowOutsideText show) : m_show(show) {}
    // Text that came from outside the program, as the reader of this sheet sees it.
    QString Outside(const QString &text) const { return m_show ? m_show(text) : text; }

    void Heading(const QString &title, TableState state = TableState::Whole)
    {
        // The blank line separates sections, so the first heading goes without one.
        if (!m_lines.isEmpty())
            m_lines << QString();
        // A whole table has no state words and shows its title alone; a truncated one reads "Names
        // (name): truncated".
        const QString damage = StateWords(state);
        m_lines << (damage.isEmpty() ? title : FontInfoText::tr("%1: %2").arg(title, damage));
    }
    void Line(const QString &label, const QString &value)
    {
        // Two spaces, a label padded to 22 and two more spaces put the value after 26 characters.
        // A longer label is not cut; it pushes its value to the right.
        m_lines << QStringLiteral("  %1  %2").arg(label.leftJustified(LabelWidth), value);
    }
    // Adds an indent of two; callers that list things under a line put four more spaces in front
    // themselves.
    void Text(const QString &value) { m_lines << QStringLiteral("  ") + value; }
    QString Joined() const { return m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

private:
    static constexpr int LabelWidth = 22;
    ShowOutsideText m_show;
    QStringList m_lines;
};

// The platform, encoding and language of a name record, in words.
QString RecordPlace(const NameRecord &r)
{
    QStringList where;
    where << Described(r.platformID, PlatformName(r.platformID));
    where << Described(r.encodingID, EncodingName(r.platformID, r.encodingID));
    const std::string_view language = LanguageName(r.platformID, r.languageID);
    where << (language.empty() ? Hex(r.languageID, 4) : FontWords(language));
    return where.join(QLatin1String(", "));
}

void AddFile(Sheet &sheet, const FontInfo &info, const QString &path)
{
    sheet.Heading(FontInfoText::tr("File"));
    sheet.Line(FontInfoText::tr("Path"), path);
    // A missing face is tested before the collection, since there is no position to show for it.
    // The plural form takes an int, so the 32-bit face count is capped at INT_MAX. tr() fills %n
    // first and arg() then fills %1. For a collection the position counts from zero and is shown
    // plus one, while the index stays as it is.
    if (info.faceMissing)
        sheet.Line(FontInfoText::tr("Face"), FontInfoText::tr("index %1 is not in the file, which holds %n face(s)", nullptr, int(std::min<std::uint32_t>(info.faceCount, INT_MAX)))
                                   .arg(QString::number(info.faceIndex)));
    else if (info.collection)
        sheet.Line(FontInfoText::tr("Face"), FontInfoText::tr("%1 of %2 (index %3)")
                                   .arg(Number(qint64(info.facePosition) + 1), Number(info.faceCount), QString::number(info.faceIndex)));
    // A font without a full name gets no line here, rather than an empty one.
    if (!info.fullName.empty())
        sheet.Line(FontInfoText::tr("Full name"), sheet.Outside(QString::fromUtf8(info.fullName)));
    for (const NameInfo *other : OtherFullNames(info))
        sheet.Line(FontInfoText::tr("Other full name"), FontInfoText::tr("%1 [%2]").arg(sheet.Outside(QString::fromUtf8(other->text)), RecordPlace(other->record)));
    sheet.Line(FontInfoText::tr("Size"), FontInfoText::tr("%1 bytes").arg(Number(qint64(info.fileSize))));
    sheet.Line(FontInfoText::tr("Outlines"), info.outlineFormat.empty() ? FontInfoText::tr("none found") : Words(info.outlineFormat));
    // The entries left out of the list are added back, so this is the number of tables the reader
    // found and not the number shown in the directory section.
    const QString tables = Number(qint64(info.tables.size() + info.tablesLeftOut));
    sheet.Line(FontInfoText::tr("Tables"), info.directoryTruncated ? FontInfoText::tr("%1 (the directory is truncated)").arg(tables) : tables);
}

// "… and N more character(s)", under what was listed.
QString MoreCharacters(std::size_t count)
{
    // %Ln picks the plural form and groups the number by locale; it takes an int, hence the cap
    // for a larger size_t.
    return QStringLiteral("    ") + FontInfoText::tr("… and %Ln more character(s)", nullptr, int(std::min<std::size_t>(count, INT_MAX)));
}

// One name's text, its continuation lines indented under it, and what was cut.
void AddNameText(Sheet &sheet, const NameInfo &name)
{
    // Outside runs before the line breaks are indented, so a function that escapes control
    // characters meets the font's own breaks and not the ones put in here.
    QString text = sheet.Outside(QString::fromUtf8(name.text));
    // Text() indents the first line by two and four more come from here, six in all; the later
    // lines get six after their break, so the name lines up.
    sheet.Text(QStringLiteral("    ") + text.replace(QLatin1Char('\n'), QLatin1String("\n      ")));
    if (name.charactersLeftOut > 0)
        sheet.Text(MoreCharacters(name.charactersLeftOut));
}

void AddNames(Sheet &sheet, const FontInfo &info)
{
    sheet.Heading(FontInfoText::tr("Names (name)"), info.names.state);
    // The heading above has already said what is wrong with the table, so there is nothing to add
    // without a value.
    if (!info.names.value)
        return;
    if (info.namesLeftOut > 0) {
        // The total is rebuilt from both parts: 500 listed and 20 left out read as "520 records;
        // the first 500 shown".
        const std::size_t listed = info.names.value->size();
        sheet.Text(FontInfoText::tr("%1 records; the first %2 shown").arg(Number(qint64(listed + info.namesLeftOut)), Number(qint64(listed))));
    }
    for (const NameInfo &name : *info.names.value) {
        const NameRecord &r = name.record;
        sheet.Text(FontInfoText::tr("ID %1 %2 [%3]").arg(QString::number(r.nameID), NameMeaning(info, r.nameID), RecordPlace(r)));
        AddNameText(sheet, name);
    }
}

void AddHead(Sheet &sheet, const FontInfo &info)
{
    sheet.Heading(FontInfoText::tr("Header (head)"), info.head.state);
    // Each table in this function and in AddMetrics is checked for itself, so one unreadable table
    // does not hide the next.
    if (const auto &head = info.head.value) {
        sheet.Line(FontInfoText::tr("Version"), QStringLiteral("%1.%2").arg(QString::number(head->majorVersion), QString::number(head->minorVersion)));
        sheet.Line(FontInfoText::tr("Font revision"), Words(FormatFixed(head->fontRevision)));
        sheet.Line(FontInfoText::tr("Units per em"), QString::number(head->unitsPerEm));
        sheet.Line(FontInfoText::tr("Created"), Words(FormatLongDateTime(head->created)));
        sheet.Line(FontInfoText::tr("Modified"), Words(FormatLongDateTime(head->modified)));
        sheet.Line(FontInfoText::tr("Bounding box"), FontInfoText::tr("x %1 to %2, y %3 to %4").arg(QString::number(head->xMin), QString::number(head->xMax),
                                                                        QString::number(head->yMin), QString::number(head->yMax)));
    }
    sheet.Heading(FontInfoText::tr("Glyphs (maxp)"), info.numGlyphs.state);
    if (info.numGlyphs.value)
        sheet.Line(FontInfoText::tr("Number of glyphs"), Number(*info.numGlyphs.value));
}

void AddMetrics(Sheet &sheet, const FontInfo &info)
{
    sheet.Heading(FontInfoText::tr("Horizontal header (hhea)"), info.hhea.state);
    if (const auto &hhea = info.hhea.value) {
        sheet.Line(FontInfoText::tr("Ascender"), QString::number(hhea->ascender));
        sheet.Line(FontInfoText::tr("Descender"), QString::number(hhea->descender));
        sheet.Line(FontInfoText::tr("Line gap"), QString::number(hhea->lineGap));
    }
    sheet.Heading(FontInfoText::tr("OS/2 and Windows metrics (OS/2)"), info.os2.state);
    if (const auto &os2 = info.os2.value) {
        sheet.Line(FontInfoText::tr("Version"), QString::number(os2->version));
        sheet.Line(FontInfoText::tr("Typographic ascender"), QString::number(os2->typoAscender));
        sheet.Line(FontInfoText::tr("Typographic descender"), QString::number(os2->typoDescender));
        sheet.Line(FontInfoText::tr("Typographic line gap"), QString::number(os2->typoLineGap));
        sheet.Line(FontInfoText::tr("Windows ascent"), QString::number(os2->winAscent));
        sheet.Line(FontInfoText::tr("Windows descent"), QString::number(os2->winDescent));
        sheet.Line(FontInfoText::tr("Weight class"), Described(os2->weightClass, WeightClassName(os2->weightClass)));
        sheet.Line(FontInfoText::tr("Width class"), Described(os2->widthClass, WidthClassName(os2->widthClass)));
        sheet.Line(FontInfoText::tr("Vendor ID"), sheet.Outside(QString::fromUtf8(os2->vendorID)));
        QStringList panose;
        // The digits are 8-bit integers; QString::number promotes them to int and prints a number,
        // not a character.
        for (const std::uint8_t digit : os2->panose)
            panose << QString::number(digit);
        sheet.Line(FontInfoText::tr("PANOSE"), panose.join(QLatin1Char(' ')));
        // The raw bits come first in hex, then what they permit, one indented line for each
        // permission.
        sheet.Line(FontInfoText::tr("Embedding (fsType)"), Hex(os2->fsType, 4));
        for (const std::string &permission : EmbeddingPermissions(os2->fsType))
            sheet.Text(QStringLiteral("    ") + FontWords(permission));
    }
    sheet.Heading(FontInfoText::tr("PostScript (post)"), info.post.state);
    if (const auto &post = info.post.value) {
        sheet.Line(FontInfoText::tr("Italic angle"), Words(FormatFixed(post->italicAngle)));
        sheet.Line(FontInfoText::tr("Fixed pitch"), post->isFixedPitch ? FontInfoText::tr("yes") : FontInfoText::tr("no"));
    }
}

QString CharacterWords(const Sheet &sheet, char32_t c)
{
    // Four is the least number of digits, not the most: U+0041 is padded and U+1F600 keeps five.
    // toUpper() acts on the hex letters.
    const QString code = QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0')).toUpper();
    // Characters that ShownByCodePoint picks out are given by code alone. The others are built
    // with fromUcs4, which makes a surrogate pair above U+FFFF.
    return ShownByCodePoint(c) ? code : QStringLiteral("%1 %2").arg(code, sheet.Outside(QString::fromUcs4(&c, 1)));
}


void AddCoverage(Sheet &sheet, const FontInfo &info, const QString &sampleText)
{
    sheet.Heading(FontInfoText::tr("Character coverage (cmap)"), info.cmap.state);
    const auto &reading = info.cmap.value;
    if (!reading)
        return;
    // The table could be read but holds no subtable to take characters from, so this is said in
    // words and the section ends before any count.
    if (!reading->used) {
        sheet.Text(FontInfoText::tr("No Unicode subtable in a format this program reads."));
        return;
    }
    const CharacterMapSubtable &used = *reading->used;
    sheet.Line(FontInfoText::tr("Subtable read"), FontInfoText::tr("%1, %2, format %3")
                                        .arg(Described(used.platformID, PlatformName(used.platformID)),
                                             Described(used.encodingID, EncodingName(used.platformID, used.encodingID)),
                                             QString::number(used.format)));
    sheet.Line(FontInfoText::tr("Characters mapped"), Number(qint64(reading->map.Count())));
    for (const UnicodeBlock &block : UnicodeBlocks()) {
        // Blocks in which the font maps nothing are passed over, which keeps the list to the
        // scripts and symbols it has.
        const std::uint64_t count = reading->map.CountIn(block.first, block.last);
        // The block size counts both ends: U+0000 to U+007F is 127 - 0 + 1 = 128. It is a count of
        // code points, so unassigned ones are in it too.
        if (count > 0)
            sheet.Text(FontInfoText::tr("  %1: %2 of %3").arg(Words(block.name), Number(qint64(count)), Number(qint64(block.last - block.first + 1))));
    }
    if (sampleText.isEmpty())
        return;
    // The conversion to UTF-32 makes one element of a surrogate pair, so a character above U+FFFF
    // is looked up and counted once.
    const std::u32string sample = sampleText.toStdU32String();
    const std::u32string missing = MissingCharacters(reading->map, sample);
    if (missing.empty()) {
        sheet.Line(FontInfoText::tr("Sample text"), FontInfoText::tr("every character is in the font"));
        return;
    }
    sheet.Line(FontInfoText::tr("Sample text"), FontInfoText::tr("the font lacks %Ln character(s):", nullptr, int(missing.size())));
    // The count line above gives the full number; the list stops at the limit and MoreCharacters
    // states the remainder.
    const std::size_t listed = std::min(missing.size(), MaxListedMissingCharacters);
    for (const char32_t c : std::u32string_view(missing).substr(0, listed))
        sheet.Text(QStringLiteral("    ") + CharacterWords(sheet, c));
    if (missing.size() > listed)
        sheet.Text(MoreCharacters(missing.size() - listed));
}

void AddDirectory(Sheet &sheet, const FontInfo &info)
{
    sheet.Heading(FontInfoText::tr("Table directory"));
    if (info.tablesLeftOut > 0) {
        const std::size_t listed = info.tables.size();
        sheet.Text(FontInfoText::tr("%1 tables; the first %2 shown").arg(Number(qint64(listed + info.tablesLeftOut)), Number(qint64(listed))));
    }
    // The spacing matches the rows below: a tag of 4, an offset of 10 ("0x" and eight digits) and
    // a length of 10, two spaces apart, start the columns at 0, 6, 18 and 30. A translation has to
    // keep these positions.
    sheet.Text(FontInfoText::tr("tag   offset      length      checksum"));
    for (const TableEntry &table : info.tables) {
        // The checksum result is shown for a table that is whole; for any other the state takes
        // its place.
        const QString state = table.state != TableState::Whole ? StateWords(table.state)
                              : table.checksumHolds           ? FontInfoText::tr("holds")
                                                              : FontInfoText::tr("does not match");
        sheet.Text(QStringLiteral("%1  %2  %3  %4")
                       .arg(QString::fromStdString(FormatTag(table.record.tag)).leftJustified(4),
                            Hex(table.record.offset, 8), Number(table.record.length).rightJustified(10), state));
    }
}

} // namespace

QString FontInfoText(const FontInfo &info, const QString &path, const QString &sampleText, ShowOutsideText show)
{
    // One Sheet serves all sections, and the order of the calls is the order of the text.
    Sheet sheet(show);
    AddFile(sheet, info, path);
    AddNames(sheet, info);
    AddHead(sheet, info);
    AddMetrics(sheet, info);
    AddCoverage(sheet, info, sampleText);
    AddDirectory(sheet, info);
    return sheet.Joined();
}

} // namespace typeglass
