// The FreeType and HarfBuzz objects behind a LoadedFace, for the drawing
// layer's own units only.
#pragma once

#include "loadedface.h"

#include "fontfiles/bitmapcomposites.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace typeglass {

struct EngineMemory;

struct FaceEngineDeleters {
    void operator()(FT_Library library) const { FT_Done_Library(library); }
    void operator()(FT_Face face) const { FT_Done_Face(face); }
    void operator()(hb_face_t *face) const { hb_face_destroy(face); }
    void operator()(hb_font_t *font) const { hb_font_destroy(font); }
};

// An 'sbix' table as the face holds it, to check a bitmap's declared size
// before the engine decodes it.
struct BitmapStrikes {
    std::vector<std::uint8_t> table; // empty without one
    std::vector<std::uint16_t> ppems; // each strike's, in table order
    std::uint16_t glyphCount = 0;
};

struct FaceEngine {
    std::shared_ptr<const FontBytes> file; // the bytes as read
    // What FreeType and HarfBuzz read: the file, or a copy with tables
    // hidden from them (a Graphite table, a variation table past the limits).
    std::shared_ptr<const FontBytes> engineBytes;
    std::unique_ptr<EngineMemory> memory; // outlives the library it serves
    std::unique_ptr<FT_LibraryRec_, FaceEngineDeleters> library;
    std::unique_ptr<FT_FaceRec_, FaceEngineDeleters> face;
    std::unique_ptr<hb_face_t, FaceEngineDeleters> layoutFace;
    std::unique_ptr<hb_font_t, FaceEngineDeleters> layoutFont; // at the default instance, in font units
    BitmapStrikes strikes;
    // The embedded bitmap tables FreeType reads, within engineBytes, to walk
    // a composite glyph before FreeType copies its components.
    EmbeddedBitmaps bitmaps;
    bool variable = false; // varied as asked: the face has axes within the limits
    RenderingChoice rendering;

    ~FaceEngine();
};

} // namespace typeglass
