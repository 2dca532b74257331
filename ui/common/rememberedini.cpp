#include "ui/common/rememberedini.h"

#include <QSize>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <map>

namespace typeglass {

namespace {

// The section QSettings reads keys of no section from.
const QString GeneralSection = QStringLiteral("General");

// A digit's value in `base`; -1 for any other character.
int DigitValue(char c, int base)
{
    int value = -1;
    std::from_chars(&c, &c + 1, value, base);
    return value;
}

// The control characters written as a backslash and a letter, and read
// back from it.
struct LetterEscape {
    char control;
    char letter;
};
constexpr LetterEscape LetterEscapes[] = {{'\a', 'a'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'},
                                          {'\r', 'r'}, {'\t', 't'}, {'\v', 'v'}};

// A key, or a section's name, as QSettings writes it: letters, digits and
// "_-." as they are, a "/" within the key as "\", any other character by its
// code, "%XX" or "%UXXXX".
QString EscapedKey(const QString &key)
{
    QString escaped;
    for (const QChar c : key) {
        const char16_t code = c.unicode();
        if (code == '/')
            escaped += QLatin1Char('\\');
        else if ((code < 0x80 && c.isLetterOrNumber()) || code == '_' || code == '-' || code == '.')
            escaped += c;
        else if (code <= 0xFF)
            escaped += QLatin1Char('%') + QString::number(code, 16).toUpper().rightJustified(2, '0');
        else
            escaped += QLatin1String("%U") + QString::number(code, 16).toUpper().rightJustified(4, '0');
    }
    return escaped;
}

// A text as QSettings writes it: quoted when it holds ";", "," or "=" or
// begins or ends with a space, with backslash escapes for quotes,
// backslashes and control characters.
QString EscapedText(const QString &text)
{
    QString escaped;
    bool quoted = text.startsWith(' ') || text.endsWith(' ');
    // After a "\x" or "\0" escape a hex digit would be read as part of it.
    bool escapeHexDigit = false;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        quoted = quoted || code == ';' || code == ',' || code == '=';
        if (escapeHexDigit && code < 0x80 && DigitValue(char(code), 16) >= 0) {
            escaped += QLatin1String("\\x") + QString::number(code, 16);
            continue;
        }
        escapeHexDigit = false;
        const auto letter = std::ranges::find(LetterEscapes, code, &LetterEscape::control);
        if (letter != std::end(LetterEscapes)) {
            escaped += QLatin1Char('\\');
            escaped += QLatin1Char(letter->letter);
            continue;
        }
        switch (code) {
        case '\0': escaped += QLatin1String("\\0"); escapeHexDigit = true; break;
        case '"':
        case '\\': escaped += QLatin1Char('\\') + c; break;
        default:
            if (code <= 0x1F) {
                escaped += QLatin1String("\\x") + QString::number(code, 16);
                escapeHexDigit = true;
            } else {
                escaped += c;
            }
        }
    }
    return quoted ? QLatin1Char('"') + escaped + QLatin1Char('"') : escaped;
}

// A text from QSettings' hexadecimal or octal escape: one UTF-16 unit.
QChar EscapedUnit(unsigned value)
{
    return QChar(char16_t(value & 0xFFFF));
}

// Where a value is read, within its line [from, to) of the file.
class LineReader {
public:
    LineReader(QByteArrayView text, qsizetype from, qsizetype to) : m_text(text), m_at(from), m_end(to) {}

    bool AtEnd() const { return m_at >= m_end; }
    char Peek() const { return m_text[m_at]; }
    char Take() { return m_text[m_at++]; }
    qsizetype At() const { return m_at; }
    QByteArrayView Span(qsizetype from, qsizetype to) const { return m_text.sliced(from, to - from); }

    void SkipBlanks()
    {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t'))
            ++m_at;
    }

    // The digits of `base` that follow, as a number after `first`.
    unsigned Number(int base, unsigned first)
    {
        unsigned value = first;
        while (!AtEnd() && DigitValue(Peek(), base) >= 0)
            value = (value * unsigned(base) + unsigned(DigitValue(Take(), base))) & 0xFFFFF;
        return value;
    }

private:
    QByteArrayView m_text;
    qsizetype m_at;
    qsizetype m_end;
};

// A key or a section's name: "\" is "/", "%XX" and "%UXXXX" a character by
// its code, other bytes UTF-8.
QString UnescapedKey(QByteArrayView key)
{
    QString result;
    QByteArray plain; // bytes not yet decoded
    const auto decodePlain = [&] {
        result += QString::fromUtf8(plain);
        plain.clear();
    };
    for (qsizetype at = 0; at < key.size();) {
        const char c = key[at];
        if (c == '\\') {
            decodePlain();
            result += QLatin1Char('/');
            ++at;
            continue;
        }
        if (c == '%' && at + 1 < key.size()) {
            const bool wide = key[at + 1] == 'U';
            const qsizetype digits = wide ? 4 : 2;
            const qsizetype first = at + (wide ? 2 : 1);
            bool ok = first + digits <= key.size();
            unsigned code = 0;
            for (qsizetype d = first; ok && d < first + digits; ++d) {
                const int digit = DigitValue(key[d], 16);
                ok = digit >= 0;
                code = code * 16 + unsigned(std::max(digit, 0));
            }
            if (ok) {
                decodePlain();
                result += QChar(char16_t(code));
                at = first + digits;
                continue;
            }
        }
        plain += c;
        ++at;
    }
    decodePlain();
    return result;
}

// A value's text, its quotes and escapes undone; none for a list (a comma
// outside quotes), a kind no window remembers.
std::optional<QString> UnescapedValue(LineReader line)
{
    QString result;
    bool quoted = false;     // within quotes now
    bool wasQuoted = false;  // the value had quotes: its trailing blanks stay
    qsizetype keep = 0;      // blanks up to here came from escapes and stay
    line.SkipBlanks();
    while (!line.AtEnd()) {
        const char c = line.Take();
        if (c == '\\') {
            if (line.AtEnd())
                break;
            const char code = line.Take();
            if (const auto letter = std::ranges::find(LetterEscapes, code, &LetterEscape::letter);
                letter != std::end(LetterEscapes)) {
                result += QLatin1Char(letter->control);
                keep = result.size();
                continue;
            }
            switch (code) {
            case '"':
            case '?':
            case '\'':
            case '\\': result += QLatin1Char(code); break;
            case 'x':
                if (!line.AtEnd() && DigitValue(line.Peek(), 16) >= 0)
                    result += EscapedUnit(line.Number(16, 0));
                break;
            case '\n':
            case '\r':
                // A line continued: a pair of line ends counts as one.
                if (!line.AtEnd() && (line.Peek() == '\n' || line.Peek() == '\r') && line.Peek() != code)
                    line.Take();
                break;
            default:
                if (const int digit = DigitValue(code, 8); digit >= 0)
                    result += EscapedUnit(line.Number(8, unsigned(digit)));
                // Any other escaped character is dropped, as QSettings drops it.
                break;
            }
            keep = result.size();
        } else if (c == '"') {
            quoted = !quoted;
            wasQuoted = true;
            if (!quoted)
                line.SkipBlanks();
        } else if (c == ',' && !quoted) {
            return std::nullopt;
        } else {
            // A run of plain bytes, as UTF-8: no byte of a multi-byte
            // character is one of those that end the run.
            const qsizetype from = line.At() - 1;
            while (!line.AtEnd() && line.Peek() != '\\' && line.Peek() != '"' && (quoted || line.Peek() != ','))
                line.Take();
            result += QString::fromUtf8(line.Span(from, line.At()));
        }
    }
    if (!wasQuoted) {
        qsizetype end = result.size();
        while (end > keep && (result[end - 1] == ' ' || result[end - 1] == '\t'))
            --end;
        result.truncate(end);
    }
    return result;
}

// A value of a kind the windows remember from its text, as QSettings takes
// it: "@Size(w h)" a size, "@String(...)" and "@@..." texts, the other kinds
// QSettings knows by "@" none; any other text is a text.
std::optional<QVariant> ValueOfText(const QString &text)
{
    if (!text.startsWith('@'))
        return QVariant(text);
    if (text.endsWith(')')) {
        const auto arguments = [&text](qsizetype open) { return text.sliced(open + 1, text.size() - open - 2).split(' '); };
        if (text.startsWith(QLatin1String("@String(")))
            return QVariant(text.sliced(8, text.size() - 9));
        if (text.startsWith(QLatin1String("@ByteArray(")) || text.startsWith(QLatin1String("@Variant(")) ||
            text.startsWith(QLatin1String("@DateTime(")) || text == QLatin1String("@Invalid()"))
            return std::nullopt;
        if (text.startsWith(QLatin1String("@Size("))) {
            if (const QStringList sides = arguments(5); sides.size() == 2)
                return QVariant(QSize(sides[0].toInt(), sides[1].toInt()));
        } else if (text.startsWith(QLatin1String("@Rect("))) {
            if (arguments(5).size() == 4)
                return std::nullopt;
        } else if (text.startsWith(QLatin1String("@Point("))) {
            if (arguments(6).size() == 2)
                return std::nullopt;
        }
    }
    if (text.startsWith(QLatin1String("@@")))
        return QVariant(text.sliced(1));
    return QVariant(text);
}

// One line of the file: [from, to) and where its first "=" outside quotes
// is, or -1. Lines are ended by a line end outside quotes and cut at a ";"
// outside quotes, which begins a comment.
struct IniLine {
    qsizetype from = 0;
    qsizetype to = 0;
    qsizetype equals = -1;
};

// The next line at or after `at` that holds anything; none at the end.
std::optional<IniLine> NextLine(QByteArrayView text, qsizetype &at)
{
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
        if (at >= text.size())
            break;
        if (text[at] == ';') {
            while (at < text.size() && text[at] != '\n' && text[at] != '\r')
                ++at;
            continue;
        }
        IniLine line{at, at, -1};
        bool quoted = false;
        while (at < text.size()) {
            const char c = text[at];
            if (c == '\\') {
                at = std::min(at + 2, text.size());
                // "\" then a pair of line ends continues the line past both.
                if (at < text.size() && (text[at] == '\n' || text[at] == '\r') && text[at] != text[at - 1] &&
                    (text[at - 1] == '\n' || text[at - 1] == '\r'))
                    ++at;
                continue;
            }
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && (c == '\n' || c == '\r' || c == ';'))
                break;
            else if (c == '=' && !quoted && line.equals < 0)
                line.equals = at;
            ++at;
        }
        line.to = at;
        return line;
    }
    return std::nullopt;
}

// A section's name as a key's start: "" for [General], "General/" for
// [%General], otherwise the name and "/".
QString SectionPrefix(QByteArrayView heading)
{
    const QByteArray name = heading.toByteArray().trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return {};
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.sliced(1)) + QLatin1Char('/');
    return UnescapedKey(name) + QLatin1Char('/');
}

} // namespace

std::optional<QString> IniValueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QSize: {
        const QSize size = value.toSize();
        return QStringLiteral("@Size(%1 %2)").arg(size.width()).arg(size.height());
    }
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double: {
        const QString text = value.toString();
        // "@" begins a value of another kind; a text that begins so has it doubled.
        if (text.contains(QChar::Null))
            return EscapedText(QLatin1String("@String(") + text + QLatin1Char(')'));
        return EscapedText(text.startsWith('@') ? QLatin1Char('@') + text : text);
    }
    default:
        return std::nullopt;
    }
}

QByteArray IniText(const QVariantMap &values)
{
    std::map<QString, QString> sections;
    for (auto each = values.begin(); each != values.end(); ++each) {
        const std::optional<QString> text = IniValueText(each.value());
        if (!text)
            continue;
        const qsizetype slash = each.key().indexOf('/');
        const QString section = slash < 0 ? GeneralSection : EscapedKey(each.key().left(slash));
        // A section of that very name is told from the keys of none.
        const QString heading = slash >= 0 && section == GeneralSection ? QLatin1Char('%') + section : section;
        sections[heading] += EscapedKey(slash < 0 ? each.key() : each.key().mid(slash + 1)) + QLatin1Char('=') + *text + QLatin1Char('\n');
    }
    QString text;
    for (const auto &[heading, lines] : sections)
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + QLatin1Char('[') + heading + QLatin1String("]\n") + lines;
    return text.toUtf8();
}

QVariantMap IniValues(QByteArrayView text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    QVariantMap values;
    QString section;
    qsizetype at = 0;
    while (const std::optional<IniLine> line = NextLine(text, at)) {
        if (text[line->from] == '[') {
            const QByteArrayView rest = text.sliced(line->from + 1, line->to - line->from - 1);
            const qsizetype close = rest.indexOf(']');
            section = SectionPrefix(close < 0 ? rest : rest.first(close));
            continue;
        }
        if (line->equals < 0)
            continue;
        qsizetype keyEnd = line->equals;
        while (keyEnd > line->from && (text[keyEnd - 1] == ' ' || text[keyEnd - 1] == '\t'))
            --keyEnd;
        // QSettings finds no value under a key with an empty part: none
        // between slashes, none at either end, and no key without a name.
        const QString key = section + UnescapedKey(text.sliced(line->from, keyEnd - line->from));
        if (key.isEmpty() || key.startsWith('/') || key.endsWith('/') || key.contains(QLatin1String("//")))
            continue;
        const std::optional<QString> valueText = UnescapedValue(LineReader(text, line->equals + 1, line->to));
        if (!valueText)
            continue;
        if (const std::optional<QVariant> value = ValueOfText(*valueText))
            values.insert(key, *value);
    }
    return values;
}

} // namespace typeglass
