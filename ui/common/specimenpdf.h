// A specimen of faces, as a PDF or on a printer's pages, one drawing for
// both: for each face its full name, file, version and licence in the
// program's own font, then the sample text at a few sizes in the face
// itself. The face is embedded as a font where it may be, so that the
// sample can be searched and copied; a face whose embedding bits forbid
// that, whose glyphs are bitmaps or colour layers, that has no outlines, or
// that is asked for with layout features or axis values a PDF font cannot
// hold is drawn as pictures by the drawing layer instead, and its entry
// says why. Each face is read once, bounded as everywhere else, and its
// lines drawn within one drawing budget.
#pragma once

#include "drawing/loadedface.h"
#include "drawing/renderings.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPagedPaintDevice;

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
    // The layout features switched away from their default and the axis
    // values away from theirs. Qt's text engine applies neither to a font
    // it embeds, so a face given any is drawn as pictures with them.
    QList<FeatureSetting> features;
    QList<AxisSetting> axes;
};

// The faces one specimen shows at most; the rest are left out, and said so.
constexpr std::size_t MostSpecimenFaces = 100;
// Characters of a sample shown; a longer one is cut.
constexpr int MostSampleCharacters = 400;

struct SpecimenDocument {
    QByteArray pdf; // empty when it could not be made
    QString error;  // why not
};

// Draws the specimen of `faces` showing `content` on the pages of
// `device`, a PDF writer or a printer that no other thread paints on, in
// points whatever its resolution; why it could not, or empty. Stops once
// `cancelled` says so. Runs on any thread.
QString DrawSpecimen(QPagedPaintDevice &device, const std::vector<SpecimenFace> &faces, const SpecimenContent &content,
                     const std::function<bool()> &cancelled);

// The PDF of `faces` showing `content`. Stops, giving nothing, once
// `cancelled` says so. Runs on any thread.
SpecimenDocument ComposeSpecimen(const std::vector<SpecimenFace> &faces, const SpecimenContent &content,
                                 const std::function<bool()> &cancelled);

// What a specimen is titled, in a PDF's properties and a printer's queue.
QString SpecimenTitle();

} // namespace typeglass
