/*
 * Turns the differences between two faces into a list of display lines. FaceDifferenceLines makes
 * one Lines collector, passes it to the Add helpers in the order the reader is to see, and takes
 * the finished list out at the end. The collector also carries the caller's show function, so the
 * helpers that print names, licence text or instance names call its Outside on the way into a
 * template. Where a change holds an optional before and after, an empty before means added, an
 * empty after means removed, and both set means changed. Plain sets of added and removed values
 * share AddSet.
 */
#include "texts/facedifferencetext.h"
#include "texts/fontinfowords.h"
#include "texts/unicodenames.h"

#include "fontfiles/fontinfonames.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace typeglass {

namespace {

struct FaceDifferenceText {
    Q_DECLARE_TR_FUNCTIONS(FaceDifferenceText)
};

QString Count(std::uint64_t value)
{
    // Groups the digits as the locale does; the cast is there because QLocale has overloads for
    // Qt's own integer types.
    return QLocale().toString(qulonglong(value));
}

QString None()
{
    return FaceDifferenceText::tr("none");
}

// A tag without the spaces that pad it to four characters.
QString TagText(std::uint32_t tag)
{
    // Spaces are cut from the end alone, so "cvt " becomes "cvt" while a space inside a tag stays.
    QString text = Words(FormatTag(tag));
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// The value is 16.16 fixed point, 65536 to the unit: 26214400 gives "400" and 32768 gives "0.5".
// The 'g' format drops trailing zeros, and seven significant digits are enough to keep the whole
// part, at most 32768, out of exponent form. The decimal point is a dot in every locale.
QString FixedText(std::int32_t value)
{
    return QString::number(value / 65536.0, 'g', 7);
}

QString NumberWords(FaceNumber what)
{
    // There is no default case, so a compiler can warn when an enumerator is added without words;
    // a value outside the list ends as an empty string.
    switch (what) {
    case FaceNumber::FaceCount:
        return FaceDifferenceText::tr("faces");
    case FaceNumber::CharacterCount:
        return FaceDifferenceText::tr("characters");
    case FaceNumber::GlyphCount:
        return FaceDifferenceText::tr("glyphs");
    case FaceNumber::UnitsPerEm:
        return FaceDifferenceText::tr("units per em");
    case FaceNumber::Ascender:
        return FaceDifferenceText::tr("ascender");
    case FaceNumber::Descender:
        return FaceDifferenceText::tr("descender");
    case FaceNumber::LineGap:
        return FaceDifferenceText::tr("line gap");
    case FaceNumber::XHeight:
        return FaceDifferenceText::tr("x-height");
    case FaceNumber::CapHeight:
        return FaceDifferenceText::tr("cap height");
    case FaceNumber::WeightClass:
        return FaceDifferenceText::tr("weight class");
    case FaceNumber::WidthClass:
        return FaceDifferenceText::tr("width class");
    }
    return {};
}

// Decides two things at once: whether NumberText groups the digits, and in which of the two
// AddNumbers passes a value is listed. A new kind of count that is not named here would be shown
// among the metrics, ungrouped.
bool IsCount(FaceNumber what)
{
    return what == FaceNumber::FaceCount || what == FaceNumber::CharacterCount || what == FaceNumber::GlyphCount;
}

// Counts of things are grouped as the locale groups them; the font's own
// values are not, as the information text shows them.
QString NumberText(FaceNumber what, const std::optional<std::int64_t> &value)
{
    // A value one side lacks is said as "none", so that a real 0 stays distinct from no value.
    if (!value)
        return None();
    return IsCount(what) ? QLocale().toString(qlonglong(*value)) : QString::number(*value);
}

// Builds the lines; text from the file goes into a template only as an
// argument of one arg() call, so that a "%1" in it is shown, not replaced.
class Lines {
public:
    explicit Lines(ShowOutsideText show) : m_show(show) {}

    QString Outside(const std::string &text) const
    {
        // The quotes are added after m_show has run, so the function sees the text alone. Without
        // a function the text goes in unchanged.
        const QString words = Words(text);
        return QLatin1Char('"') + (m_show ? m_show(words) : words) + QLatin1Char('"');
    }
    // An absent text gives none without quotes, which keeps it apart from a file text that itself
    // reads "none".
    QString Outside(const std::optional<std::string> &text) const { return text ? Outside(*text) : None(); }

    void Add(const QString &line) { m_lines << line; }
    // Moves the list out rather than copying it, so it has to be the last call on the object.
    QStringList Taken() { return std::move(m_lines); }

private:
    ShowOutsideText m_show;
    QStringList m_lines;
};

// The counts (of faces, characters, glyphs) or the metrics.
void AddNumbers(Lines &lines, const std::vector<NumberChange> &numbers, bool counts)
{
    // The same vector is walked once for counts and once for metrics; within a pass the order of
    // the vector is kept.
    for (const NumberChange &change : numbers)
        if (IsCount(change.what) == counts)
            lines.Add(FaceDifferenceText::tr("%1: %2 → %3")
                      .arg(NumberWords(change.what), NumberText(change.what, change.before), NumberText(change.what, change.after)));
}

void AddRanges(Lines &lines, const std::vector<CharacterMap::Range> &ranges, const QString &label)
{
    // With 102 ranges and a limit of 100, ranges 0 to 99 get a line each and the last two share
    // one closing line.
    const std::size_t listed = std::min(ranges.size(), MaxListedRanges);
    for (std::size_t i = 0; i < listed; ++i)
        lines.Add(FaceDifferenceText::tr("%1: %2").arg(label, CharacterRangeText(ranges[i].first, ranges[i].second)));
    if (listed == ranges.size())
        return;
    // The sum runs over the unlisted ranges alone, starting where the first loop stopped, so
    // characters already shown are not counted again.
    std::uint64_t characters = 0;
    // Both ends belong to a range, hence the + 1: U+0041 to U+005A is 26 characters, and a range
    // of one character counts 1.
    for (std::size_t i = listed; i < ranges.size(); ++i)
        characters += ranges[i].second - ranges[i].first + 1;
    lines.Add(FaceDifferenceText::tr("%1: … and %2 more ranges, %3 characters")
                  .arg(label, Count(ranges.size() - listed), Count(characters)));
}

void AddCharacters(Lines &lines, const AddedRemoved<CharacterMap::Range> &characters)
{
    AddRanges(lines, characters.added, FaceDifferenceText::tr("characters added"));
    AddRanges(lines, characters.removed, FaceDifferenceText::tr("characters removed"));
}

// "ID 5 Version [3 (Windows), 1 (Unicode BMP), English (United States)]"
QString NameRecordText(const NameChange &name)
{
    // A language without a known name is shown by its number in four hex digits, such as 0x0409,
    // so the record can still be identified.
    const std::string_view language = LanguageName(name.platformID, name.languageID);
    const QString place = FaceDifferenceText::tr("%1, %2, %3")
                              .arg(Described(name.platformID, PlatformName(name.platformID)),
                                   Described(name.encodingID, EncodingName(name.platformID, name.encodingID)),
                                   language.empty() ? Hex(name.languageID, 4) : FontWords(language));
    // Name IDs without a defined meaning use a template of their own, which avoids a gap between
    // the number and the bracket.
    const std::string_view meaning = NameIDMeaning(name.nameID);
    if (meaning.empty())
        return FaceDifferenceText::tr("name ID %1 [%2]").arg(QString::number(name.nameID), place);
    return FaceDifferenceText::tr("name ID %1 %2 [%3]").arg(QString::number(name.nameID), FontWords(meaning), place);
}

void AddNames(Lines &lines, const std::vector<NameChange> &names)
{
    // A change must hold at least one of before and after: the added branch reads after, and the
    // removed branch reads before, relying on the earlier test.
    for (const NameChange &name : names) {
        const QString record = NameRecordText(name);
        if (!name.before)
            lines.Add(FaceDifferenceText::tr("%1 added: %2").arg(record, lines.Outside(*name.after)));
        else if (!name.after)
            lines.Add(FaceDifferenceText::tr("%1 removed: %2").arg(record, lines.Outside(*name.before)));
        else
            lines.Add(FaceDifferenceText::tr("%1: %2 → %3").arg(record, lines.Outside(*name.before), lines.Outside(*name.after)));
    }
}

QString BytesText(std::uint32_t length)
{
    return FaceDifferenceText::tr("%1 bytes").arg(Count(length));
}

QString TableChangeText(const ComparedTable &before, const ComparedTable &after)
{
    // Length and checksum are compared separately, so a table edited without changing its size
    // gives the checksum part alone. The unit is said once, after the second length: "1,200 →
    // 1,304 bytes" in an English locale.
    QStringList parts;
    if (before.length != after.length)
        parts << FaceDifferenceText::tr("%1 → %2").arg(Count(before.length), BytesText(after.length));
    if (before.checksum != after.checksum)
        parts << FaceDifferenceText::tr("checksum %1 → %2").arg(Hex(before.checksum, 8), Hex(after.checksum, 8));
    return parts.join(QLatin1String(", "));
}

void AddTables(Lines &lines, const std::vector<TableChange> &tables)
{
    // As with names, an entry needs one side at least. The length of the side that exists is what
    // an added or removed table shows.
    for (const TableChange &table : tables) {
        const QString tag = Words(FormatTag(table.tag));
        if (!table.before)
            lines.Add(FaceDifferenceText::tr("table added: %1, %2").arg(tag, BytesText(table.after->length)));
        else if (!table.after)
            lines.Add(FaceDifferenceText::tr("table removed: %1, %2").arg(tag, BytesText(table.before->length)));
        else
            lines.Add(FaceDifferenceText::tr("table changed: %1, %2").arg(tag, TableChangeText(*table.before, *table.after)));
    }
}

// Writes the added values first, then the removed ones, each in the order of its vector. `text` is
// anything callable that turns a T into a QString, so plain functions such as TagText and local
// lambdas both fit.
template<typename T, typename Text>
void AddSet(Lines &lines, const AddedRemoved<T> &set, const QString &added, const QString &removed, Text text)
{
    for (const T &value : set.added)
        lines.Add(FaceDifferenceText::tr("%1: %2").arg(added, text(value)));
    for (const T &value : set.removed)
        lines.Add(FaceDifferenceText::tr("%1: %2").arg(removed, text(value)));
}

void AddLayout(Lines &lines, const FaceDifferences &d)
{
    AddSet(lines, d.scripts, FaceDifferenceText::tr("script added"), FaceDifferenceText::tr("script removed"), TagText);
    AddSet(lines, d.languages, FaceDifferenceText::tr("language added"), FaceDifferenceText::tr("language removed"),
           [](const std::pair<std::uint32_t, std::uint32_t> &language) {
               return FaceDifferenceText::tr("%1 %2").arg(TagText(language.first), TagText(language.second));
           });
    AddSet(lines, d.features, FaceDifferenceText::tr("feature added"), FaceDifferenceText::tr("feature removed"), TagText);
}

// "wght 100 to 900, default 400"
QString AxisRangeText(const FvarAxis &axis)
{
    // The three values go into one arg() call in the order minimum, maximum, default, which is not
    // the order in which a font stores them.
    return FaceDifferenceText::tr("%1 to %2, default %3")
        .arg(FixedText(axis.minValue), FixedText(axis.maxValue), FixedText(axis.defaultValue));
}

void AddAxes(Lines &lines, const std::vector<AxisChange> &axes)
{
    for (const AxisChange &axis : axes) {
        const QString tag = TagText(axis.tag);
        if (!axis.before)
            lines.Add(FaceDifferenceText::tr("axis added: %1 %2").arg(tag, AxisRangeText(*axis.after)));
        else if (!axis.after)
            lines.Add(FaceDifferenceText::tr("axis removed: %1 %2").arg(tag, AxisRangeText(*axis.before)));
        else
            lines.Add(FaceDifferenceText::tr("axis changed: %1 %2 → %3")
                          .arg(tag, AxisRangeText(*axis.before), AxisRangeText(*axis.after)));
    }
}

void AddInstances(Lines &lines, const AddedRemoved<ComparedInstance> &instances)
{
    // Holds `lines` by reference just to reach Outside; AddSet does the adding. An instance comes
    // out as "Bold" in quotes, followed by its coordinates, as in (wght 700, wdth 100).
    const auto text = [&lines](const ComparedInstance &instance) {
        QStringList coordinates;
        for (const auto &[tag, value] : instance.coordinates)
            coordinates << FaceDifferenceText::tr("%1 %2").arg(TagText(tag), FixedText(value));
        return FaceDifferenceText::tr("%1 (%2)").arg(lines.Outside(instance.name), coordinates.join(QLatin1String(", ")));
    };
    AddSet(lines, instances, FaceDifferenceText::tr("instance added"), FaceDifferenceText::tr("instance removed"), text);
}

void AddText(Lines &lines, const std::optional<TextChange> &change, const QString &label)
{
    // An unset change means the text is the same in both faces, and no line is written.
    if (change)
        lines.Add(FaceDifferenceText::tr("%1: %2 → %3").arg(label, lines.Outside(change->before), lines.Outside(change->after)));
}

} // namespace

QString WithoutSharedWords(const QString &first, const QString &last)
{
    // ICU's labels of characters of no name ("<private-use-E000>") stay whole.
    if (last.startsWith(QLatin1Char('<')))
        return last;
    // Whole words are compared, not letters, so "LETTER E" and "LETTER EF" leave "EF" rather than
    // "F".
    const QStringList a = first.split(QLatin1Char(' '));
    const QStringList b = last.split(QLatin1Char(' '));
    qsizetype shared = 0;
    while (shared < a.size() && shared < b.size() && a[shared] == b[shared])
        ++shared;
    // When every word of `last` is shared, cutting would leave nothing: after "LATIN SMALL LETTER
    // O WITH GRAVE", the name "LATIN SMALL LETTER O" is returned whole.
    if (shared == 0 || shared == b.size())
        return last;
    // For ZHE and ER in the Cyrillic capitals, "CYRILLIC CAPITAL LETTER" gives shared = 3, and the
    // fourth word, "ER", is what remains.
    return b.mid(shared).join(QLatin1Char(' '));
}

QString CharacterRangeText(char32_t first, char32_t last)
{
    const QString firstName = CharacterName(first);
    // A range of one character takes the short form, since the long one would say the same code
    // point and name twice.
    if (first == last)
        return FaceDifferenceText::tr("%1 %2").arg(CodePointText(first), firstName);
    return FaceDifferenceText::tr("%1–%2 %3 … %4")
        .arg(CodePointText(first), CodePointText(last), firstName, WithoutSharedWords(firstName, CharacterName(last)));
}

QStringList FaceDifferenceLines(const FaceDifferences &d, ShowOutsideText show)
{
    Lines lines(show);
    // The numbers are split over two calls: counts open the list here, and the metrics follow the
    // tables below.
    AddNumbers(lines, d.numbers, true);
    AddCharacters(lines, d.characters);
    AddNames(lines, d.names);
    AddTables(lines, d.tables);
    AddNumbers(lines, d.numbers, false);
    AddLayout(lines, d);
    AddAxes(lines, d.axes);
    AddInstances(lines, d.instances);
    AddSet(lines, d.colourFormats, FaceDifferenceText::tr("colour format added"),
           FaceDifferenceText::tr("colour format removed"), [](const std::string &format) { return Words(format); });
    AddText(lines, d.licence, FaceDifferenceText::tr("licence"));
    AddText(lines, d.licenceUrl, FaceDifferenceText::tr("licence URL"));
    return lines.Taken();
}

} // namespace typeglass
