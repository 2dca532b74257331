/*
 * Turns a font file into one summary for each face index asked for, in the order asked. Both ways
 * in meet in ReadOpened, which judges the first four bytes once and then has the faces read in
 * turn. A problem of the whole file is copied into every face, so the summaries match the indices
 * in number. The name reader and the table buffer are shared state: a face's directory must be
 * read before its tables are looked up, and a table parsed before the next read reuses the buffer.
 */
#include "facesummary.h"

#include "layouttags.h"

#include <algorithm>
#include <array>

namespace typeglass {

namespace {

struct Signature {
    std::uint32_t value = 0;
    SummaryProblem problem = SummaryProblem::None; // what it says of the file
};

Signature SignatureOf(ByteSource &font)
{
    std::array<std::uint8_t, 4> start{};
    const std::size_t got = font.ReadAt(0, start);
    if (got == 0)
        return {0, SummaryProblem::Empty};
    // A file of one to three bytes holds no whole 32-bit value and counts as 0.
    const std::uint32_t value = ByteReader(std::span(start).first(got)).u32(0).value_or(0);
    if (sfnt::IsWebFontSignature(value))
        return {value, SummaryProblem::WebFont};
    if (!sfnt::IsSfntVersion(value) && value != sfnt::CollectionTag)
        return {value, SummaryProblem::NotSfnt};
    return {value, SummaryProblem::None};
}

// The string of the first of `preferred`'s records, else of `fallback`'s.
std::string NameOf(const NameReader &names, std::uint16_t preferred, std::uint16_t fallback)
{
    // A record that is there but empty falls back too.
    std::string name = names.NameString(preferred);
    return name.empty() ? names.NameString(fallback) : name;
}

FaceKinds KindsOf(const NameReader &names, bool collection)
{
    // The array of five admits only four-character literals, so a short tag must carry its padding
    // blank, as "CFF " does.
    const auto has = [&names](const char (&tag)[5]) { return names.FindTable(sfnt::Tag(tag)).has_value(); };
    FaceKinds kinds;
    kinds.trueTypeOutlines = has("glyf");
    kinds.postScriptOutlines = has("CFF ") || has("CFF2");
    kinds.collection = collection;
    kinds.variable = has("fvar");
    kinds.colour = has("COLR") || (has("CBDT") && has("CBLC")) || has("sbix") || has("SVG ");
    return kinds;
}

} // namespace

FileSummary FaceSummaryReader::Read(const std::string &path, std::span<const std::uint32_t> faces)
{
    FileSource file(path);
    FileSummary facts;
    if (file.OpenError() != 0) {
        facts.problem = SummaryProblem::CannotOpen;
        facts.error = file.OpenError();
        facts.faces.assign(faces.size(), FaceSummary{facts.problem, {}, {}, {}, {}, {}});
        return facts;
    }
    facts.identity = file.Identity();
    // Tested before the first read, which could block on a FIFO. A source that yields no identity
    // goes on to be read.
    if (facts.identity && !facts.identity->regular) {
        facts.problem = SummaryProblem::NotRegular;
        facts.faces.assign(faces.size(), FaceSummary{facts.problem, {}, {}, {}, {}, {}});
        return facts;
    }
    return ReadOpened(file, faces, std::move(facts));
}

FileSummary FaceSummaryReader::Read(ByteSource &font, std::span<const std::uint32_t> faces)
{
    return ReadOpened(font, faces, FileSummary{});
}

FileSummary FaceSummaryReader::ReadOpened(ByteSource &font, std::span<const std::uint32_t> faces, FileSummary facts)
{
    const Signature signature = SignatureOf(font);
    facts.problem = signature.problem;
    if (facts.problem != SummaryProblem::None) {
        facts.faces.assign(faces.size(), FaceSummary{facts.problem, {}, {}, {}, {}, {}});
        return facts;
    }
    const bool collection = signature.value == sfnt::CollectionTag;
    facts.faces.reserve(faces.size());
    for (const std::uint32_t face : faces)
        facts.faces.push_back(ReadFace(font, face, collection));
    return facts;
}

FaceSummary FaceSummaryReader::ReadFace(ByteSource &font, std::uint32_t face, bool collection)
{
    FaceSummary facts;
    m_names.ReadFontName(font, face);
    if (!m_names.HasDirectory()) {
        facts.problem = SummaryProblem::NoDirectory;
        return facts;
    }
    facts.names.fullName = m_names.FontName();
    facts.names.family = NameOf(m_names, NameID::TypographicFamily, NameID::Family);
    facts.names.style = NameOf(m_names, NameID::TypographicSubfamily, NameID::Subfamily);
    facts.names.designer = m_names.NameString(NameID::Designer);
    facts.names.foundry = m_names.NameString(NameID::Manufacturer);
    facts.names.sampleText = m_names.SampleText();
    facts.kinds = KindsOf(m_names, collection);
    if (const auto cmap = m_names.FindTable(sfnt::Tag("cmap")))
        facts.characters = ReadCharacterMap(ByteReader(ReadTable(font, *cmap))).map;
    for (const std::uint32_t layout : {sfnt::Tag("GSUB"), sfnt::Tag("GPOS")}) {
        if (const auto table = m_names.FindTable(layout)) {
            const std::vector<std::uint32_t> tags = ReadFeatureTags(font, table->offset, table->length, m_table);
            facts.features.insert(facts.features.end(), tags.begin(), tags.end());
        }
    }
    // std::unique drops only neighbouring equals, hence the sort: liga and smcp from GSUB with
    // kern and liga from GPOS end as kern, liga, smcp.
    std::ranges::sort(facts.features);
    facts.features.erase(std::unique(facts.features.begin(), facts.features.end()), facts.features.end());
    if (const auto fvar = m_names.FindTable(sfnt::Tag("fvar")))
        facts.axes = ReadVariationAxes(ByteReader(ReadTable(font, *fvar))).axes;
    return facts;
}

// Reads in doubling steps, so the buffer grows with the bytes that arrive and not with the length
// claimed. A length of 200000 is read as 65536, 65536 and 68928; one of 4000000000 with 10000
// bytes left in the file stops after the first read of 65536. The span points into m_table and
// holds only until the next read.
std::span<const std::uint8_t> FaceSummaryReader::ReadTable(ByteSource &font, const sfnt::TableRecord &record)
{
    std::size_t have = 0;
    std::size_t want = std::min<std::size_t>(record.length, FirstCharacterMapRead);
    while (want > 0) {
        m_table.resize(have + want);
        const std::size_t got = font.ReadAt(std::uint64_t(record.offset) + have, std::span(m_table).subspan(have, want));
        have += got;
        if (got < want)
            break;
        // Cannot wrap, as `have` never passes the length; 0 once the whole table is in, which ends
        // the loop.
        want = std::min<std::size_t>(record.length - have, have);
    }
    // After a short read the buffer is longer than what arrived, and its tail is not this table's.
    return std::span(m_table).first(have);
}

bool Covers(const CharacterMap &map, std::u32string_view text)
{
    // An empty text is covered by any map.
    return std::ranges::all_of(text, [&map](char32_t character) { return map.Contains(character); });
}

} // namespace typeglass
