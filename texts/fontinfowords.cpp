#include "texts/fontinfowords.h"

#include <QCoreApplication>

#include <string>

namespace typeglass {

QString Words(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Hex(quint32 value, int digits)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

QString FontWords(std::string_view words)
{
    return QCoreApplication::translate("FontWords", std::string(words).c_str());
}

QString Described(std::uint16_t value, std::string_view words)
{
    return words.empty() ? QString::number(value) : QStringLiteral("%1 (%2)").arg(QString::number(value), FontWords(words));
}

QString StateWords(TableState state)
{
    switch (state) {
    case TableState::Whole:
        return {};
    case TableState::Missing:
        return QCoreApplication::translate("FontInfo", "missing");
    case TableState::Truncated:
        return QCoreApplication::translate("FontInfo", "truncated");
    case TableState::OutsideFile:
        return QCoreApplication::translate("FontInfo", "offset outside the file");
    }
    return {};
}

} // namespace typeglass
