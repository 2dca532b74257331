// Any bytes, read as an 'sbix' table, must give each strike's size and each
// glyph's picture without a read outside them: a size only for a PNG, which
// is what is decoded, a picture within the bound only when its size is
// declared and at most a few megapixels. The input is copied to a heap block
// of its exact size, so a read one byte past it faults under
// AddressSanitizer.
#include "expect.h"
#include "fontfiles/bitmapstrikes.h"
#include "fontfiles/sfnt.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

namespace {

using namespace typeglass;
using fuzz::Expect;

// Strikes and glyphs read: the first few of each, and the last glyph a face
// can have.
constexpr std::size_t StrikesRead = 8;
constexpr std::uint16_t GlyphsRead = 64;
constexpr std::uint16_t LargestFace = 0xFFFF;

void CheckPicture(const std::optional<StrikePicture> &picture, std::uint16_t strikePpem)
{
    if (!picture)
        return;
    Expect(picture->ppem == strikePpem, "a picture's ppem is not its strike's");
    switch (picture->state) {
    case PictureState::Declared:
        Expect(picture->graphicType == sfnt::Tag("png "), "a size is declared by a picture that is no PNG");
        break;
    case PictureState::OtherFormat:
        Expect(picture->graphicType != sfnt::Tag("png ") && picture->graphicType != sfnt::Tag("dupe"),
               "a PNG or a dupe is taken for another format");
        [[fallthrough]];
    case PictureState::Damaged:
        Expect(picture->width == 0 && picture->height == 0, "a size without a PNG's header");
        Expect(!PictureWithinBound(*picture), "a picture of no declared size may be decoded");
        break;
    }
    if (PictureWithinBound(*picture))
        Expect(std::uint64_t(picture->width) * picture->height <= MaxBitmapPixels,
               "a picture within the bound has more pixels than the cap");
}

void CheckTable(const ByteReader &sbix)
{
    const std::vector<std::uint16_t> ppems = SbixStrikePpems(sbix);
    Expect(ppems.empty() || 8 + 4 * ppems.size() <= sbix.size(), "more strikes than the table holds offsets for");
    for (std::size_t strike = 0; strike < ppems.size() && strike < StrikesRead; ++strike) {
        for (std::uint16_t glyph = 0; glyph < GlyphsRead; ++glyph)
            CheckPicture(SbixPicture(sbix, GlyphsRead, strike, glyph), ppems[strike]);
        CheckPicture(SbixPicture(sbix, LargestFace, strike, LargestFace - 1), ppems[strike]);
    }
    Expect(SbixPicture(sbix, GlyphsRead, ppems.size(), 0).value_or(StrikePicture{}).state == PictureState::Damaged,
           "a strike past the table's count has a picture");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto copy = std::make_unique<std::uint8_t[]>(size);
    if (size > 0)
        std::memcpy(copy.get(), data, size);
    CheckTable(ByteReader(std::span<const std::uint8_t>(copy.get(), size)));
    return 0;
}
