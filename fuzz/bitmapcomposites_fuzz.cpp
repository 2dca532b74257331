// Any bytes, read as a font's directory with embedded bitmap tables, must
// give each strike's glyphs a state without a read outside them and within
// the walk's bounds of work. The input is copied to a heap block of its
// exact size, so a read one byte past it faults under AddressSanitizer.
#include "expect.h"
#include "fontfiles/bitmapcomposites.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

namespace {

using namespace typeglass;
using fuzz::Expect;

// Sizes and glyphs walked: the first few of each, and the last glyph a face
// can have.
constexpr std::size_t SizesWalked = 4;
constexpr std::uint16_t GlyphsWalked = 64;

void CheckFont(const ByteReader &file)
{
    const EmbeddedBitmaps bitmaps = FindEmbeddedBitmaps(file, 0);
    Expect(bitmaps.locations.size() <= file.size() && bitmaps.data.size() <= file.size(), "a table larger than its file");
    for (std::size_t size = 0; size < SizesWalked; ++size) {
        const auto strike = EmbeddedStrikeOfSize(bitmaps.locations, size);
        if (!strike)
            break;
        Expect(8 + (*strike + 1) * 48 <= bitmaps.locations.size(), "a strike the table does not hold");
        for (std::uint16_t glyph = 0; glyph < GlyphsWalked; ++glyph)
            WalkBitmapComposite(bitmaps, *strike, glyph);
        WalkBitmapComposite(bitmaps, *strike, 0xFFFF);
    }
    Expect(WalkBitmapComposite(bitmaps, 0x10000, 1) == CompositeState::Within, "a strike past the table's count walked");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto copy = std::make_unique<std::uint8_t[]>(size);
    if (size > 0)
        std::memcpy(copy.get(), data, size);
    CheckFont(ByteReader(std::span<const std::uint8_t>(copy.get(), size)));
    return 0;
}
