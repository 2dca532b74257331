#include "ui/common/fallbackbudget.h"

namespace typeglass {

FallbackBudget::FallbackBudget(const QFont &font, qsizetype characters) : FallbackBudget(QRawFont::fromFont(font), characters)
{
}

FallbackBudget::FallbackBudget(const QRawFont &font, qsizetype characters) : m_font(font), m_left(characters)
{
}

QString FallbackBudget::Take(const QString &text)
{
    // A font that cannot be read as a raw font is asked nothing: every
    // character counts as lacked.
    const bool asked = m_font.isValid();
    for (qsizetype at = 0; at < text.size();) {
        const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
        if (!asked || !m_font.supportsCharacter(uint(c))) {
            if (m_left == 0)
                return text.left(at) + QChar(0x2026);
            --m_left;
        }
        at += pair ? 2 : 1;
    }
    return text;
}

} // namespace typeglass
