#include "loadedface.h"

#include "drawlimits.h"
#include "faceengine.h"
#include "facereasons.h"

#include "fontfiles/bitmapstrikes.h"
#include "fontfiles/graphitetables.h"
#include "fontfiles/sfnt.h"

#include FT_MODULE_H
#include FT_TRUETYPE_TAGS_H
#include <hb-ft.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace typeglass {

// FreeType's memory for one face, with a budget: a claim past it (a bitmap
// declared ever so large, a table said to be huge) fails as if memory ran
// out, which FreeType reports as an error of that glyph or face.
struct EngineMemory {
    FT_MemoryRec_ record{};
    std::size_t used = 0;
    std::size_t limit = limits::EngineMemory;
};

namespace {

// Each block carries its size in front, for the budget to give back.
constexpr std::size_t BlockHeader = alignof(std::max_align_t);

EngineMemory &Budget(FT_Memory memory)
{
    return *static_cast<EngineMemory *>(memory->user);
}

void *Allocate(FT_Memory memory, long size)
{
    EngineMemory &budget = Budget(memory);
    if (size <= 0 || std::size_t(size) > budget.limit - budget.used)
        return nullptr;
    auto *block = static_cast<unsigned char *>(std::malloc(BlockHeader + std::size_t(size)));
    if (!block)
        return nullptr;
    std::memcpy(block, &size, sizeof size);
    budget.used += std::size_t(size);
    return block + BlockHeader;
}

void Free(FT_Memory memory, void *pointer)
{
    if (!pointer)
        return;
    auto *block = static_cast<unsigned char *>(pointer) - BlockHeader;
    long size = 0;
    std::memcpy(&size, block, sizeof size);
    Budget(memory).used -= std::size_t(size);
    std::free(block);
}

void *Reallocate(FT_Memory memory, long, long newSize, void *pointer)
{
    if (!pointer)
        return Allocate(memory, newSize);
    auto *block = static_cast<unsigned char *>(pointer) - BlockHeader;
    long oldSize = 0;
    std::memcpy(&oldSize, block, sizeof oldSize);
    EngineMemory &budget = Budget(memory);
    if (newSize <= 0 || std::size_t(newSize) > budget.limit - (budget.used - std::size_t(oldSize)))
        return nullptr;
    auto *grown = static_cast<unsigned char *>(std::realloc(block, BlockHeader + std::size_t(newSize)));
    if (!grown)
        return nullptr;
    std::memcpy(grown, &newSize, sizeof newSize);
    budget.used = budget.used - std::size_t(oldSize) + std::size_t(newSize);
    return grown + BlockHeader;
}

constexpr std::uint32_t FvarTag = sfnt::Tag("fvar");
// fvar's header: where the axis count lies.
namespace FvarHeader {
constexpr std::size_t axisCount = 8;
} // namespace FvarHeader

std::uint32_t Signature(std::span<const std::uint8_t> bytes)
{
    return ByteReader(bytes).u32(0).value_or(0);
}

// FreeType 2.12 loses 80 bytes of every WOFF file whose wrapped font it
// cannot open, on each drawing, so web fonts, which belong in a browser's
// cache rather than a font folder, are not given to it.
bool IsWebFont(std::span<const std::uint8_t> bytes)
{
    return sfnt::IsWebFontSignature(Signature(bytes));
}

// Whether the file begins as a font file does: an sfnt's version or a
// collection's, or a PostScript font's signature.
bool BeginsAsFont(std::span<const std::uint8_t> bytes)
{
    const std::uint32_t signature = Signature(bytes);
    return sfnt::IsSfntVersion(signature) || signature == sfnt::CollectionTag || signature == sfnt::Tag("%!PS");
}

// Where, in the file, the tag of face `face`'s fvar record lies when its
// axis count is past the limit; with that count.
struct TooManyAxes {
    std::uint64_t tagPosition = 0;
    unsigned axes = 0;
};

std::optional<TooManyAxes> AxesPastTheLimit(std::span<const std::uint8_t> bytes, std::uint32_t face)
{
    const ByteReader file(bytes);
    const auto offsetTable = sfnt::FaceOffset(file, face);
    if (!offsetTable)
        return std::nullopt;
    const std::uint16_t tables = sfnt::DeclaredTableCount(file, *offsetTable);
    for (std::uint16_t index = 0; index < tables; ++index) {
        const auto record = sfnt::TableRecordAt(file, index, *offsetTable);
        if (!record)
            return std::nullopt;
        if (record->tag != FvarTag)
            continue;
        const unsigned axes = file.u16(std::size_t(record->offset) + FvarHeader::axisCount).value_or(0);
        if (axes <= limits::MaxAxes)
            return std::nullopt;
        return TooManyAxes{std::uint64_t(*offsetTable) + sfnt::OffsetTable::size + std::uint64_t(index) * sfnt::TableRecord::size, axes};
    }
    return std::nullopt;
}

// The bytes FreeType and HarfBuzz read: the file itself unless a table must
// be hidden from them, which a copy does. Graphite tables are hidden because
// HarfBuzz 6.0 leaks the tables it has read each time graphite2 refuses a
// damaged Graphite face; the fonts that carry them have OpenType tables too.
// A variation table past the limits is hidden, so the face is drawn at its
// default rather than its thousands of axes set on every line.
std::shared_ptr<const FontBytes> EngineBytes(const std::shared_ptr<const FontBytes> &file, int faceIndex, QStringList &leftOut)
{
    MemorySource source(*file);
    std::vector<std::uint64_t> hidden = GraphiteTagPositions(source, std::uint32_t(faceIndex));
    if (const auto axes = AxesPastTheLimit(*file, std::uint32_t(faceIndex))) {
        hidden.push_back(axes->tagPosition);
        leftOut << reasons::TooManyAxes(axes->axes, limits::MaxAxes);
    }
    if (hidden.empty())
        return file;
    auto copy = std::make_shared<FontBytes>(*file);
    // A tag's first letter in the other case names a table no one looks for.
    for (const std::uint64_t position : hidden) {
        if (position < copy->size())
            (*copy)[std::size_t(position)] ^= 0x20;
    }
    return copy;
}

struct Engine {
    std::unique_ptr<FaceEngine> engine;
    QString error;
};

FT_Error OpenFace(FaceEngine &engine, FT_Long index, FT_Face *face)
{
    FT_Open_Args args{};
    args.flags = FT_OPEN_MEMORY;
    args.memory_base = engine.engineBytes->data();
    args.memory_size = FT_Long(engine.engineBytes->size());
    return FT_Open_Face(engine.library.get(), &args, index, face);
}

// Why FreeType could not open face `faceIndex`.
QString WhyNoFace(FaceEngine &engine, int faceIndex)
{
    // A collection without the face asked for says how many it has; one
    // that lists the face but cannot load it is damaged.
    FT_Face counted = nullptr;
    if (faceIndex != 0 && OpenFace(engine, -1, &counted) == 0) {
        const long faces = counted->num_faces;
        FT_Done_Face(counted);
        if (faceIndex < 0 || faceIndex >= faces)
            return reasons::NoSuchFace(faceIndex, faces);
    }
    return BeginsAsFont(*engine.file) ? reasons::Damaged() : reasons::Unloadable();
}

bool StartLibrary(FaceEngine &engine)
{
    engine.memory = std::make_unique<EngineMemory>();
    engine.memory->record.user = engine.memory.get();
    engine.memory->record.alloc = Allocate;
    engine.memory->record.free = Free;
    engine.memory->record.realloc = Reallocate;
    FT_Library library = nullptr;
    if (FT_New_Library(&engine.memory->record, &library) != 0)
        return false;
    engine.library.reset(library);
    FT_Add_Default_Modules(library);
    FT_Set_Default_Properties(library);
    return true;
}

std::vector<std::uint8_t> WholeTable(FT_Face face, FT_ULong tag)
{
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0)
        return {};
    std::vector<std::uint8_t> bytes(length);
    if (FT_Load_Sfnt_Table(face, tag, 0, bytes.data(), &length) != 0)
        return {};
    bytes.resize(length);
    return bytes;
}

bool HasTable(FT_Face face, FT_ULong tag)
{
    FT_ULong length = 0;
    return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 && length > 0;
}

} // namespace

FaceEngine::~FaceEngine() = default;

FaceLoad LoadedFace::FromFile(const std::string &path, int faceIndex, RenderingChoice rendering)
{
    WholeFile whole = ReadWholeFile(path, LargestFontFileSize);
    if (!whole.Ok())
        return {nullptr, reasons::CannotBeRead(whole, LargestFontFileSize), nullptr};
    return FromBytes(std::make_shared<const FontBytes>(std::move(whole.bytes)), faceIndex, rendering);
}

FaceLoad LoadedFace::FromBytes(std::shared_ptr<const FontBytes> file, int faceIndex, RenderingChoice rendering)
{
    if (!file || file->empty())
        return {nullptr, reasons::EmptyFile(), file};
    if (file->size() > LargestFontFileSize)
        return {nullptr, reasons::TooLarge(LargestFontFileSize), file};
    if (IsWebFont(*file))
        return {nullptr, reasons::WebFont(), file};
    std::shared_ptr<LoadedFace> loaded(new LoadedFace);
    loaded->m_faceIndex = faceIndex;
    auto engine = std::make_unique<FaceEngine>();
    engine->file = file;
    engine->rendering = rendering;
    engine->engineBytes = faceIndex < 0 ? file : EngineBytes(file, faceIndex, loaded->m_leftOut);
    if (!StartLibrary(*engine))
        return {nullptr, reasons::EngineDidNotStart(), file};
    FT_Face face = nullptr;
    if (faceIndex < 0 || OpenFace(*engine, faceIndex, &face) != 0)
        return {nullptr, WhyNoFace(*engine, faceIndex), file};
    engine->face.reset(face);
    hb_blob_t *blob = hb_blob_create(reinterpret_cast<const char *>(engine->engineBytes->data()),
                                     unsigned(engine->engineBytes->size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    engine->layoutFace.reset(hb_face_create(blob, unsigned(faceIndex)));
    hb_blob_destroy(blob);
    engine->layoutFont.reset(hb_font_create(engine->layoutFace.get()));
    engine->variable = FT_HAS_MULTIPLE_MASTERS(face);
    // FreeType reads an 'sbix' table only when the face has no CBLC or EBLC.
    if (FT_HAS_COLOR(face) && !HasTable(face, TTAG_CBLC) && !HasTable(face, TTAG_EBLC)) {
        engine->strikes.table = WholeTable(face, TTAG_sbix);
        engine->strikes.ppems = SbixStrikePpems(ByteReader(engine->strikes.table));
        engine->strikes.glyphCount = std::uint16_t(std::min<FT_Long>(face->num_glyphs, 0xFFFF));
    }
    const ByteReader engineBytes(*engine->engineBytes);
    if (const auto offsetTable = sfnt::FaceOffset(engineBytes, std::uint32_t(faceIndex)))
        engine->bitmaps = FindEmbeddedBitmaps(engineBytes, *offsetTable);
    loaded->m_faceCount = int(std::max<FT_Long>(face->num_faces, 1));
    loaded->m_engine = std::move(engine);
    return {std::move(loaded), QString(), file};
}

LoadedFace::~LoadedFace() = default;

} // namespace typeglass
