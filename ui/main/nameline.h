// The main window's name line: a font's full name with its mark beside it
// ("DejaVu Sans (a copy in /usr/share/fonts)"), fitted to the label's width.
// The line is fitted on the window's thread at each selection, and each
// measure of a text is a text layout of its own; what stays the same from
// one font to the next, the frame around the mark and the mark itself (the
// fonts of one folder share it), is measured once for the label's font and
// kept. The line is the same as if every part were measured each time.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace typeglass {

class NameLine {
public:
    // The line in `font`, at most `width` wide; `shape` holds the name as
    // %1 and the mark as %2. With no mark, the name alone. Where both do
    // not fit, the name gives way to the mark down to half the line; past
    // that the mark loses its middle.
    QString Fit(const QFont &font, int width, const QString &shape, const QString &name, const QString &mark);

private:
    // A text's width in the font the widths are kept for.
    struct Kept {
        QString text;
        int width = 0;
    };
    int WidthOf(const QFontMetrics &metrics, const QString &text, Kept &kept);

    QFont m_font; // the font the widths are kept for
    int m_dpi = 0;
    Kept m_frame;
    Kept m_mark;
};

} // namespace typeglass
