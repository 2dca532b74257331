// A text field's font that shows emoji in colour: its own family first, then
// the desktop's emoji family for what it lacks.
#pragma once

#include <QFont>

namespace typeglass {

// A font that sets only families, for a widget to take: `font`'s own, then
// the emoji family fontconfig gives; it sets nothing when no installed font
// has emoji. The widget keeps its size and style from its parent.
QFont WithEmojiFamily(const QFont &font);

} // namespace typeglass
