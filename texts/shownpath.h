// A path or file name, which is bytes, as text to show.
#pragma once

#include "fontfiles/shownbycodepoint.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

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

// A text of several lines from a font (a description, a licence) as
// VisibleText shows it, its line breaks and tabs kept: a control character
// is drawn by no font, and Qt looks for it in every fallback font.
inline QString VisibleLines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        QStringList cells = line.split(QLatin1Char('\t'));
        for (QString &cell : cells)
            cell = VisibleText(cell);
        line = cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

// Decoded as the system decodes file names, so that the user reads the name
// the file manager shows; see VisibleText.
inline QString ShownPath(const std::string &bytes)
{
    return VisibleText(QFile::decodeName(QByteArray::fromStdString(bytes)));
}

} // namespace typeglass
