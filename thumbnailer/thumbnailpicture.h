// A face's thumbnail: a few of its characters drawn through the drawing
// layer, their ink scaled to fill a square but for a margin and centred in
// it, dark (or in the face's colours) on white. White rather than
// transparent, so that the letters read on a dark file manager too.
#pragma once

#include "drawing/drawbudget.h"
#include "drawing/loadedface.h"
#include "drawing/renderings.h"

#include <QString>

namespace typeglass {

// The sides a thumbnail may have, in pixels: the freedesktop thumbnail
// sizes run from 128 ("normal") to 1024 ("xx-large"), and a file manager
// may ask for any size up to the largest.
constexpr int SmallestThumbnail = 1;
constexpr int LargestThumbnail = 1024;

// `text` in `face` on a white square of `size` pixels. The image is null,
// and `error` says why, when the face cannot draw it or draws no ink for it.
Rendering DrawThumbnail(const LoadedFace &face, const QString &text, int size, DrawBudget &budget);

} // namespace typeglass
