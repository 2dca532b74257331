// What a window shows of a text that the window's font cannot draw alone.
// Each time Qt lays a text out, a character its font lacks is looked for in
// every fallback font in turn: some 6 µs for a CJK letter and 30 µs for one
// no font has, against half a microsecond for a letter the font holds. A
// name table can hold thousands of such characters, and a wrapped label is
// laid out several times, which would keep the window's thread for seconds.
// So a text is shown up to a number of such characters, and cut there.
#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>

namespace typeglass {

class FallbackBudget {
public:
    // `characters` lacked by `font` may be shown in all, over every Take.
    FallbackBudget(const QFont &font, qsizetype characters);
    // The same for a font already looked up, as QRawFont::fromFont gives it.
    FallbackBudget(const QRawFont &font, qsizetype characters);

    // `text` whole, or cut with an ellipsis where the characters it lacks
    // would go past what is left; those shown are taken from what is left.
    QString Take(const QString &text);

private:
    QRawFont m_font;
    qsizetype m_left;
};

} // namespace typeglass
