// What the information window shows of one face of a font file: its bytes
// and their parsed information, the face as the drawing layer loaded it and
// what it offers, read once, off the window's thread.
#pragma once

#include "drawing/facequeries.h"
#include "drawing/loadedface.h"
#include "fontfiles/fontinfo.h"
#include "texts/unicodenames.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace typeglass {

class FontLanguages;

// The faces of a collection named and offered one by one.
constexpr int MaxNamedFaces = 256;

struct FaceInformation {
    std::string path;
    int faceIndex = 0;
    QString readError; // why the file could not be read, in words; empty when it was
    std::shared_ptr<const FontBytes> file;
    FontInfo info;
    std::vector<ScriptShare> scripts; // most characters first
    // The face the drawing layer loaded, over the same bytes; null, with the
    // reason, when it cannot be drawn.
    std::shared_ptr<LoadedFace> face;
    QString faceError;
    int faceCount = 1;
    // The faces of a collection offered to choose, each with its full name
    // read from the file's bytes: its first MaxNamedFaces, however many it
    // claims, and this face.
    struct OfferedFace {
        int index = 0;
        std::string fullName;
    };
    std::vector<OfferedFace> offeredFaces;
    Listed<LayoutFeature> features;
    Listed<VariationAxis> axes;
    Listed<NamedInstance> instances;
    ColourFormats colours;
    // The languages fontconfig judges the face to support, sorted tags.
    std::vector<std::string> languages;

    // Why nothing of the face can be shown but the file's path and size: it
    // could not be read, or it is no font the engine can load and has no
    // table directory of its own; empty for a font.
    QString NotAFont() const;
};

// What a reading may start from: the selection's face and the bytes it was
// loaded from, so that the file is not read again.
struct FaceAtHand {
    std::shared_ptr<LoadedFace> face;
    std::shared_ptr<const FontBytes> file;
};

// Reads and parses face `faceIndex` of the file at `path`, from `source`
// where it holds that face or the file's bytes; never fails, a file that
// cannot be read gives facts with a read error and nothing else. Its
// languages are judged by `languages`, and left empty without it.
std::shared_ptr<const FaceInformation> ReadFaceInformation(const std::string &path, int faceIndex, const FaceAtHand &source,
                                               RenderingChoice rendering, const FontLanguages *languages = nullptr);

// The string of name ID `nameID` a reader of English would pick: Windows
// English (United States) first, then any Windows, Unicode, Macintosh
// record; empty when the font has none. A U+0000 in it is left out: fonts
// pad names with zeros, and an overview line reads as the letters. The face
// itself is called by ShownFullName, never by this.
QString BestName(const FontInfo &info, std::uint16_t nameID);

// What every view calls the face: the catalogue's full name, its odd
// characters shown by their code points; empty when the face has none.
QString ShownFullName(const FaceInformation &facts);

// The characters the face maps; empty when its cmap could not be read.
const CharacterMap &MappedCharacters(const FontInfo &info);

} // namespace typeglass
