// The INI form of what the windows remember, as QSettings writes and reads
// it: "[sheet]" then "size=@Size(700 500)", keys "section/key". Read here
// rather than through QSettings, whose cache of a file it has read can hand
// back content older than the file: it judges a file unchanged by its size
// and its time to the millisecond, and can record an empty read beside the
// size and time of a file that took the name in the meantime.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace typeglass {

// A value as the file holds it; none for a kind no window remembers (only
// texts, numbers, yes or no and sizes are).
std::optional<QString> IniValueText(const QVariant &value);

// The whole file for `values`, by section.
QByteArray IniText(const QVariantMap &values);

// The values of a file that QSettings or IniText wrote, by key: texts (a
// number or yes or no is read as its text, as QSettings reads it) and sizes.
// Values of other kinds, lists among them, are left out, as are lines that
// are neither a section nor a key and its value.
QVariantMap IniValues(QByteArrayView text);

} // namespace typeglass
