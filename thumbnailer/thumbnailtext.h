// Which characters a thumbnail of a face shows, as a file manager's
// icon-sized preview is read: the same two letters for every Latin face, so
// that a folder of them compares at a glance, and a face without them shows
// its own script.
#pragma once

#include "drawing/loadedface.h"

#include <QString>

namespace typeglass {

// "Aa" when `face` maps both; otherwise the first two letters, in code point
// order, of the script it has the most characters of; otherwise (emoji,
// symbols: characters of no script) the first two visible characters of the
// Unicode block it has the most of; empty when it maps none of these. `file` is the file the face
// was loaded from.
QString ThumbnailText(const LoadedFace &face, const FontBytes &file);

} // namespace typeglass
