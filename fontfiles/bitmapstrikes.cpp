#include "bitmapstrikes.h"

#include "sfnt.h"

#include <algorithm>
#include <array>

namespace typeglass {

namespace {

// The table's header: version and flags (16 bits each), then the strikes.
namespace SbixHeader {
constexpr std::size_t numStrikes = 4;
constexpr std::size_t strikeOffsets = 8; // numStrikes 32-bit offsets from the table's start
constexpr std::size_t offsetSize = 4;
} // namespace SbixHeader

// A strike: its pixels per em and pixels per inch (16 bits each), then
// where each glyph's data lies.
namespace SbixStrike {
constexpr std::size_t ppem = 0;
constexpr std::size_t glyphDataOffsets = 4; // numGlyphs + 1 32-bit offsets from the strike's start
constexpr std::size_t offsetSize = 4;
} // namespace SbixStrike

// A glyph's data: the picture's origin (two signed 16-bit offsets), its
// format, then the picture's bytes.
namespace SbixGlyphData {
constexpr std::size_t graphicType = 4;
constexpr std::size_t data = 8;
} // namespace SbixGlyphData

// The start of a PNG file: its signature, then the IHDR chunk, which must
// come first and holds the image's size.
namespace PngStart {
constexpr std::size_t signature = 0;
constexpr std::size_t ihdrLength = 8;
constexpr std::size_t ihdrType = 12;
constexpr std::size_t width = 16;
constexpr std::size_t height = 20;
constexpr std::size_t ihdrData = 16;
} // namespace PngStart

constexpr std::array<std::uint8_t, 8> PngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t IhdrType = sfnt::Tag("IHDR");
constexpr std::uint32_t IhdrDataLength = 13;

constexpr std::uint32_t PngGraphic = sfnt::Tag("png ");
constexpr std::uint32_t DupeGraphic = sfnt::Tag("dupe");

// How many strikes have an offset in the table.
std::size_t StrikeCount(const ByteReader &sbix)
{
    const std::uint32_t declared = sbix.u32(SbixHeader::numStrikes).value_or(0);
    const std::size_t room = sbix.size() < SbixHeader::strikeOffsets
        ? 0
        : (sbix.size() - SbixHeader::strikeOffsets) / SbixHeader::offsetSize;
    return std::min<std::size_t>(declared, room);
}

// The strike's bytes, from its start to the end of the table.
std::optional<ByteReader> StrikeAt(const ByteReader &sbix, std::size_t strikeIndex)
{
    if (strikeIndex >= StrikeCount(sbix))
        return std::nullopt;
    const std::uint32_t offset = *sbix.u32(SbixHeader::strikeOffsets + strikeIndex * SbixHeader::offsetSize);
    if (!sbix.fits(offset, SbixStrike::glyphDataOffsets))
        return std::nullopt;
    return ByteReader(sbix.clipped(offset, sbix.size()));
}

// The data of glyph `glyph` in the strike: empty when it has none, nothing
// when its offsets do not lie in the strike, run backwards or reach past the
// table's end.
std::optional<std::span<const std::uint8_t>> GlyphData(const ByteReader &strike, std::uint16_t glyph)
{
    const std::size_t at = SbixStrike::glyphDataOffsets + std::size_t(glyph) * SbixStrike::offsetSize;
    const auto start = strike.u32(at);
    const auto end = strike.u32(at + SbixStrike::offsetSize);
    if (!start || !end || *start > *end)
        return std::nullopt;
    return strike.exact(*start, *end - *start);
}

// The picture a PNG declares: its size, from the IHDR chunk that must open it.
StrikePicture PngPicture(const ByteReader &png, StrikePicture picture)
{
    const auto signature = png.exact(PngStart::signature, PngSignature.size());
    if (!signature || !std::equal(signature->begin(), signature->end(), PngSignature.begin())
        || png.u32(PngStart::ihdrLength) != IhdrDataLength || png.u32(PngStart::ihdrType) != IhdrType
        || !png.fits(PngStart::ihdrData, IhdrDataLength))
        return picture;
    picture.width = *png.u32(PngStart::width);
    picture.height = *png.u32(PngStart::height);
    picture.state = PictureState::Declared;
    return picture;
}

} // namespace

std::vector<std::uint16_t> SbixStrikePpems(const ByteReader &sbix)
{
    std::vector<std::uint16_t> ppems;
    const std::size_t count = StrikeCount(sbix);
    ppems.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        const auto strike = StrikeAt(sbix, index);
        ppems.push_back(strike ? *strike->u16(SbixStrike::ppem) : 0);
    }
    return ppems;
}

std::optional<StrikePicture> SbixPicture(const ByteReader &sbix, std::uint16_t numGlyphs, std::size_t strikeIndex,
                                         std::uint16_t glyph)
{
    StrikePicture picture;
    const auto strike = StrikeAt(sbix, strikeIndex);
    if (!strike)
        return picture;
    picture.ppem = *strike->u16(SbixStrike::ppem);
    for (int dupes = 0;; ++dupes) {
        if (glyph >= numGlyphs)
            return picture;
        const auto data = GlyphData(*strike, glyph);
        if (!data)
            return picture;
        if (data->empty())
            return std::nullopt;
        const ByteReader glyphData(*data);
        const auto graphicType = glyphData.u32(SbixGlyphData::graphicType);
        if (!graphicType)
            return picture;
        picture.graphicType = *graphicType;
        const ByteReader content(glyphData.clipped(SbixGlyphData::data, data->size()));
        if (*graphicType == PngGraphic)
            return PngPicture(content, picture);
        if (*graphicType != DupeGraphic) {
            picture.state = PictureState::OtherFormat;
            return picture;
        }
        const auto target = content.u16(0);
        if (!target || dupes == MaxDupeSteps)
            return picture;
        glyph = *target;
    }
}

std::optional<std::size_t> SbixStrikeOfSize(std::span<const std::uint16_t> ppems, std::size_t sizeIndex)
{
    for (std::size_t strike = 0; strike < ppems.size(); ++strike) {
        if (ppems[strike] == 0)
            continue;
        if (sizeIndex == 0)
            return strike;
        --sizeIndex;
    }
    return std::nullopt;
}

bool BitmapSizeWithinBound(std::uint32_t width, std::uint32_t height, std::uint16_t ppem)
{
    const std::uint32_t side = std::max(BitmapSidePerPpem * ppem, MinBitmapSideBound);
    return width <= side && height <= side && std::uint64_t(width) * height <= MaxBitmapPixels;
}

bool PictureWithinBound(const StrikePicture &picture)
{
    return picture.state == PictureState::Declared
        && BitmapSizeWithinBound(picture.width, picture.height, picture.ppem);
}

} // namespace typeglass
