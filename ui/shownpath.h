// A path or file name, which is bytes, as text to show.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

namespace typeglass {

// Whether `c` would act on the text around it instead of showing: a line
// break, a control, or a bidirectional control that reorders what follows.
inline bool ActsOnText(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F || c == 0x2028
        || c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// `text` with every character that would act on the text around it shown
// instead as its code point ("<U+202E>"), so that a name cannot break a line
// or reverse what is shown after it.
inline QString VisibleText(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (ActsOnText(c))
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
