// Any bytes, read as a font file, must give for each face the Graphite tags
// its directory holds and no others, in increasing order, without a read
// outside the file; and the file read in pieces with those tags hidden must
// differ from it at those tags alone. The input is copied to a heap block of
// its exact size, so a read one byte past it faults under AddressSanitizer.
#include "expect.h"
#include "facestoread.h"
#include "fontfiles/bytereader.h"
#include "fontfiles/bytesource.h"
#include "fontfiles/graphitetables.h"
#include "fontfiles/sfnt.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace {

using namespace typeglass;
using fuzz::Expect;
using fuzz::FacesToRead;

// The positions as the whole file in memory gives them.
std::vector<std::uint64_t> ExpectedPositions(const ByteReader &file, std::uint32_t face)
{
    std::vector<std::uint64_t> positions;
    const auto offsetTable = sfnt::FaceOffset(file, face);
    if (!offsetTable)
        return positions;
    const std::uint16_t count = sfnt::DeclaredTableCount(file, *offsetTable);
    for (std::uint16_t index = 0; index < count; ++index) {
        const auto record = sfnt::TableRecordAt(file, index, *offsetTable);
        if (!record)
            break;
        if (record->tag == sfnt::Tag("Silf"))
            positions.push_back(*offsetTable + sfnt::OffsetTable::size + std::uint64_t(index) * sfnt::TableRecord::size);
    }
    return positions;
}

// The file read in pieces of `pieceSize` bytes with the tags hidden.
std::vector<std::uint8_t> ReadHidden(std::span<const std::uint8_t> file, std::span<const std::uint64_t> positions,
                                     std::size_t pieceSize)
{
    MemorySource source(file);
    std::vector<std::uint8_t> shown(file.size());
    for (std::size_t at = 0; at < file.size(); at += pieceSize) {
        const auto piece = std::span(shown).subspan(at, std::min(pieceSize, file.size() - at));
        HideGraphiteTags(positions, at, piece.first(source.ReadAt(at, piece)));
    }
    return shown;
}

void CheckFace(std::span<const std::uint8_t> file, std::uint32_t face)
{
    MemorySource source(file);
    const std::vector<std::uint64_t> positions = GraphiteTagPositions(source, face);
    Expect(positions == ExpectedPositions(ByteReader(file), face),
           "the positions differ from those of the whole file's directory");
    Expect(std::is_sorted(positions.begin(), positions.end()), "the positions are not sorted");
    const std::size_t pieceSize = file.empty() ? 1 : file[0] % 61 + 1;
    const std::vector<std::uint8_t> shown = ReadHidden(file, positions, pieceSize);
    for (std::size_t at = 0, next = 0; at < file.size(); ++at) {
        const bool hidden = next < positions.size() && positions[next] == at;
        if (hidden)
            ++next;
        Expect(shown[at] == (hidden ? 's' : file[at]), "a byte other than a tag's first letter changed");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto copy = std::make_unique<std::uint8_t[]>(size);
    if (size > 0)
        std::memcpy(copy.get(), data, size);
    const std::span<const std::uint8_t> bytes(copy.get(), size);
    for (const std::uint32_t face : FacesToRead(ByteReader(bytes)))
        CheckFace(bytes, face);
    return 0;
}
