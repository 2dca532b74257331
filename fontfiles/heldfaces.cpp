#include "heldfaces.h"

#include "sfnt.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace typeglass {

namespace {

constexpr std::size_t WindowSize = 4096;

// The font read a window at a time. Offset tables are looked at in file
// order, so one window usually holds all of a collection's; once a read
// comes back short the end of the file is known and nothing past it is read.
class ReadWindow {
public:
    explicit ReadWindow(ByteSource &font) : m_font(font), m_bytes(WindowSize) {}

    // The bytes from `offset` on that the file has, at least `length` of them
    // (at most WindowSize) unless it ends first.
    ByteReader From(std::uint64_t offset, std::size_t length)
    {
        if (!Holds(offset, length) && !HoldsTheRest(offset))
            Fill(offset);
        if (offset < m_start || offset - m_start >= m_size)
            return {};
        const std::size_t at = std::size_t(offset - m_start);
        return ByteReader(std::span<const std::uint8_t>(m_bytes).subspan(at, m_size - at));
    }

    // Whether the file has a byte at `offset`.
    bool Reaches(std::uint64_t offset)
    {
        if (Holds(offset, 1))
            return true;
        if (HoldsTheRest(offset))
            return false;
        std::uint8_t byte = 0;
        return m_font.ReadAt(offset, {&byte, 1}) == 1;
    }

private:
    bool Holds(std::uint64_t offset, std::size_t length) const
    {
        return offset >= m_start && offset - m_start <= m_size && m_size - (offset - m_start) >= length;
    }

    // Whether the window holds all the file has from `offset` on.
    bool HoldsTheRest(std::uint64_t offset) const { return m_atEnd && offset >= m_start; }

    void Fill(std::uint64_t offset)
    {
        m_start = offset;
        m_size = m_font.ReadAt(offset, m_bytes);
        m_atEnd = m_size < m_bytes.size();
    }

    ByteSource &m_font;
    std::vector<std::uint8_t> m_bytes;
    std::uint64_t m_start = 0;
    std::size_t m_size = 0;
    bool m_atEnd = false;
};

// A version 2 header holds three DSIG fields (tag, length, offset) after
// its entries.
constexpr std::uint16_t DsigHeaderVersion = 2;
constexpr std::size_t MajorVersion = 4;
constexpr std::size_t DsigFieldsSize = 12;

// The header's entries and where its own bytes end.
struct CollectionEntries {
    std::vector<std::uint32_t> offsets;
    std::uint64_t headerEnd = 0;
};

// A header that claims more entries than the file holds is taken to end
// where the first table directory an entry names begins: past it the
// "entries" are that directory's bytes.
void CutAtFirstDirectory(CollectionEntries &entries)
{
    std::uint64_t firstNamed = std::numeric_limits<std::uint64_t>::max();
    for (std::uint32_t face = 0; face < entries.offsets.size(); ++face) {
        const std::uint64_t entryEnd = sfnt::FaceOffsetEntry(face + 1);
        if (entryEnd > firstNamed) {
            entries.offsets.resize(face);
            break;
        }
        // An entry that names a place before its own end names the header.
        if (entries.offsets[face] >= entryEnd)
            firstNamed = std::min<std::uint64_t>(firstNamed, entries.offsets[face]);
    }
    entries.headerEnd = sfnt::FaceOffsetEntry(std::uint32_t(entries.offsets.size()));
}

// The offsets of the header's entries that lie in the file, at most
// MaxFaceEntries of them.
std::vector<std::uint32_t> EntryOffsets(ByteSource &font, const ByteReader &start)
{
    const std::uint32_t wanted = std::min(sfnt::DeclaredFaceCount(start), MaxFaceEntries);
    const std::size_t headerSize = std::size_t(sfnt::FaceOffsetEntry(wanted));
    std::vector<std::uint8_t> longer;
    ByteReader header = start;
    // A first read that came back short ended at the end of the file.
    if (!start.fits(0, headerSize) && start.size() == WindowSize) {
        longer.resize(headerSize);
        longer.resize(font.ReadAt(0, longer));
        header = ByteReader(longer);
    }
    std::vector<std::uint32_t> offsets;
    for (std::uint32_t face = 0; face < wanted; ++face) {
        const auto offset = sfnt::FaceOffset(header, face);
        if (!offset)
            break;
        offsets.push_back(*offset);
    }
    return offsets;
}

// The header's entries, and its bytes: the entries it claims and the DSIG
// fields of version 2, as far as the file holds them.
CollectionEntries ReadEntries(ByteSource &font, ReadWindow &window, const ByteReader &start)
{
    const std::uint32_t declared = sfnt::DeclaredFaceCount(start);
    std::uint64_t claimedEnd = sfnt::FaceOffsetEntry(declared);
    if (start.u16(MajorVersion) == DsigHeaderVersion)
        claimedEnd += DsigFieldsSize;
    CollectionEntries entries{EntryOffsets(font, start), claimedEnd};
    if (!window.Reaches(claimedEnd - 1))
        CutAtFirstDirectory(entries);
    return entries;
}

// Whether the directory of `count` records at `offset` names the tables
// every face has: its header ('head', or Apple's 'bhed' in a face of
// bitmaps alone) and its character map. An entry that names another
// table's bytes, whose version reads like an sfnt version, names none.
bool NamesAFacesTables(ByteSource &font, ReadWindow &window, std::uint64_t offset, std::uint16_t count)
{
    const std::size_t size = sfnt::DirectorySize(count);
    std::vector<std::uint8_t> longer;
    ByteReader directory = window.From(offset, size);
    if (!directory.fits(0, size)) {
        longer.resize(size);
        longer.resize(font.ReadAt(offset, longer));
        directory = ByteReader(longer);
    }
    bool header = false;
    bool characterMap = false;
    for (std::uint16_t index = 0; index < count; ++index) {
        const auto record = sfnt::TableRecordAt(directory, index);
        if (!record)
            return false;
        header = header || record->tag == sfnt::Tag("head") || record->tag == sfnt::Tag("bhed");
        characterMap = characterMap || record->tag == sfnt::Tag("cmap");
    }
    return header && characterMap;
}

// Whether a face's table directory lies at `offset`: past the collection
// header's own bytes (a version 1.0 header read from its version on would
// pass for an offset table of no tables), an sfnt version, the whole
// directory in the file, and in it the tables a face needs.
bool HasDirectoryAt(ByteSource &font, ReadWindow &window, std::uint32_t offset, std::uint64_t headerEnd)
{
    if (offset < headerEnd)
        return false;
    const ByteReader table = window.From(offset, sfnt::OffsetTable::size);
    const auto version = table.u32(sfnt::OffsetTable::sfntVersion);
    if (!version || !sfnt::IsSfntVersion(*version) || !table.fits(0, sfnt::OffsetTable::size))
        return false;
    const std::uint16_t count = sfnt::DeclaredTableCount(table);
    return window.Reaches(std::uint64_t(offset) + sfnt::DirectorySize(count) - 1)
        && NamesAFacesTables(font, window, offset, count);
}

// For each entry, whether its face is held. Entries are taken in the order
// of their offsets, so that equal ones sit side by side and the file is read
// front to back.
std::vector<bool> HeldEntries(ByteSource &font, ReadWindow &window, const CollectionEntries &entries)
{
    const std::vector<std::uint32_t> &offsets = entries.offsets;
    std::vector<std::uint32_t> order(offsets.size());
    std::iota(order.begin(), order.end(), std::uint32_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return offsets[a] < offsets[b]; });
    std::vector<bool> held(offsets.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::uint32_t offset = offsets[order[k]];
        const bool shared = (k > 0 && offsets[order[k - 1]] == offset)
            || (k + 1 < order.size() && offsets[order[k + 1]] == offset);
        held[order[k]] = !shared && HasDirectoryAt(font, window, offset, entries.headerEnd);
    }
    return held;
}

} // namespace

HeldFaces ReadHeldFaces(ByteSource &font, std::uint32_t atMost)
{
    ReadWindow window(font);
    const ByteReader start = window.From(0, WindowSize);
    HeldFaces held;
    if (!sfnt::IsCollection(start)) {
        held.faces.push_back(0);
        return held;
    }
    const std::vector<bool> entries = HeldEntries(font, window, ReadEntries(font, window, start));
    for (std::uint32_t face = 0; face < entries.size(); ++face) {
        if (!entries[face])
            continue;
        if (held.faces.size() < atMost)
            held.faces.push_back(face);
        else
            ++held.leftOut;
    }
    return held;
}

HeldFaces ReadHeldFaces(const std::string &path, std::uint32_t atMost)
{
    FileSource file(path);
    return ReadHeldFaces(file, atMost);
}

} // namespace typeglass
