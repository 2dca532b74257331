// The family fontconfig gives emoji: its "emoji" alias, as the desktop's
// text in colour emoji uses it.
#pragma once

#include <string>

namespace typeglass {

// The family of the installed font fontconfig chooses for emoji, one that
// holds U+1F600 GRINNING FACE; empty when no installed font has emoji.
// Asked of fontconfig once, the first time.
const std::string &EmojiFamily();

} // namespace typeglass
