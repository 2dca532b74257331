/*
 * Turns OpenType feature and axis tags into the names and labels shown to users, and tells which
 * features are applied without being asked for. FeatureName is the centre: it tries the font's own
 * name, then the numbered ranges, then a binary search of a sorted table, and gives the tag itself
 * when all fail. FeatureLabel builds on that last case to tell named tags from unnamed ones. The
 * axis functions take their names from RegisteredAxisName instead of the table here. Both tables
 * are constant and have to stay in byte order of their tags, or lookups miss entries without any
 * error.
 */
#include "ui/common/featurenames.h"

#include "drawing/facequeries.h"
#include "texts/fontinfowords.h"

#include <QCoreApplication>
#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <string_view>

namespace typeglass {

namespace {

// One row of the name table. Both members point at string literals, so rows can be built at
// compile time and stay valid for the whole run.
struct Registered {
    // Compared byte by byte and with case, so "KERN" does not match "kern".
    std::string_view tag;
    // The English source text, which QT_TRANSLATE_NOOP only marks for extraction. FeatureName
    // translates it at each lookup under the same "FeatureName" context; a different context there
    // would find no translation.
    const char *name;
};

// The OpenType feature registry, sorted by tag; ssXX and cvXX are numbered
// ranges and named apart.
constexpr Registered Registry[] = {
    {"aalt", QT_TRANSLATE_NOOP("FeatureName", "Access All Alternates")},
    {"abvf", QT_TRANSLATE_NOOP("FeatureName", "Above-base Forms")},
    {"abvm", QT_TRANSLATE_NOOP("FeatureName", "Above-base Mark Positioning")},
    {"abvs", QT_TRANSLATE_NOOP("FeatureName", "Above-base Substitutions")},
    {"afrc", QT_TRANSLATE_NOOP("FeatureName", "Alternative Fractions")},
    {"akhn", QT_TRANSLATE_NOOP("FeatureName", "Akhand")},
    {"blwf", QT_TRANSLATE_NOOP("FeatureName", "Below-base Forms")},
    {"blwm", QT_TRANSLATE_NOOP("FeatureName", "Below-base Mark Positioning")},
    {"blws", QT_TRANSLATE_NOOP("FeatureName", "Below-base Substitutions")},
    {"c2pc", QT_TRANSLATE_NOOP("FeatureName", "Petite Capitals From Capitals")},
    {"c2sc", QT_TRANSLATE_NOOP("FeatureName", "Small Capitals From Capitals")},
    {"calt", QT_TRANSLATE_NOOP("FeatureName", "Contextual Alternates")},
    {"case", QT_TRANSLATE_NOOP("FeatureName", "Case-Sensitive Forms")},
    {"ccmp", QT_TRANSLATE_NOOP("FeatureName", "Glyph Composition / Decomposition")},
    {"cfar", QT_TRANSLATE_NOOP("FeatureName", "Conjunct Form After Ro")},
    {"chws", QT_TRANSLATE_NOOP("FeatureName", "Contextual Half-width Spacing")},
    {"cjct", QT_TRANSLATE_NOOP("FeatureName", "Conjunct Forms")},
    {"clig", QT_TRANSLATE_NOOP("FeatureName", "Contextual Ligatures")},
    {"cpct", QT_TRANSLATE_NOOP("FeatureName", "Centered CJK Punctuation")},
    {"cpsp", QT_TRANSLATE_NOOP("FeatureName", "Capital Spacing")},
    {"cswh", QT_TRANSLATE_NOOP("FeatureName", "Contextual Swash")},
    {"curs", QT_TRANSLATE_NOOP("FeatureName", "Cursive Positioning")},
    {"dist", QT_TRANSLATE_NOOP("FeatureName", "Distances")},
    {"dlig", QT_TRANSLATE_NOOP("FeatureName", "Discretionary Ligatures")},
    {"dnom", QT_TRANSLATE_NOOP("FeatureName", "Denominators")},
    {"dtls", QT_TRANSLATE_NOOP("FeatureName", "Dotless Forms")},
    {"expt", QT_TRANSLATE_NOOP("FeatureName", "Expert Forms")},
    {"falt", QT_TRANSLATE_NOOP("FeatureName", "Final Glyph on Line Alternates")},
    {"fin2", QT_TRANSLATE_NOOP("FeatureName", "Terminal Forms #2")},
    {"fin3", QT_TRANSLATE_NOOP("FeatureName", "Terminal Forms #3")},
    {"fina", QT_TRANSLATE_NOOP("FeatureName", "Terminal Forms")},
    {"flac", QT_TRANSLATE_NOOP("FeatureName", "Flattened Accent Forms")},
    {"frac", QT_TRANSLATE_NOOP("FeatureName", "Fractions")},
    {"fwid", QT_TRANSLATE_NOOP("FeatureName", "Full Widths")},
    {"half", QT_TRANSLATE_NOOP("FeatureName", "Half Forms")},
    {"haln", QT_TRANSLATE_NOOP("FeatureName", "Halant Forms")},
    {"halt", QT_TRANSLATE_NOOP("FeatureName", "Alternate Half Widths")},
    {"hist", QT_TRANSLATE_NOOP("FeatureName", "Historical Forms")},
    {"hkna", QT_TRANSLATE_NOOP("FeatureName", "Horizontal Kana Alternates")},
    {"hlig", QT_TRANSLATE_NOOP("FeatureName", "Historical Ligatures")},
    {"hngl", QT_TRANSLATE_NOOP("FeatureName", "Hangul")},
    {"hojo", QT_TRANSLATE_NOOP("FeatureName", "Hojo Kanji Forms")},
    {"hwid", QT_TRANSLATE_NOOP("FeatureName", "Half Widths")},
    {"init", QT_TRANSLATE_NOOP("FeatureName", "Initial Forms")},
    {"isol", QT_TRANSLATE_NOOP("FeatureName", "Isolated Forms")},
    {"ital", QT_TRANSLATE_NOOP("FeatureName", "Italics")},
    {"jalt", QT_TRANSLATE_NOOP("FeatureName", "Justification Alternates")},
    {"jp04", QT_TRANSLATE_NOOP("FeatureName", "JIS2004 Forms")},
    {"jp78", QT_TRANSLATE_NOOP("FeatureName", "JIS78 Forms")},
    {"jp83", QT_TRANSLATE_NOOP("FeatureName", "JIS83 Forms")},
    {"jp90", QT_TRANSLATE_NOOP("FeatureName", "JIS90 Forms")},
    {"kern", QT_TRANSLATE_NOOP("FeatureName", "Kerning")},
    {"lfbd", QT_TRANSLATE_NOOP("FeatureName", "Left Bounds")},
    {"liga", QT_TRANSLATE_NOOP("FeatureName", "Standard Ligatures")},
    {"ljmo", QT_TRANSLATE_NOOP("FeatureName", "Leading Jamo Forms")},
    {"lnum", QT_TRANSLATE_NOOP("FeatureName", "Lining Figures")},
    {"locl", QT_TRANSLATE_NOOP("FeatureName", "Localized Forms")},
    {"ltra", QT_TRANSLATE_NOOP("FeatureName", "Left-to-right Alternates")},
    {"ltrm", QT_TRANSLATE_NOOP("FeatureName", "Left-to-right Mirrored Forms")},
    {"mark", QT_TRANSLATE_NOOP("FeatureName", "Mark Positioning")},
    {"med2", QT_TRANSLATE_NOOP("FeatureName", "Medial Forms #2")},
    {"medi", QT_TRANSLATE_NOOP("FeatureName", "Medial Forms")},
    {"mgrk", QT_TRANSLATE_NOOP("FeatureName", "Mathematical Greek")},
    {"mkmk", QT_TRANSLATE_NOOP("FeatureName", "Mark to Mark Positioning")},
    {"mset", QT_TRANSLATE_NOOP("FeatureName", "Mark Positioning via Substitution")},
    {"nalt", QT_TRANSLATE_NOOP("FeatureName", "Alternate Annotation Forms")},
    {"nlck", QT_TRANSLATE_NOOP("FeatureName", "NLC Kanji Forms")},
    {"nukt", QT_TRANSLATE_NOOP("FeatureName", "Nukta Forms")},
    {"numr", QT_TRANSLATE_NOOP("FeatureName", "Numerators")},
    {"onum", QT_TRANSLATE_NOOP("FeatureName", "Oldstyle Figures")},
    {"opbd", QT_TRANSLATE_NOOP("FeatureName", "Optical Bounds")},
    {"ordn", QT_TRANSLATE_NOOP("FeatureName", "Ordinals")},
    {"ornm", QT_TRANSLATE_NOOP("FeatureName", "Ornaments")},
    {"palt", QT_TRANSLATE_NOOP("FeatureName", "Proportional Alternate Widths")},
    {"pcap", QT_TRANSLATE_NOOP("FeatureName", "Petite Capitals")},
    {"pkna", QT_TRANSLATE_NOOP("FeatureName", "Proportional Kana")},
    {"pnum", QT_TRANSLATE_NOOP("FeatureName", "Proportional Figures")},
    {"pref", QT_TRANSLATE_NOOP("FeatureName", "Pre-base Forms")},
    {"pres", QT_TRANSLATE_NOOP("FeatureName", "Pre-base Substitutions")},
    {"pstf", QT_TRANSLATE_NOOP("FeatureName", "Post-base Forms")},
    {"psts", QT_TRANSLATE_NOOP("FeatureName", "Post-base Substitutions")},
    {"pwid", QT_TRANSLATE_NOOP("FeatureName", "Proportional Widths")},
    {"qwid", QT_TRANSLATE_NOOP("FeatureName", "Quarter Widths")},
    {"rand", QT_TRANSLATE_NOOP("FeatureName", "Randomize")},
    {"rclt", QT_TRANSLATE_NOOP("FeatureName", "Required Contextual Alternates")},
    {"rkrf", QT_TRANSLATE_NOOP("FeatureName", "Rakar Forms")},
    {"rlig", QT_TRANSLATE_NOOP("FeatureName", "Required Ligatures")},
    {"rphf", QT_TRANSLATE_NOOP("FeatureName", "Reph Form")},
    {"rtbd", QT_TRANSLATE_NOOP("FeatureName", "Right Bounds")},
    {"rtla", QT_TRANSLATE_NOOP("FeatureName", "Right-to-left Alternates")},
    {"rtlm", QT_TRANSLATE_NOOP("FeatureName", "Right-to-left Mirrored Forms")},
    {"ruby", QT_TRANSLATE_NOOP("FeatureName", "Ruby Notation Forms")},
    {"rvrn", QT_TRANSLATE_NOOP("FeatureName", "Required Variation Alternates")},
    {"salt", QT_TRANSLATE_NOOP("FeatureName", "Stylistic Alternates")},
    {"sinf", QT_TRANSLATE_NOOP("FeatureName", "Scientific Inferiors")},
    {"size", QT_TRANSLATE_NOOP("FeatureName", "Optical size")},
    {"smcp", QT_TRANSLATE_NOOP("FeatureName", "Small Capitals")},
    {"smpl", QT_TRANSLATE_NOOP("FeatureName", "Simplified Forms")},
    {"ssty", QT_TRANSLATE_NOOP("FeatureName", "Math Script-style Alternates")},
    {"stch", QT_TRANSLATE_NOOP("FeatureName", "Stretching Glyph Decomposition")},
    {"subs", QT_TRANSLATE_NOOP("FeatureName", "Subscript")},
    {"sups", QT_TRANSLATE_NOOP("FeatureName", "Superscript")},
    {"swsh", QT_TRANSLATE_NOOP("FeatureName", "Swash")},
    {"titl", QT_TRANSLATE_NOOP("FeatureName", "Titling")},
    {"tjmo", QT_TRANSLATE_NOOP("FeatureName", "Trailing Jamo Forms")},
    {"tnam", QT_TRANSLATE_NOOP("FeatureName", "Traditional Name Forms")},
    {"tnum", QT_TRANSLATE_NOOP("FeatureName", "Tabular Figures")},
    {"trad", QT_TRANSLATE_NOOP("FeatureName", "Traditional Forms")},
    {"twid", QT_TRANSLATE_NOOP("FeatureName", "Third Widths")},
    {"unic", QT_TRANSLATE_NOOP("FeatureName", "Unicase")},
    {"valt", QT_TRANSLATE_NOOP("FeatureName", "Alternate Vertical Metrics")},
    {"vatu", QT_TRANSLATE_NOOP("FeatureName", "Vattu Variants")},
    {"vchw", QT_TRANSLATE_NOOP("FeatureName", "Vertical Contextual Half-width Spacing")},
    {"vert", QT_TRANSLATE_NOOP("FeatureName", "Vertical Alternates")},
    {"vhal", QT_TRANSLATE_NOOP("FeatureName", "Alternate Vertical Half Metrics")},
    {"vjmo", QT_TRANSLATE_NOOP("FeatureName", "Vowel Jamo Forms")},
    {"vkna", QT_TRANSLATE_NOOP("FeatureName", "Vertical Kana Alternates")},
    {"vkrn", QT_TRANSLATE_NOOP("FeatureName", "Vertical Kerning")},
    {"vpal", QT_TRANSLATE_NOOP("FeatureName", "Proportional Alternate Vertical Metrics")},
    {"vrt2", QT_TRANSLATE_NOOP("FeatureName", "Vertical Alternates and Rotation")},
    {"vrtr", QT_TRANSLATE_NOOP("FeatureName", "Vertical Alternates for Rotation")},
    {"zero", QT_TRANSLATE_NOOP("FeatureName", "Slashed Zero")},
};

// Applied by the shaper in horizontal text unless switched off.
constexpr std::array<std::string_view, 47> OnByDefault = {
    "abvf", "abvm", "abvs", "akhn", "blwf", "blwm", "blws", "calt", "ccmp", "cfar", "cjct", "clig",
    "curs", "dist", "fin2", "fin3", "fina", "half", "haln", "init", "isol", "kern", "liga", "ljmo",
    "locl", "ltra", "ltrm", "mark", "med2", "medi", "mkmk", "mset", "nukt", "pref", "pres", "pstf",
    "psts", "rclt", "rkrf", "rlig", "rphf", "rtla", "rtlm", "rvrn", "tjmo", "vatu", "vjmo",
};

// The number of a numbered feature ("ss01" to "ss20", "cv01" to "cv99"), or 0.
int NumberAfter(const QString &tag, QLatin1String prefix, int last)
{
    // The length test also makes the reading of tag[2] below valid. A longer tag such as "cv100"
    // is turned away here, before its digits are read.
    if (tag.size() != 4 || !tag.startsWith(prefix))
        return 0;
    // Leading zeros are fine, as toInt reads base 10 by default: "ss08" gives 8. The isDigit test
    // is needed because toInt also takes a sign or leading space, so "ss+1" would otherwise pass
    // as set 1. Numbers outside the range give 0, as "ss00" and, with a last of 20, "ss21" do.
    bool ok = false;
    const int number = tag.mid(2).toInt(&ok);
    return ok && tag[2].isDigit() && number >= 1 && number <= last ? number : 0;
}

} // namespace

// Gives the most specific name known for a feature. The result is empty only if the tag is, since
// an unknown tag comes back unchanged.
QString FeatureName(const QString &tag, const QString &fontsName)
{
    // A name from the font wins even over a registered one, and is returned as it stands,
    // untranslated.
    if (!fontsName.isEmpty())
        return fontsName;
    // 0 is no valid number in either range, so it can serve as "not in this range" and let the
    // search go on. "ss05" gives 5 and the name "Stylistic Set 5"; "ss21" gives 0 here, is in
    // neither the next range nor the table, and ends as the plain tag.
    if (const int set = NumberAfter(tag, QLatin1String("ss"), 20))
        return QCoreApplication::translate("FeatureName", "Stylistic Set %1").arg(set);
    if (const int variant = NumberAfter(tag, QLatin1String("cv"), 99))
        return QCoreApplication::translate("FeatureName", "Character Variant %1").arg(variant);
    // The bytes need a named variable: key only points into them, and a temporary would be gone
    // before the search runs.
    const QByteArray latin = tag.toLatin1();
    const std::string_view key(latin.constData(), std::size_t(latin.size()));
    // Finds the first row whose tag is not less than key, which need not be a match. For "abcd" it
    // stops at "abvf", the row after "aalt", so the tag has to be compared again below. A key past
    // "zero" gives the end of the table, which must not be read.
    const auto found = std::lower_bound(std::begin(Registry), std::end(Registry), key,
                                        [](const Registered &r, std::string_view t) { return r.tag < t; });
    if (found != std::end(Registry) && found->tag == key)
        return QCoreApplication::translate("FeatureName", found->name);
    // FeatureLabel compares its result with the tag to recognise this case.
    return tag;
}

// True only for exact tags in the list, so unknown tags and the ssXX and cvXX ranges give false.
// "vert" gives false too, as the list describes horizontal text.
bool IsOnByDefault(const QString &tag)
{
    // Kept in a variable so that the view passed to the search has bytes to point at.
    const QByteArray latin = tag.toLatin1();
    // Relies on OnByDefault being sorted. Its declared size must also equal the number of tags: a
    // spare element would be an empty view at the end, which sorts before every tag and breaks the
    // order.
    return std::binary_search(OnByDefault.begin(), OnByDefault.end(), std::string_view(latin.constData(), std::size_t(latin.size())));
}

// Fits "name (tag)" into width pixels by shortening the name alone. The tag is kept whole, so a
// width too small even for the tag still gives a label wider than asked.
QString ElidedFeatureLabel(const QFontMetrics &metrics, const QString &name, const QString &tag, int width)
{
    // Both values go into a single arg call, which fills the places in one pass. Chained calls
    // would also replace a "%2" that happens to stand inside a font's own name.
    const QString whole = QCoreApplication::translate("FeatureName", "%1 (%2)").arg(name, tag);
    if (metrics.horizontalAdvance(whole) <= width)
        return whole;
    // The pattern with an empty name measures everything but the name, including the space and
    // brackets as the translation writes them.
    const QString tagPart = QCoreApplication::translate("FeatureName", "%1 (%2)").arg(QString(), tag);
    // The name gets what the rest leaves: with a width of 100 and 40 for the tag part, 60 pixels.
    // The lower bound of 0 keeps the width from going negative when the tag part alone is too
    // wide.
    const QString shortName = metrics.elidedText(name, Qt::ElideRight, std::max(0, width - metrics.horizontalAdvance(tagPart)));
    // An ellipsis stands in for a name elided to nothing, so the label still shows that a name was
    // left out.
    return QCoreApplication::translate("FeatureName", "%1 (%2)").arg(shortName.isEmpty() ? QString(QChar(0x2026)) : shortName, tag);
}

// Labels a feature without regard to any name the font gives it.
QString FeatureLabel(const QString &tag)
{
    const QString name = FeatureName(tag);
    // Without this test an unnamed feature would read "abcd (abcd)".
    return name == tag ? tag : QCoreApplication::translate("FeatureName", "%1 (%2)").arg(name, tag);
}

// The counterpart of FeatureLabel for variation axes.
QString AxisLabel(const QString &tag)
{
    const QString name = RegisteredAxisName(tag);
    // Here a missing name shows as an empty string, not as the tag, so the test differs from the
    // one in FeatureLabel.
    return name.isEmpty() ? tag : QCoreApplication::translate("FeatureName", "%1 (%2)").arg(name, tag);
}

// The order of preference is the reverse of FeatureName's: the registered name comes first, and
// the font's own is used only for tags without one.
QString AxisName(const VariationAxis &axis)
{
    const QString registered = RegisteredAxisName(axis.tag);
    // The tag is no further fallback, so an unregistered axis whose own name is empty gives an
    // empty result.
    return registered.isEmpty() ? axis.name : registered;
}

} // namespace typeglass
