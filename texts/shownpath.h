// A path or file name, which is bytes, as text to show.
#pragma once

#include "fontfiles/shownbycodepoint.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <string>

namespace typeglass {

// `text` with every character ShownByCodePoint names shown instead as its
// code point ("<U+202E>"), so that a name cannot break a line, reverse what
// is shown after it or hide a character in it.
inline QString VisibleText(const QString &text)
{
    // Every character shown by its code point lies in the Basic
    // Multilingual Plane: a text none of whose UTF-16 units is one shows as it is.
    if (std::none_of(text.begin(), text.end(), [](QChar unit) { return ShownByCodePoint(unit.unicode()); }))
        return text;
    QString shown;
    shown.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (ShownByCodePoint(c))
            shown += QStringLiteral("<U+%1>").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        else
            shown += QString::fromUcs4(&c, 1);
    }
    return shown;
}

// Decoded as the system decodes file names, so that the user reads the name
// the file manager shows; see VisibleText.
inline QString ShownPath(const std::string &bytes)
{
    return VisibleText(QFile::decodeName(QByteArray::fromStdString(bytes)));
}

} // namespace typeglass
