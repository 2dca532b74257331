/*
 * Supplies the wording that the font texts share: conversion to QString, hex numbers, translated
 * terms, table states and the meaning of name IDs. NameMeaning is the most involved: it takes the
 * defined meaning of an ID if there is one, and otherwise describes where the font uses that ID
 * through UseWords, with a registered axis name in front when AxisNameAmong finds one. The
 * translations come from several contexts, so a string must be looked up in the one it is filed
 * under.
 */
#include "texts/fontinfowords.h"

#include "fontfiles/fontinfonames.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <utility>

namespace typeglass {

namespace {

// The context of this file's words in the translations, named as the context:
// lupdate takes the one in some places and the other in others.
struct FontInfoWords {
    Q_DECLARE_TR_FUNCTIONS(FontInfoWords)
};

// The axes the OpenType registry names.
constexpr std::array<std::pair<const char *, const char *>, 5> RegisteredAxes = {{
    {"ital", QT_TRANSLATE_NOOP("FontInfoWords", "Italic")},
    {"opsz", QT_TRANSLATE_NOOP("FontInfoWords", "Optical size")},
    {"slnt", QT_TRANSLATE_NOOP("FontInfoWords", "Slant")},
    {"wdth", QT_TRANSLATE_NOOP("FontInfoWords", "Width")},
    {"wght", QT_TRANSLATE_NOOP("FontInfoWords", "Weight")},
}};

// Uses of one name ID said one by one; the rest are counted.
constexpr std::size_t UsesSaid = 3;

// Unlike the trimmed tags of the difference lines, this keeps the tag as FormatTag writes it.
QString TagWords(std::uint32_t tag)
{
    return QString::fromStdString(FormatTag(tag));
}

QString UseWords(const NameUse &use)
{
    // The kind of user decides whether tag or index identifies the use; a feature parameter needs
    // both.
    switch (use.user) {
    case NameUser::FvarAxis:
        return FontInfoWords::tr("fvar axis %1").arg(TagWords(use.tag));
    case NameUser::FvarInstance:
        return FontInfoWords::tr("fvar instance %1").arg(use.index);
    case NameUser::FvarInstancePostScript:
        return FontInfoWords::tr("PostScript name of fvar instance %1").arg(use.index);
    case NameUser::StatAxis:
        return FontInfoWords::tr("STAT axis %1").arg(TagWords(use.tag));
    case NameUser::StatValue:
        // A tag of 0 stands for no known axis here, so the words leave the axis out.
        return use.tag == 0 ? FontInfoWords::tr("STAT value") : FontInfoWords::tr("STAT value of %1").arg(TagWords(use.tag));
    case NameUser::StatCombinedValue:
        return FontInfoWords::tr("STAT value of several axes");
    case NameUser::StatElidedFallback:
        return FontInfoWords::tr("STAT name of the style with every value elided");
    case NameUser::CpalPalette:
        return FontInfoWords::tr("CPAL palette %1").arg(use.index);
    case NameUser::CpalEntry:
        return FontInfoWords::tr("CPAL palette entry %1").arg(use.index);
    case NameUser::FeatureName:
        return FontInfoWords::tr("layout feature %1").arg(TagWords(use.tag));
    case NameUser::FeatureTooltip:
        return FontInfoWords::tr("tooltip of layout feature %1").arg(TagWords(use.tag));
    case NameUser::FeatureSampleText:
        return FontInfoWords::tr("sample text of layout feature %1").arg(TagWords(use.tag));
    case NameUser::FeatureParameter:
        return FontInfoWords::tr("parameter %1 of layout feature %2").arg(QString::number(use.index), TagWords(use.tag));
    }
    return {};
}

// The registered name of the first axis among `uses`, or nothing.
QString AxisNameAmong(std::span<const NameUse> uses)
{
    for (const NameUse &use : uses) {
        // Other uses carry tags as well, such as those of layout features, and must not be taken
        // for axes. An axis with an unregistered tag is passed over and the search goes on.
        if (use.user == NameUser::FvarAxis || use.user == NameUser::StatAxis) {
            const QString name = RegisteredAxisName(TagWords(use.tag));
            if (!name.isEmpty())
                return name;
        }
    }
    return {};
}

} // namespace

QString Words(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Hex(quint32 value, int digits)
{
    // The prefix is joined on after toUpper(), so its x stays small: 171 with four digits is
    // 0x00AB. A value that needs more digits is not cut.
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

QString FontWords(std::string_view words)
{
    // translate() wants a null-terminated string, which a string_view does not promise, hence the
    // copy; it lives until the call is done. Words without a translation come back as they are.
    return QCoreApplication::translate("FontWords", std::string(words).c_str());
}

QString Described(std::uint16_t value, std::string_view words)
{
    // Gives "400 (Normal)" when there are words for the value and plain "400" when there are none.
    return words.empty() ? QString::number(value) : QStringLiteral("%1 (%2)").arg(QString::number(value), FontWords(words));
}

QString StateWords(TableState state)
{
    switch (state) {
    case TableState::Whole:
        // The empty string is what callers test to see that there is no damage to mention.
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

QString RegisteredAxisName(const QString &tag)
{
    for (const auto &[registered, name] : RegisteredAxes) {
        // The match is exact, including case, so "WGHT" is not the registered "wght".
        if (tag == QLatin1String(registered))
            return FontInfoWords::tr(name);
    }
    return {};
}

QString NameMeaning(const FontInfo &info, std::uint16_t nameID)
{
    const std::string_view meaning = NameIDMeaning(nameID);
    if (!meaning.empty())
        return FontWords(meaning);
    const std::span<const NameUse> uses = UsesOf(info.nameUses, nameID);
    if (uses.empty())
        return FontInfoWords::tr("(not defined)");
    QStringList said;
    // first() must not be asked for more than the span holds, hence the min.
    for (const NameUse &use : uses.first(std::min(uses.size(), UsesSaid)))
        said << UseWords(use);
    // Five uses are said as three and "2 more".
    if (uses.size() > UsesSaid)
        said << FontInfoWords::tr("%n more", nullptr, int(std::min<std::size_t>(uses.size() - UsesSaid, INT_MAX)));
    const QString used = FontInfoWords::tr("(%1)").arg(said.join(QLatin1String("; ")));
    // Looks through all the uses, including those merely counted above, so an axis in fourth place
    // still gives its name: "Weight (…)".
    const QString axis = AxisNameAmong(uses);
    return axis.isEmpty() ? used : FontInfoWords::tr("%1 %2").arg(axis, used);
}

} // namespace typeglass
