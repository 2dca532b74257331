// Which characters a thumbnail of a face shows, as a file manager's
// icon-sized preview is read: the same two letters for every Latin face, so
// that a folder of them compares at a glance, and a face without them shows
// the line of its own every view draws it with, cut to fit.
#pragma once

#include "drawing/loadedface.h"

#include <QString>

namespace typeglass {

// How many characters a thumbnail shows.
constexpr int ThumbnailCharacters = 2;

// "Aa" when `face` maps A or a (a missing one shows as its box); otherwise
// the first ThumbnailCharacters characters, spaces left out, of the line
// ChooseSampleLine gives it for "Aa" (texts/sampleline.h): its own sample
// text, its emoji, the letters of its script, the characters of the block
// it maps most of; empty when it maps none of these. `file` is the file the
// face was loaded from.
QString ThumbnailText(const LoadedFace &face, const FontBytes &file);

} // namespace typeglass
