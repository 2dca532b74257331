// Any bytes, read as a whole font file for the information window or as a
// character map alone, must give sound information without a read outside
// them: every name valid UTF-8, every table marked whole only when it lies
// in the file, the mapped characters sorted, apart and inside Unicode, and
// what is kept of the names and tables within their limits; and a face
// compared with itself agrees.
#include "expect.h"
#include "fontfiles/charactermap.h"
#include "fontfiles/facedifferences.h"
#include "fontfiles/fontinfo.h"
#include "utf8check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>

namespace {

using namespace typeglass;
using fuzz::Expect;

void CheckMap(const CharacterMap &map)
{
    std::uint64_t count = 0;
    for (std::size_t i = 0; i < map.Ranges().size(); ++i) {
        const auto &[first, last] = map.Ranges()[i];
        Expect(first <= last && last <= 0x10FFFF, "a mapped range is reversed or outside Unicode");
        if (i > 0)
            Expect(map.Ranges()[i - 1].second + 1 < first, "mapped ranges overlap, touch or are unsorted");
        Expect(map.Contains(first) && map.Contains(last), "a range's ends are not mapped");
        count += last - first + 1;
    }
    Expect(count == map.Count(), "the count differs from the ranges");
    const std::u32string sample = U"AaBb\u0627\u4E2D\U0001F600\u0000";
    for (const char32_t c : MissingCharacters(map, sample))
        Expect(!map.Contains(c), "a missing character is mapped");
}

void CheckInfo(const FontInfo &info, std::span<const std::uint8_t> file, const HeldFaces &held)
{
    Expect(info.fileSize == file.size(), "the file size is wrong");
    Expect(info.faceCount == held.Count(), "the face count is not that of the faces held");
    Expect(info.faceMissing != std::ranges::binary_search(held.faces, info.faceIndex), "a face is read that the file does not hold");
    Expect(info.tables.size() <= file.size() / sfnt::TableRecord::size, "more tables than records fit");
    Expect(info.tables.size() <= MaxListedTables, "more tables listed than the limit");
    for (const TableEntry &table : info.tables) {
        const bool inFile = std::uint64_t(table.record.offset) + table.record.length <= file.size();
        Expect((table.state == TableState::Whole) == inFile, "a table's state does not match the file");
    }
    if (info.names.value) {
        std::size_t kept = 0;
        for (const NameInfo &name : *info.names.value) {
            const auto count = fuzz::CodePointCount(name.text);
            Expect(count.has_value(), "a name is not valid UTF-8");
            Expect(count.value_or(0) <= MaxShownNameCharacters, "a name is longer than is shown");
            Expect(name.charactersLeftOut == 0 || count == MaxShownNameCharacters, "a name is cut short");
            kept += name.text.size();
        }
        Expect(kept <= std::max(NameCostPerFileByte * file.size(), MinNameCost), "the names cost more than the file");
    }
    if (info.os2.value)
        Expect(fuzz::CodePointCount(info.os2.value->vendorID).has_value(), "the vendor ID is not valid UTF-8");
    if (info.cmap.value)
        CheckMap(info.cmap.value->map);
}

// A face compared with itself agrees, and with an empty face differs only
// in what it has; the ranges it adds are its own.
void CheckComparison(const FontInfoReader &reader, std::span<const std::uint8_t> file)
{
    const ComparableFace facts = ReadComparableFace(reader, file, 0);
    Expect(CompareFaces(facts, facts).Empty(), "a face differs from itself");
    const FaceDifferences added = CompareFaces(ComparableFace(), facts);
    Expect(added.characters.removed.empty() && added.scripts.removed.empty() && added.instances.removed.empty(),
           "an empty face has what another lacks");
    if (facts.info.cmap.value)
        for (const auto &[first, last] : added.characters.added)
            Expect(facts.info.cmap.value->map.CountIn(first, last) == std::uint64_t(last - first) + 1,
                   "a range added is not mapped");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto copy = std::make_unique<std::uint8_t[]>(size);
    if (size > 0)
        std::memcpy(copy.get(), data, size);
    const std::span<const std::uint8_t> bytes(copy.get(), size);

    const FontInfoReader reader(bytes);
    const HeldFaces &held = reader.Faces();
    CheckInfo(reader.Read(0), bytes, held);
    // The last face a collection holds, and the face after it, which is missing.
    if (held.faces.size() > 1)
        CheckInfo(reader.Read(held.faces.back()), bytes, held);
    Expect(reader.Read(held.faces.empty() ? 0 : held.faces.back() + 1).faceMissing, "a face past the last held is read");
    CheckMap(ReadCharacterMap(ByteReader(bytes)).map);
    CheckComparison(reader, bytes);
    return 0;
}
