#include "ui/common/remembered.h"

#include "platform/wholefilewrite.h"
#include "ui/common/workerpool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSize>
#include <QStandardPaths>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>

namespace typeglass {

namespace {

// The section QSettings reads keys of no section from.
const QString GeneralSection = QStringLiteral("General");

bool IsHexDigit(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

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
        if (escapeHexDigit && IsHexDigit(code)) {
            escaped += QLatin1String("\\x") + QString::number(code, 16);
            continue;
        }
        escapeHexDigit = false;
        switch (code) {
        case '\0': escaped += QLatin1String("\\0"); escapeHexDigit = true; break;
        case '\a': escaped += QLatin1String("\\a"); break;
        case '\b': escaped += QLatin1String("\\b"); break;
        case '\f': escaped += QLatin1String("\\f"); break;
        case '\n': escaped += QLatin1String("\\n"); break;
        case '\r': escaped += QLatin1String("\\r"); break;
        case '\t': escaped += QLatin1String("\\t"); break;
        case '\v': escaped += QLatin1String("\\v"); break;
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

// A value as QSettings writes it; none for a kind no window remembers.
std::optional<QString> ValueText(const QVariant &value)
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

// The whole file for `values`, by section.
QByteArray IniText(const QVariantMap &values)
{
    std::map<QString, QString> sections;
    for (auto each = values.begin(); each != values.end(); ++each) {
        const std::optional<QString> text = ValueText(each.value());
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

QVariantMap ValuesIn(const QString &path)
{
    const QSettings file(path, QSettings::IniFormat);
    QVariantMap values;
    for (const QString &key : file.allKeys())
        values.insert(key, file.value(key));
    return values;
}

// What the windows remembered that is not in its file yet, by file. Never
// destroyed: a worker writing it may outlive the program's end.
struct Unsaved {
    std::mutex lock; // guards `values`
    std::map<QString, QVariantMap> values;
    std::timed_mutex writing; // one writer of the files at a time
};

Unsaved &Pending()
{
    static Unsaved *const pending = new Unsaved;
    return *pending;
}

// Every file's values not written yet, each merged into the file as it is
// now and written whole. A value changed again meanwhile stays unsaved, for
// the write that change started. The caller holds `writing`.
void WriteUnsaved()
{
    Unsaved &pending = Pending();
    std::map<QString, QVariantMap> taken;
    {
        const std::lock_guard guard(pending.lock);
        taken = pending.values;
    }
    for (const auto &[path, values] : taken) {
        QVariantMap remembered = ValuesIn(path);
        for (auto each = values.begin(); each != values.end(); ++each)
            remembered.insert(each.key(), each.value());
        const QByteArray text = IniText(remembered);
        // A file that cannot be written forgets: there is no one to tell, and the
        // windows start as they would without it.
        if (QDir().mkpath(QFileInfo(path).path()))
            static_cast<void>(WriteFileWhole(QFile::encodeName(path).toStdString(), std::string_view(text.constData(), std::size_t(text.size()))));
    }
    const std::lock_guard guard(pending.lock);
    for (const auto &[path, values] : taken) {
        QVariantMap &left = pending.values[path];
        for (auto each = values.begin(); each != values.end(); ++each)
            if (left.value(each.key()) == each.value())
                left.remove(each.key());
        if (left.isEmpty())
            pending.values.erase(path);
    }
}

} // namespace

QString RememberedFile()
{
    // Beside the font groups, in the folder of this program's own.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/typeglass/windows.conf");
}

RememberedValues Remembered()
{
    const QString path = RememberedFile();
    // What is unsaved is taken before the file is read: a write that ends
    // in between has put the same values in the file.
    QVariantMap unsaved;
    {
        Unsaved &pending = Pending();
        const std::lock_guard guard(pending.lock);
        if (const auto found = pending.values.find(path); found != pending.values.end())
            unsaved = found->second;
    }
    QVariantMap values = ValuesIn(path);
    for (auto each = unsaved.begin(); each != unsaved.end(); ++each)
        values.insert(each.key(), each.value());
    return RememberedValues(std::move(values));
}

void Remember(const std::vector<std::pair<QString, QVariant>> &values)
{
    // The file is named now: the desktop's folder is the one of this moment.
    const QString path = RememberedFile();
    {
        Unsaved &pending = Pending();
        const std::lock_guard guard(pending.lock);
        QVariantMap &unsaved = pending.values[path];
        // Only what the file can hold, so that it reads back as written.
        for (const auto &[key, value] : values)
            if (ValueText(value))
                unsaved.insert(key, value);
    }
    WorkerPool::Program().Start([] {
        const std::lock_guard writer(Pending().writing);
        WriteUnsaved();
    });
}

void SaveRemembered()
{
    std::unique_lock writer(Pending().writing, std::defer_lock);
    if (writer.try_lock_for(std::chrono::seconds(5)))
        WriteUnsaved();
}

} // namespace typeglass
