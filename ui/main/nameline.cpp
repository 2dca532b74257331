#include "ui/main/nameline.h"

#include <algorithm>

namespace typeglass {

int NameLine::WidthOf(const QFontMetrics &metrics, const QString &text, Kept &kept)
{
    if (kept.text != text || kept.text.isNull())
        kept = {text, metrics.horizontalAdvance(text)};
    return kept.width;
}

QString NameLine::Fit(const QFont &font, int width, const QString &shape, const QString &name, const QString &mark)
{
    const QFontMetrics metrics(font);
    // The widths kept are the font's: another font, or the same at another
    // resolution, measures them anew.
    if (font != m_font || metrics.fontDpi() != m_dpi) {
        m_font = font;
        m_dpi = metrics.fontDpi();
        m_frame = {};
        m_mark = {};
    }
    if (mark.isEmpty())
        return name;
    // Most lines fit whole, measured once.
    if (const QString whole = shape.arg(name, mark); metrics.horizontalAdvance(whole) <= width)
        return whole;
    const int frame = WidthOf(metrics, shape.arg(QString(), QString()), m_frame);
    const int markWidth = WidthOf(metrics, mark, m_mark);
    const int nameWidth = metrics.horizontalAdvance(name);
    // A width is rounded to the pixel, and a name given its rounded width
    // may be a fraction wider: given one pixel more, it stays whole.
    const int nameRoom = std::max(width - frame - markWidth, std::min(nameWidth + 1, width / 2));
    // A name with a pixel to spare is not wider than its room, whichever way
    // its width was rounded, and stays whole without a layout to say so.
    const QString shownName = nameRoom > nameWidth ? name : metrics.elidedText(name, Qt::ElideRight, std::max(nameRoom, 0));
    const int shownWidth = shownName == name ? nameWidth : metrics.horizontalAdvance(shownName);
    const int markRoom = width - frame - shownWidth;
    return shape.arg(shownName, metrics.elidedText(mark, Qt::ElideMiddle, std::max(markRoom, 0)));
}

} // namespace typeglass
