// A specimen of faces as a PDF: for each face its full name, file, version
// and licence in the program's own font, then the sample text at a few
// sizes in the face itself. The face is embedded as a font where it may be,
// so that the sample can be searched and copied; a face whose embedding
// bits forbid that, whose glyphs are bitmaps or colour layers, or that has
// no outlines is drawn as pictures by the drawing layer instead, and its
// entry says why. Each face is read once, bounded as everywhere else, and
// its lines drawn within one drawing budget.
#pragma once

#include "drawing/loadedface.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace typeglass {

struct SpecimenFace {
    std::string path;
    int faceIndex = 0;
    // The file's bytes and the face, where the caller holds them already;
    // otherwise the file is read here.
    std::shared_ptr<const FontBytes> file;
    std::shared_ptr<LoadedFace> face;
};

struct SpecimenContent {
    QString sample;
    std::vector<int> sizes; // in points, each line's em
};

// The faces one specimen shows at most; the rest are left out, and said so.
constexpr std::size_t MostSpecimenFaces = 100;
// Characters of a sample shown; a longer one is cut.
constexpr int MostSampleCharacters = 400;

struct SpecimenDocument {
    QByteArray pdf; // empty when it could not be made
    QString error;  // why not
};

// The PDF of `faces` showing `content`. Stops, giving nothing, once
// `cancelled` says so. Runs on any thread.
SpecimenDocument ComposeSpecimen(const std::vector<SpecimenFace> &faces, const SpecimenContent &content,
                                 const std::function<bool()> &cancelled);

} // namespace typeglass
