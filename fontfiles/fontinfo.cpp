/*
 * Builds a FontInfo for one face from the raw bytes of a font file. The FontInfoReader constructor
 * does the work shared by all faces; Read then finds the face's offset table, lists its directory
 * and fetches tables through Locate, which passes on just the bytes that lie in the file. The
 * parsers of fixed fields dereference their reads unchecked, so they run behind the size check in
 * ReadTable. Trouble in one table changes that table's state and reading goes on. Read keeps
 * nothing between calls, so faces can be read in any order.
 */
#include "fontinfo.h"

#include "namereader.h"
#include "namestring.h"
#include "tablefields.h"

#include <algorithm>

namespace typeglass {

namespace {

struct Located {
    TableState state = TableState::Missing;
    ByteReader bytes; // the table's bytes that lie in the file
};

// In a file of 1000 bytes, a table at 1001 is OutsideFile, and one at 990 with length 20 is
// Truncated. The offset is tested first because both cases fail the fit test.
TableState StateOf(const ByteReader &file, const sfnt::TableRecord &record)
{
    if (record.offset > file.size())
        return TableState::OutsideFile;
    if (!file.fits(record.offset, record.length))
        return TableState::Truncated;
    return TableState::Whole;
}

// The bytes of a face: the whole file, and where the face's offset table
// lies in it; the directory's offsets count from the start of the file.
struct FaceBytes {
    ByteReader file;
    std::size_t offsetTable = 0;

    std::optional<sfnt::TableRecord> Find(std::uint32_t tag) const { return sfnt::FindTable(file, tag, offsetTable); }
};

Located Locate(const FaceBytes &face, std::uint32_t tag)
{
    const auto record = face.Find(tag);
    if (!record)
        return {};
    // The reader is clipped to the file, so a truncated table still yields the bytes before the
    // file's end.
    return {StateOf(face.file, *record), ByteReader(face.file.clipped(record->offset, record->length))};
}

// Reads a table's fields when enough of its bytes are there; a table too
// short for them counts as truncated.
template<typename T, typename Parse>
TableOf<T> ReadTable(const FaceBytes &face, const char (&tag)[5], std::size_t needed, Parse parse)
{
    const Located table = Locate(face, sfnt::Tag(tag));
    TableOf<T> result{table.state, std::nullopt};
    // These two states have no bytes; without this return the size test below would relabel them
    // Truncated.
    if (table.state == TableState::Missing || table.state == TableState::OutsideFile)
        return result;
    // This also catches a table that lies wholly in the file but is declared shorter than its
    // fields.
    if (table.bytes.size() < needed) {
        result.state = TableState::Truncated;
        return result;
    }
    // A table cut by the file's end may still hold all its fields. It then has a value and stays
    // Truncated, so test `value`, not `state`, before using it.
    result.value = parse(table.bytes);
    return result;
}

// Joins two 32-bit halves, high half first: 1 and 2 give 4294967298. The shift is done unsigned,
// and the cast then makes the top bit the sign. Eight bytes must be present at `at`.
std::int64_t I64(const ByteReader &r, std::size_t at)
{
    return std::int64_t(std::uint64_t(*r.u32(at)) << 32 | *r.u32(at + 4));
}

HeadInfo ParseHead(const ByteReader &r)
{
    HeadInfo head;
    head.majorVersion = *r.u16(HeadTable::majorVersion);
    head.minorVersion = *r.u16(HeadTable::minorVersion);
    // The bits are kept as they are: 0x00018000 becomes 98304, which is 1.5 in 16.16.
    head.fontRevision = std::int32_t(*r.u32(HeadTable::fontRevision));
    head.unitsPerEm = *r.u16(HeadTable::unitsPerEm);
    head.created = I64(r, HeadTable::created);
    head.modified = I64(r, HeadTable::modified);
    head.xMin = *r.i16(HeadTable::xMin);
    head.yMin = *r.i16(HeadTable::yMin);
    head.xMax = *r.i16(HeadTable::xMax);
    head.yMax = *r.i16(HeadTable::yMax);
    return head;
}

HheaInfo ParseHhea(const ByteReader &r)
{
    // The values follow the field order of HheaInfo; all three have one type, so a swap would
    // compile unnoticed.
    return {*r.i16(HheaTable::ascender), *r.i16(HheaTable::descender), *r.i16(HheaTable::lineGap)};
}

// Read asks ReadTable for the version 0 size only, so a field added by a later version would need
// its own length check here.
Os2Info ParseOs2(const ByteReader &r)
{
    Os2Info os2;
    os2.version = *r.u16(Os2Table::version);
    os2.weightClass = *r.u16(Os2Table::usWeightClass);
    os2.widthClass = *r.u16(Os2Table::usWidthClass);
    os2.fsType = *r.u16(Os2Table::fsType);
    for (std::size_t i = 0; i < os2.panose.size(); ++i)
        os2.panose[i] = *r.u8(Os2Table::panose + i);
    // Each byte is taken as a code from U+0000 to U+00FF and written as UTF-8, so vendorID can be
    // longer than four bytes.
    for (std::size_t i = 0; i < 4; ++i)
        AppendUtf8(os2.vendorID, char32_t(*r.u8(Os2Table::achVendID + i)));
    os2.typoAscender = *r.i16(Os2Table::sTypoAscender);
    os2.typoDescender = *r.i16(Os2Table::sTypoDescender);
    os2.typoLineGap = *r.i16(Os2Table::sTypoLineGap);
    os2.winAscent = *r.u16(Os2Table::usWinAscent);
    os2.winDescent = *r.u16(Os2Table::usWinDescent);
    return os2;
}

PostInfo ParsePost(const ByteReader &r)
{
    // An italicAngle of 0xFFF40000 becomes -786432, which is -12 degrees.
    return {std::int32_t(*r.u32(PostTable::italicAngle)), *r.u32(PostTable::isFixedPitch)};
}

// What a record costs beside its string: about the length of its line.
constexpr std::size_t NameRecordCost = 100;

// A file of 10,000 bytes is raised to the minimum of 65,536, one of 100,000 gets 400,000, and one
// of 1,000,000 is held to 2,097,152.
std::size_t NameCostLimit(std::size_t fileSize)
{
    return std::clamp(fileSize * NameCostPerFileByte, MinNameCost, MaxNameCost);
}

struct ListedNames {
    std::vector<NameInfo> names;
    std::size_t leftOut = 0;
};

// The records in declared order until their cost reaches `costLimit`. Each
// string is walked once to count its characters, so a record's cost is its
// bytes, and records whose strings overlap each pay for theirs.
ListedNames ParseNames(const ByteReader &table, std::size_t costLimit)
{
    ListedNames listed;
    const std::uint16_t count = NameRecordCount(table);
    const std::size_t storage = table.u16(NameTableHeader::storageOffset).value_or(0);
    std::size_t cost = 0;
    for (std::uint16_t index = 0; index < count; ++index) {
        const NameRecord record = *NameRecordAt(table, index);
        // A string that runs past the table's end is shortened, and the record pays for the bytes
        // left.
        const auto bytes = table.clipped(storage + record.offset, record.length);
        CountedNameString decoded =
            DecodeCountedNameString(record.platformID, record.encodingID, bytes, MaxShownNameCharacters);
        // A 40-byte UTF-16 string of 20 ASCII letters costs 100 + 40 + 20 = 160.
        const std::size_t recordCost = NameRecordCost + bytes.size() + decoded.text.size();
        // Listing stops at the first record that would pass the limit, even if a later one would
        // fit, so the list is an unbroken run from the start. Stopping at index 30 of 50 leaves
        // out 20.
        if (cost + recordCost > costLimit) {
            listed.leftOut = count - index;
            break;
        }
        cost += recordCost;
        // The minimum keeps the unsigned subtraction from wrapping: 1200 characters leave out 200,
        // 300 leave out 0.
        const std::size_t leftOut = decoded.characterCount - std::min(decoded.characterCount, MaxShownNameCharacters);
        listed.names.push_back({record, std::move(decoded.text), leftOut});
    }
    return listed;
}

// The first MaxListedTables directory records, each checked against its checksum.
void ReadDirectory(const FaceBytes &face, const TableChecksums &checksums, FontInfo &info)
{
    const ByteReader &file = face.file;
    const std::uint16_t count = sfnt::DeclaredTableCount(file, face.offsetTable);
    info.directoryTruncated = !file.fits(face.offsetTable, sfnt::DirectorySize(count));
    for (std::uint16_t index = 0; index < count; ++index) {
        const auto record = sfnt::TableRecordAt(file, index, face.offsetTable);
        if (!record)
            break;
        // Tested after the record is read, so a directory that ends right at the limit reports
        // none left out. With 1030 readable records, index 1024 stops the loop and 6 are left out.
        if (info.tables.size() == MaxListedTables) {
            info.tablesLeftOut = count - index;
            break;
        }
        TableEntry entry{*record, StateOf(file, *record), false};
        if (entry.state == TableState::Whole) {
            // The 'head' table holds an adjustment field that OpenType counts as zero in the
            // table's own checksum, so Of must know which table it sums.
            const bool isHead = record->tag == sfnt::Tag("head");
            entry.checksumHolds = checksums.Of(record->offset, record->length, isHead) == record->checksum;
        }
        info.tables.push_back(entry);
    }
}

// Goes by presence in the directory, whatever the table's state. A face with both 'glyf' and 'CFF
// ' counts as TrueType.
std::string OutlineFormat(const FaceBytes &face)
{
    if (face.Find(sfnt::Tag("glyf")))
        return "TrueType";
    if (face.Find(sfnt::Tag("CFF ")))
        return "CFF";
    if (face.Find(sfnt::Tag("CFF2")))
        return "CFF2";
    return {};
}

// A listed name's text as the catalogue decodes the same string: without
// U+0000 and cut to MaxNameCharacters characters.
std::string InCatalogueForm(const std::string &text)
{
    std::string form;
    std::size_t characters = 0;
    for (const char byte : text) {
        if (byte == '\0')
            continue;
        // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character.
        // Breaking only at a start keeps the last character's bytes together.
        const bool starts = (std::uint8_t(byte) & 0xC0) != 0x80;
        if (starts && characters++ == MaxNameCharacters)
            break;
        form += byte;
    }
    return form;
}

HeldFaces FacesOf(std::span<const std::uint8_t> file)
{
    MemorySource source(file);
    return ReadHeldFaces(source);
}

} // namespace

FontInfoReader::FontInfoReader(std::span<const std::uint8_t> file)
    : m_file(file), m_checksums(file), m_faces(FacesOf(file))
{
}

FontInfo FontInfoReader::Read(std::uint32_t faceIndex) const
{
    const ByteReader file(m_file);
    FontInfo info;
    info.fileSize = m_file.size();
    info.collection = sfnt::IsCollection(file);
    info.faceIndex = faceIndex;
    info.faceCount = m_faces.Count();
    // The search needs the held faces in ascending order. With 0, 2 and 3 held, face 2 has
    // position 1, while face 1 lands on 2 and is reported missing by the equality test below.
    const auto held = std::ranges::lower_bound(m_faces.faces, faceIndex);
    const auto offsetTable = sfnt::FaceOffset(file, faceIndex);
    if (held == m_faces.faces.end() || *held != faceIndex || !offsetTable) {
        info.faceMissing = true;
        return info;
    }
    info.facePosition = std::uint32_t(held - m_faces.faces.begin());
    const FaceBytes face{file, *offsetTable};
    info.sfntVersion = file.u32(face.offsetTable + sfnt::OffsetTable::sfntVersion).value_or(0);
    ReadDirectory(face, m_checksums, info);
    info.outlineFormat = OutlineFormat(face);

    const Located name = Locate(face, sfnt::Tag("name"));
    info.names.state = name.state;
    // ParseNames does its own bounds work, so a truncated table still gives a value, possibly an
    // empty list.
    if (name.state != TableState::Missing && name.state != TableState::OutsideFile) {
        ListedNames listed = ParseNames(name.bytes, NameCostLimit(m_file.size()));
        info.names.value = std::move(listed.names);
        info.namesLeftOut = listed.leftOut;
    }
    const auto bytesOf = [&face](const char (&tag)[5]) { return Locate(face, sfnt::Tag(tag)).bytes; };
    info.nameUses = SortedNameUses({bytesOf("fvar"), bytesOf("STAT"), bytesOf("CPAL"), bytesOf("GSUB"), bytesOf("GPOS")});

    // Read from the file anew, so the full name does not depend on which records the cost limit
    // let in.
    NameReader catalogueName;
    MemorySource bytes(m_file);
    catalogueName.ReadFontName(bytes, faceIndex);
    info.fullName = catalogueName.FontName();

    info.head = ReadTable<HeadInfo>(face, "head", HeadTable::size, ParseHead);
    info.numGlyphs = ReadTable<std::uint16_t>(face, "maxp", MaxpTable::size, [](const ByteReader &r) { return *r.u16(MaxpTable::numGlyphs); });
    info.hhea = ReadTable<HheaInfo>(face, "hhea", HheaTable::size, ParseHhea);
    info.os2 = ReadTable<Os2Info>(face, "OS/2", Os2Table::version0Size, ParseOs2);
    info.post = ReadTable<PostInfo>(face, "post", PostTable::size, ParsePost);
    info.cmap = ReadTable<CharacterMapReading>(face, "cmap", 4, ReadCharacterMap);
    // Damage found inside the table changes the state but keeps the value.
    if (info.cmap.value && info.cmap.value->damaged)
        info.cmap.state = TableState::Truncated;
    return info;
}

// The pointers lead into `info.names`, so they last only while `info` lives and its list is
// unchanged.
std::vector<const NameInfo *> OtherFullNames(const FontInfo &info)
{
    std::vector<const NameInfo *> others;
    if (!info.names.value)
        return others;
    for (const NameInfo &name : *info.names.value) {
        // Compared in catalogue form because `fullName` is; otherwise a name that differs only by
        // U+0000 or by the cut would be listed as another.
        if (name.record.nameID != NameID::FullName || name.text.empty() || InCatalogueForm(name.text) == info.fullName)
            continue;
        const bool repeated = std::ranges::any_of(others, [&](const NameInfo *other) {
            return other->text == name.text && other->record.platformID == name.record.platformID
                && other->record.languageID == name.record.languageID;
        });
        if (!repeated)
            others.push_back(&name);
    }
    return others;
}

// Computes the whole-file sums on each call; to read several faces, keep one FontInfoReader.
FontInfo ReadFontInfo(std::span<const std::uint8_t> file, std::uint32_t face)
{
    return FontInfoReader(file).Read(face);
}

} // namespace typeglass
