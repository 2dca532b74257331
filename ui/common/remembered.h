// What the windows remember between runs, in the user's configuration
// folder: $XDG_CONFIG_HOME/typeglass/windows.conf, by default
// ~/.config/typeglass/windows.conf, an INI file as QSettings reads and
// writes it ("[sheet]" then "size=@Size(700 500)"). The main window
// remembers nothing: it starts as it always does. A value that is missing or
// cannot be read is the window's own default; a file that cannot be written
// loses only what was to be remembered. The file is written on a worker, so
// that a window's thread never waits for the disk; what is not written yet
// is read back as remembered all the same.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <utility>
#include <vector>

namespace typeglass {

// The file, by the desktop's configuration folder as it is now.
QString RememberedFile();

// The values of that file as it was when they were read, by key
// ("sheet/size").
class RememberedValues {
public:
    explicit RememberedValues(QVariantMap values) : m_values(std::move(values)) {}

    // Null when the file holds no such value.
    QVariant Value(const QString &key) const { return m_values.value(key); }

private:
    QVariantMap m_values;
};

// Reads the file now, with what is remembered but not written yet.
RememberedValues Remembered();

// Sets each key to its value in the file, the rest it holds kept: the file
// is read again and written whole (WriteFileWhole) on a worker, one write
// at a time, the newest values last. Texts, numbers, yes or no and sizes
// are remembered; values of other kinds, which no window writes, are left
// out of the file.
void Remember(const std::vector<std::pair<QString, QVariant>> &values);

// Writes what is remembered but not written yet, now, waiting for a write
// under way; at the end of the program, before its workers' queue is
// dropped. A write stuck on the disk for seconds is not waited for.
void SaveRemembered();

} // namespace typeglass
