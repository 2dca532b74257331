// The readable names of OpenType layout features, from the registry of
// feature tags, and which of them a shaper applies unless told otherwise.
#pragma once

#include <QString>

namespace typeglass {

// "Standard Ligatures" for "liga"; "Stylistic Set 3" for "ss03", "Character
// Variant 12" for "cv12"; the tag itself for a tag the registry lacks.
// `fontsName` is the face's own name for the feature, preferred when given.
QString FeatureName(const QString &tag, const QString &fontsName = {});

// Whether text is shaped with the feature on when nothing is asked: the
// features every script needs and those on by default in horizontal text.
bool IsOnByDefault(const QString &tag);

} // namespace typeglass
