// The readable names of OpenType layout features, from the registry of
// feature tags, and which of them a shaper applies unless told otherwise;
// the names of variation axes.
#pragma once

#include <QString>

class QFontMetrics;

namespace typeglass {

struct VariationAxis;

// "Standard Ligatures" for "liga"; "Stylistic Set 3" for "ss03", "Character
// Variant 12" for "cv12"; the tag itself for a tag the registry lacks.
// `fontsName` is the face's own name for the feature, preferred when given.
QString FeatureName(const QString &tag, const QString &fontsName = {});

// Whether text is shaped with the feature on when nothing is asked: the
// features every script needs and those on by default in horizontal text.
bool IsOnByDefault(const QString &tag);

// "Name (tag)" in at most `width` pixels: a name too long is cut, never the
// tag, so that features of names alike stay told apart.
QString ElidedFeatureLabel(const QFontMetrics &metrics, const QString &name, const QString &tag, int width);

// "Small Capitals (smcp)"; the tag alone for a tag the registry lacks.
QString FeatureLabel(const QString &tag);

// "Weight (wght)"; the tag alone for an axis the registry does not name.
QString AxisLabel(const QString &tag);

// An axis's name in the user's language where the registry names its tag,
// the face's own name for it otherwise.
QString AxisName(const VariationAxis &axis);

} // namespace typeglass
