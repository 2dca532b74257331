// A path or file name, which is bytes, as text to show.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

namespace typeglass {

// Decoded as the system decodes file names, so that the user reads the name
// the file manager shows.
inline QString ShownPath(const std::string &bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

} // namespace typeglass
