#include "bitmapcomposites.h"

#include "sfnt.h"

#include <algorithm>
#include <array>
#include <span>

namespace typeglass {

namespace {

// The location table's header: its version, then one BitmapSize record per
// strike.
namespace LocationHeader {
constexpr std::size_t numSizes = 4;
constexpr std::size_t sizes = 8;
} // namespace LocationHeader

// A strike's record: where its index lies, how many ranges it has, and its
// pixels per em (24 bytes of line metrics and its glyph range between).
namespace BitmapSize {
constexpr std::size_t indexSubTableArrayOffset = 0; // from the location table's start
constexpr std::size_t numberOfIndexSubTables = 8;
constexpr std::size_t ppemX = 44;
constexpr std::size_t ppemY = 45;
constexpr std::size_t size = 48;
} // namespace BitmapSize

// One range of glyphs of a strike's index, naming its index subtable.
namespace IndexRange {
constexpr std::size_t firstGlyphIndex = 0;
constexpr std::size_t lastGlyphIndex = 2;
constexpr std::size_t additionalOffsetToIndexSubtable = 4; // from the start of the strike's ranges
constexpr std::size_t size = 8;
} // namespace IndexRange

// An index subtable: its own format, the image format of all its glyphs and
// where their data starts in the data table; then what its format holds.
namespace IndexSubHeader {
constexpr std::size_t indexFormat = 0;
constexpr std::size_t imageFormat = 2;
constexpr std::size_t imageDataOffset = 4;
constexpr std::size_t size = 8;
} // namespace IndexSubHeader

// What follows the header in each index format: offsets of each glyph's
// data (1: 32-bit, 3: 16-bit, one more than the glyphs); one size for every
// glyph (2); glyph IDs with 16-bit offsets, one pair more than the glyphs
// (4); one size and a list of glyph IDs (5).
namespace IndexFormat {
constexpr std::size_t offsets = IndexSubHeader::size;
constexpr std::size_t imageSize = IndexSubHeader::size;
constexpr std::size_t numGlyphs4 = IndexSubHeader::size;
constexpr std::size_t pairs4 = numGlyphs4 + 4;
constexpr std::size_t pairSize = 4;
constexpr std::size_t numGlyphs5 = imageSize + 4 + 8; // after the size and big glyph metrics
constexpr std::size_t glyphIds5 = numGlyphs5 + 4;
} // namespace IndexFormat

// A composite image: small metrics (5 bytes) and a pad byte (format 8), or
// big metrics (8 bytes, format 9); the component count; the components.
namespace CompositeImage {
constexpr std::uint16_t smallMetricsFormat = 8;
constexpr std::uint16_t bigMetricsFormat = 9;
constexpr std::size_t numComponents8 = 6;
constexpr std::size_t numComponents9 = 8;
constexpr std::size_t components = 2; // after the count
} // namespace CompositeImage

// A component: its glyph ID, then its x and y offsets (a byte each).
namespace Component {
constexpr std::size_t glyphID = 0;
constexpr std::size_t size = 4;
} // namespace Component

// The directory's first record tagged `tag` whose bytes are not empty and
// lie whole in the file: the engine passes over the others.
ByteReader WholeTable(const ByteReader &file, std::uint32_t tag, std::size_t offsetTable)
{
    const std::uint16_t count = sfnt::DeclaredTableCount(file, offsetTable);
    for (std::uint16_t index = 0; index < count; ++index) {
        const auto record = sfnt::TableRecordAt(file, index, offsetTable);
        if (!record)
            break;
        if (record->tag != tag || record->length == 0)
            continue;
        if (const auto bytes = file.exact(record->offset, record->length))
            return ByteReader(*bytes);
    }
    return {};
}

ByteReader FirstWholeTable(const ByteReader &file, std::size_t offsetTable, std::initializer_list<std::uint32_t> tags)
{
    for (const std::uint32_t tag : tags)
        if (const ByteReader table = WholeTable(file, tag, offsetTable); table.size() > 0)
            return table;
    return {};
}

// How many strike records lie whole in the table.
std::size_t StrikeCount(const ByteReader &locations)
{
    const std::uint32_t declared = locations.u32(LocationHeader::numSizes).value_or(0);
    const std::size_t room = locations.size() < LocationHeader::sizes
        ? 0
        : (locations.size() - LocationHeader::sizes) / BitmapSize::size;
    return std::min<std::size_t>(declared, room);
}

std::size_t StrikeRecord(std::size_t strike)
{
    return LocationHeader::sizes + strike * BitmapSize::size;
}

// A glyph's image: its format, as its index subtable gives it, and its bytes.
struct GlyphImage {
    std::uint16_t format = 0;
    std::span<const std::uint8_t> bytes;
};

// Where a glyph's data starts and ends, from the start of its subtable's data.
struct Extent {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

std::optional<Extent> OffsetsExtent(const ByteReader &subtable, std::size_t index, std::size_t width)
{
    const std::size_t at = IndexFormat::offsets + index * width;
    const auto read = [&](std::size_t from) -> std::optional<std::uint32_t> {
        if (width == 4)
            return subtable.u32(from);
        return subtable.u16(from);
    };
    const auto start = read(at);
    const auto end = read(at + width);
    if (!start || !end)
        return std::nullopt;
    return Extent{*start, *end};
}

std::optional<Extent> SparseExtent(const ByteReader &subtable, std::uint16_t glyph, std::uint64_t &recordsRead)
{
    const std::uint32_t count = subtable.u32(IndexFormat::numGlyphs4).value_or(0);
    for (std::uint32_t pair = 0; pair < count && recordsRead <= MaxIndexRecordsRead; ++pair, ++recordsRead) {
        const std::size_t at = IndexFormat::pairs4 + std::size_t(pair) * IndexFormat::pairSize;
        const auto id = subtable.u16(at);
        const auto end = subtable.u16(at + IndexFormat::pairSize + 2);
        if (!id || !end)
            return std::nullopt;
        if (*id == glyph)
            return Extent{*subtable.u16(at + 2), *end};
    }
    return std::nullopt;
}

std::optional<Extent> ListedExtent(const ByteReader &subtable, std::uint16_t glyph, std::uint64_t &recordsRead)
{
    const auto size = subtable.u32(IndexFormat::imageSize);
    const std::uint32_t count = subtable.u32(IndexFormat::numGlyphs5).value_or(0);
    for (std::uint32_t index = 0; size && index < count && recordsRead <= MaxIndexRecordsRead; ++index, ++recordsRead) {
        const auto id = subtable.u16(IndexFormat::glyphIds5 + std::size_t(index) * 2);
        if (!id)
            return std::nullopt;
        if (*id == glyph)
            return Extent{std::uint64_t(*size) * index, std::uint64_t(*size) * (index + 1)};
    }
    return std::nullopt;
}

// The extent of glyph `glyph` in a subtable whose range starts at `first`;
// the glyph IDs looked through are counted in `recordsRead`.
std::optional<Extent> ExtentIn(const ByteReader &subtable, std::uint16_t first, std::uint16_t glyph, std::uint64_t &recordsRead)
{
    const std::size_t index = glyph - first;
    switch (subtable.u16(IndexSubHeader::indexFormat).value_or(0)) {
    case 1:
        return OffsetsExtent(subtable, index, 4);
    case 2: {
        const auto size = subtable.u32(IndexFormat::imageSize);
        if (!size)
            return std::nullopt;
        return Extent{std::uint64_t(*size) * index, std::uint64_t(*size) * (index + 1)};
    }
    case 3:
        return OffsetsExtent(subtable, index, 2);
    case 4:
        return SparseExtent(subtable, glyph, recordsRead);
    case 5:
        return ListedExtent(subtable, glyph, recordsRead);
    default:
        return std::nullopt;
    }
}

// One strike's index: its ranges, from their start to the table's end, since
// each range's subtable offset counts from there.
struct StrikeIndex {
    ByteReader ranges;
    std::size_t count = 0;
};

std::optional<StrikeIndex> StrikeIndexOf(const ByteReader &locations, std::size_t strike)
{
    if (strike >= StrikeCount(locations))
        return std::nullopt;
    const std::size_t record = StrikeRecord(strike);
    const std::uint32_t offset = *locations.u32(record + BitmapSize::indexSubTableArrayOffset);
    const std::uint32_t declared = *locations.u32(record + BitmapSize::numberOfIndexSubTables);
    const ByteReader ranges(locations.clipped(offset, locations.size()));
    return StrikeIndex{ranges, std::min<std::size_t>(declared, ranges.size() / IndexRange::size)};
}

// The image of `glyph` in the strike: found in the first range that holds
// it, as the engine looks, and whole in the data table.
std::optional<GlyphImage> FindImage(const StrikeIndex &index, const ByteReader &data, std::uint16_t glyph,
                                    std::uint64_t &recordsRead)
{
    for (std::size_t range = 0; range < index.count && recordsRead <= MaxIndexRecordsRead; ++range) {
        ++recordsRead;
        const std::size_t at = range * IndexRange::size;
        const std::uint16_t first = *index.ranges.u16(at + IndexRange::firstGlyphIndex);
        const std::uint16_t last = *index.ranges.u16(at + IndexRange::lastGlyphIndex);
        if (glyph < first || glyph > last)
            continue;
        const std::uint32_t offset = *index.ranges.u32(at + IndexRange::additionalOffsetToIndexSubtable);
        const ByteReader subtable(index.ranges.clipped(offset, index.ranges.size()));
        const auto format = subtable.u16(IndexSubHeader::imageFormat);
        const auto dataOffset = subtable.u32(IndexSubHeader::imageDataOffset);
        const auto extent = ExtentIn(subtable, first, glyph, recordsRead);
        if (!format || !dataOffset || !extent || extent->start > extent->end || *dataOffset + extent->start > data.size())
            return std::nullopt;
        const auto bytes = data.exact(std::size_t(*dataOffset + extent->start), std::size_t(extent->end - extent->start));
        if (!bytes)
            return std::nullopt;
        return GlyphImage{*format, *bytes};
    }
    return std::nullopt;
}

// The component records of a composite image, as many as its bytes hold;
// empty for any other image.
ByteReader ComponentsOf(const GlyphImage &image, std::size_t &count)
{
    count = 0;
    std::size_t countAt = 0;
    if (image.format == CompositeImage::smallMetricsFormat)
        countAt = CompositeImage::numComponents8;
    else if (image.format == CompositeImage::bigMetricsFormat)
        countAt = CompositeImage::numComponents9;
    else
        return {};
    const ByteReader bytes(image.bytes);
    const ByteReader components(bytes.clipped(countAt + CompositeImage::components, bytes.size()));
    count = std::min<std::size_t>(bytes.u16(countAt).value_or(0), components.size() / Component::size);
    return components;
}

// A walk from one glyph down to its last component, depth first, with the
// glyphs of the path it is on.
class CompositeWalk {
public:
    CompositeWalk(const StrikeIndex &index, const ByteReader &data) : m_index(index), m_data(data) {}

    CompositeState Visit(std::uint16_t glyph);

private:
    bool OnPath(std::uint16_t glyph) const
    {
        return std::find(m_path.begin(), m_path.begin() + m_depth, glyph) != m_path.begin() + m_depth;
    }

    const StrikeIndex &m_index;
    const ByteReader &m_data;
    std::array<std::uint16_t, MaxCompositeDepth> m_path{};
    unsigned m_depth = 0;
    unsigned m_components = 0;
    std::uint64_t m_recordsRead = 0;
};

CompositeState CompositeWalk::Visit(std::uint16_t glyph)
{
    const auto image = FindImage(m_index, m_data, glyph, m_recordsRead);
    if (m_recordsRead > MaxIndexRecordsRead)
        return CompositeState::IndexTooLarge;
    std::size_t count = 0;
    const ByteReader components = image ? ComponentsOf(*image, count) : ByteReader();
    if (count == 0)
        return CompositeState::Within;
    if (m_depth == MaxCompositeDepth)
        return CompositeState::TooDeep;
    m_path[m_depth++] = glyph;
    for (std::size_t component = 0; component < count; ++component) {
        if (++m_components > MaxCompositeComponents)
            return CompositeState::TooMany;
        const std::uint16_t id = *components.u16(component * Component::size + Component::glyphID);
        if (OnPath(id))
            return CompositeState::OwnComponent;
        if (const CompositeState state = Visit(id); state != CompositeState::Within)
            return state;
    }
    --m_depth;
    return CompositeState::Within;
}

} // namespace

EmbeddedBitmaps FindEmbeddedBitmaps(const ByteReader &file, std::size_t offsetTable)
{
    return {FirstWholeTable(file, offsetTable, {sfnt::Tag("CBLC"), sfnt::Tag("EBLC"), sfnt::Tag("bloc")}),
            FirstWholeTable(file, offsetTable, {sfnt::Tag("CBDT"), sfnt::Tag("EBDT"), sfnt::Tag("bdat")})};
}

std::optional<std::size_t> EmbeddedStrikeOfSize(const ByteReader &locations, std::size_t sizeIndex)
{
    const std::size_t count = StrikeCount(locations);
    for (std::size_t strike = 0; strike < count; ++strike) {
        const std::size_t record = StrikeRecord(strike);
        if (*locations.u8(record + BitmapSize::ppemX) == 0 || *locations.u8(record + BitmapSize::ppemY) == 0)
            continue;
        if (sizeIndex == 0)
            return strike;
        --sizeIndex;
    }
    return std::nullopt;
}

CompositeState WalkBitmapComposite(const EmbeddedBitmaps &bitmaps, std::size_t strike, std::uint16_t glyph)
{
    const auto index = StrikeIndexOf(bitmaps.locations, strike);
    if (!index)
        return CompositeState::Within;
    CompositeWalk walk(*index, bitmaps.data);
    return walk.Visit(glyph);
}

} // namespace typeglass
