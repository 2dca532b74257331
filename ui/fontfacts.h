// What the information window shows of one face of a font file: the file's
// bytes and their parsed information, read once, off the window's thread.
#pragma once

#include "fontfiles/fontinfo.h"
#include "samplerenderer.h"
#include "unicodenames.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace typeglass {

struct FontFacts {
    std::string path;
    int faceIndex = 0;
    QString readError; // why the file could not be read, in words; empty when it was
    QByteArray file;
    FontInfo info;
    std::vector<ScriptShare> scripts; // most characters first
    // The face as the sample engine loaded it, over the same bytes; null,
    // with the reason, when it cannot be drawn. Used on the window's thread
    // once the facts are handed over.
    std::shared_ptr<SampleFace> face;
    QString faceError;
    int faceCount = 1;
    QList<LayoutFeature> features;
    QList<VariationAxis> axes;
    QList<NamedInstance> instances;
    ColourFormats colours;
};

// Reads and parses the file at `path`; never fails, a file that cannot be
// read gives facts with a read error and nothing else.
std::shared_ptr<const FontFacts> ReadFontFacts(const std::string &path, int faceIndex);

// The string of name ID `nameID` a reader of English would pick: Windows
// English (United States) first, then any Windows, Unicode, Macintosh
// record; empty when the font has none. A U+0000 in it is left out: fonts
// pad names with zeros, and a title or overview line reads as the letters.
QString BestName(const FontInfo &info, std::uint16_t nameID);

// The characters the face maps; empty when its cmap could not be read.
const CharacterMap &MappedCharacters(const FontInfo &info);

} // namespace typeglass
