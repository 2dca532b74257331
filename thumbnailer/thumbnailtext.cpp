#include "thumbnailtext.h"

#include "drawing/facequeries.h"
#include "fontfiles/charactermap.h"
#include "fontfiles/sfnt.h"
#include "texts/unicodenames.h"

namespace typeglass {

namespace {

constexpr int LettersShown = 2;

// The characters face `faceIndex` of the file maps, from its 'cmap' table;
// none when the face or its table cannot be found.
CharacterMap MappedCharacters(const FontBytes &file, int faceIndex)
{
    const ByteReader bytes(file);
    const auto offsetTable = sfnt::FaceOffset(bytes, std::uint32_t(faceIndex));
    if (!offsetTable)
        return {};
    const auto cmap = sfnt::FindTable(bytes, sfnt::Tag("cmap"), *offsetTable);
    if (!cmap)
        return {};
    return ReadCharacterMap(ByteReader(bytes.clipped(cmap->offset, cmap->length))).map;
}

} // namespace

QString ThumbnailText(const LoadedFace &face, const FontBytes &file)
{
    if (GlyphOf(face, U'A').glyphId != 0 && GlyphOf(face, U'a').glyphId != 0)
        return QStringLiteral("Aa");
    const CharacterMap map = MappedCharacters(file, face.FaceIndex());
    const std::vector<ScriptShare> scripts = ScriptsOf(map);
    // A script of symbols alone (Braille) has characters but no letters.
    const QString letters = scripts.empty() ? QString() : LettersOf(map, scripts.front().script, LettersShown);
    return letters.isEmpty() ? CharactersOfLargestBlock(map, LettersShown) : letters;
}

} // namespace typeglass
