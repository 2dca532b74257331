#include "ui/common/remembered.h"

#include "fontfiles/bytesource.h"
#include "platform/wholefilewrite.h"
#include "ui/common/rememberedini.h"
#include "ui/common/workerpool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace typeglass {

namespace {

// Far more than the windows ever remember: a larger file is not one of ours.
constexpr std::uint64_t LargestRememberedFile = std::uint64_t(1) << 20;

// The values of the file as it is now: none when there is no such file; not
// even that when it is there but cannot be read, so that it is not replaced.
std::optional<QVariantMap> ValuesIn(const QString &path)
{
    const WholeFile file = ReadWholeFile(QFile::encodeName(path).toStdString(), LargestRememberedFile);
    if (file.problem == WholeFile::Problem::CannotOpen && file.error == ENOENT)
        return QVariantMap();
    if (!file.Ok())
        return std::nullopt;
    return IniValues(QByteArrayView(file.bytes.data(), qsizetype(file.bytes.size())));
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
// the write that change started; so does every value of a file that could
// not be read or written, for the next write and for the windows to read
// back until the program ends. The caller holds `writing`.
void WriteUnsaved()
{
    Unsaved &pending = Pending();
    std::map<QString, QVariantMap> taken;
    {
        const std::lock_guard guard(pending.lock);
        taken = pending.values;
    }
    std::map<QString, QVariantMap> written;
    for (const auto &[path, values] : taken) {
        std::optional<QVariantMap> remembered = ValuesIn(path);
        if (!remembered)
            continue;
        remembered->insert(values);
        const QByteArray text = IniText(*remembered);
        // There is no one to tell of a file that cannot be written: the
        // windows start as they would without it.
        if (QDir().mkpath(QFileInfo(path).path()) &&
            WriteFileWhole(QFile::encodeName(path).toStdString(), std::string_view(text.constData(), std::size_t(text.size()))).Ok())
            written.emplace(path, values);
    }
    const std::lock_guard guard(pending.lock);
    for (const auto &[path, values] : written) {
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
    QVariantMap values = ValuesIn(path).value_or(QVariantMap());
    values.insert(unsaved);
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
            if (IniValueText(value))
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
