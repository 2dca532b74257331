// Lays a text out in a face at its set size with raqm: runs split by script
// and direction, each shaped by HarfBuzz with the features asked for, placed
// in visual order.
#pragma once

#include "renderings.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <raqm.h>

#include <QList>

#include <memory>

namespace typeglass {

struct LayoutDeleter {
    void operator()(raqm_t *layout) const { raqm_destroy(layout); }
};
using TextLayout = std::unique_ptr<raqm_t, LayoutDeleter>;

// Null when the text cannot be laid out.
TextLayout LayOut(FT_Face face, const QList<uint> &characters, FT_Int32 loadFlags, const QList<FeatureSetting> &features);

// How raqm loads glyphs for their advances. Light hinting moves outlines
// only up and down, so a glyph's advance is its unhinted one: taken from the
// metrics alone, without loading and hinting every glyph once more for it.
FT_Int32 AdvanceFlags(FT_Int32 loadFlags);

// Whether shaping `characters` in `face` could give nothing but the face's
// missing-glyph box once for each: the face maps none of them, and each is a
// plain letter, digit, punctuation mark or symbol of the scripts before
// Hebrew, with no decomposition or mirrored form that shaping could turn to
// another character the face might map. Then the text need not be shaped:
// building a shaping plan reads every layout table of the face, which for a
// large face costs far more than the drawing.
bool OnlyMissingGlyphs(FT_Face face, const QList<uint> &characters);

} // namespace typeglass
