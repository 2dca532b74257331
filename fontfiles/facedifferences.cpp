/*
 * Gathers comparable facts about a font face and lists how two such sets of facts differ.
 * ReadComparableFace does the reading of font bytes; CompareFaces then works from the two
 * ComparableFace values alone. Numbers are compared one by one, keyed records by walking two
 * ordered maps in step, plain lists by set difference, and characters by subtracting ranges. The
 * last two need sorted input, which the helpers that build the lists provide or the readers must
 * supply. A fact that is absent stays distinct from one that is zero or empty text.
 */
#include "facedifferences.h"

#include "namestring.h"
#include "tablechecksum.h"
#include "tablefields.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace typeglass {

namespace {

// A table's bytes that lie in the file, or none.
ByteReader TableBytes(const ByteReader &file, std::size_t offsetTable, const char (&tag)[5])
{
    // In a collection each face has its own table directory, so the search starts from this face's
    // offset table.
    const auto record = sfnt::FindTable(file, sfnt::Tag(tag), offsetTable);
    if (!record)
        return {};
    return ByteReader(file.clipped(record->offset, record->length));
}

// Asks the directory alone: a table counts as present even if its bytes lie outside the file.
bool HasTable(const ByteReader &file, std::size_t offsetTable, const char (&tag)[5])
{
    return sfnt::FindTable(file, sfnt::Tag(tag), offsetTable).has_value();
}

std::vector<std::string> ColourFormats(const ByteReader &file, std::size_t offsetTable)
{
    std::vector<std::string> formats;
    if (HasTable(file, offsetTable, "COLR")) {
        // Version 0 holds layers alone, version 1 paint graphs besides.
        const auto version = TableBytes(file, offsetTable, "COLR").u16(0);
        // A COLR table too short to give its version is listed as version 0.
        formats.push_back(version && *version >= 1 ? "COLRv1" : "COLRv0");
    }
    struct Format {
        std::uint32_t tag;
        const char *name;
    };
    // Table tags have four characters, so "SVG " carries a space that the listed name drops.
    constexpr Format Others[] = {{sfnt::Tag("CPAL"), "CPAL"}, {sfnt::Tag("CBDT"), "CBDT"}, {sfnt::Tag("sbix"), "sbix"},
                                 {sfnt::Tag("SVG "), "SVG"}};
    for (const Format &format : Others)
        if (sfnt::FindTable(file, format.tag, offsetTable))
            formats.push_back(format.name);
    // CompareSets needs sorted lists, and the order of the checks above is not alphabetical.
    std::ranges::sort(formats);
    return formats;
}

void ReadHeights(const ByteReader &os2, ComparableFace &facts)
{
    // The two heights came with version 2 of the table, so both the stated version and the actual
    // size must allow for them. An absent table reads as version 0, and the heights then stay
    // unset.
    if (os2.u16(Os2Table::version).value_or(0) < 2 || os2.size() < Os2Table::version2Size)
        return;
    facts.xHeight = os2.i16(Os2Table::sxHeight);
    facts.capHeight = os2.i16(Os2Table::sCapHeight);
}

// Brings signed and unsigned fields to one type, and keeps a table that could not be read apart
// from a field of 0.
template<typename T>
std::optional<std::int64_t> FieldOf(const TableOf<T> &table, auto field)
{
    if (!table.value)
        return std::nullopt;
    return std::int64_t(field(*table.value));
}

// A new FaceNumber needs a case here and an entry in EveryNumber; without the case it yields no
// value for either face and so never shows a change.
std::optional<std::int64_t> NumberOf(const ComparableFace &facts, FaceNumber what)
{
    const FontInfo &info = facts.info;
    switch (what) {
    case FaceNumber::FaceCount:
        return info.faceCount;
    case FaceNumber::CharacterCount:
        return FieldOf(info.cmap, [](const CharacterMapReading &r) { return r.map.Count(); });
    case FaceNumber::GlyphCount:
        return FieldOf(info.numGlyphs, [](std::uint16_t n) { return n; });
    case FaceNumber::UnitsPerEm:
        return FieldOf(info.head, [](const HeadInfo &h) { return h.unitsPerEm; });
    case FaceNumber::Ascender:
        return FieldOf(info.hhea, [](const HheaInfo &h) { return h.ascender; });
    case FaceNumber::Descender:
        return FieldOf(info.hhea, [](const HheaInfo &h) { return h.descender; });
    case FaceNumber::LineGap:
        return FieldOf(info.hhea, [](const HheaInfo &h) { return h.lineGap; });
    case FaceNumber::XHeight:
        return facts.xHeight;
    case FaceNumber::CapHeight:
        return facts.capHeight;
    case FaceNumber::WeightClass:
        return FieldOf(info.os2, [](const Os2Info &o) { return o.weightClass; });
    case FaceNumber::WidthClass:
        return FieldOf(info.os2, [](const Os2Info &o) { return o.widthClass; });
    }
    return std::nullopt;
}

// CompareNumbers reports changes in this order, and compares only what is listed.
constexpr FaceNumber EveryNumber[] = {
    FaceNumber::FaceCount, FaceNumber::CharacterCount, FaceNumber::GlyphCount, FaceNumber::UnitsPerEm,
    FaceNumber::Ascender,  FaceNumber::Descender,      FaceNumber::LineGap,    FaceNumber::XHeight,
    FaceNumber::CapHeight, FaceNumber::WeightClass,    FaceNumber::WidthClass,
};

std::vector<NumberChange> CompareNumbers(const ComparableFace &before, const ComparableFace &after)
{
    std::vector<NumberChange> changes;
    for (const FaceNumber what : EveryNumber) {
        const auto a = NumberOf(before, what);
        const auto b = NumberOf(after, what);
        // Compares the optionals themselves: absent against 0 is a change, absent against absent
        // is not.
        if (a != b)
            changes.push_back({what, a, b});
    }
    return changes;
}

// The ranges of `a` that `b` lacks; both sorted and apart.
std::vector<CharacterMap::Range> RangesWithout(const std::vector<CharacterMap::Range> &a,
                                               const std::vector<CharacterMap::Range> &b)
{
    std::vector<CharacterMap::Range> left;
    // Moves only forward over `b`, which works because the ranges of `a` ascend as well.
    auto other = b.begin();
    for (auto [first, last] : a) {
        while (other != b.end() && other->second < first)
            ++other;
        // Walks with a copy of `other`, since one range of `b` can reach into several ranges of
        // `a`. Taking 20 to 30 and 40 to 60 from 10 to 50 leaves 10 to 19, then 31 to 39, and
        // nothing after.
        for (auto cut = other; first <= last && cut != b.end() && cut->first <= last; ++cut) {
            if (cut->first > first)
                left.emplace_back(first, cut->first - 1);
            // Moving `first` past `last` marks the range as used up, which ends this loop and
            // skips the tail below.
            if (cut->second >= last)
                first = last + 1;
            else
                first = char32_t(cut->second + 1);
        }
        // What remains after the last cut, or the whole range if nothing in `b` touched it.
        if (first <= last)
            left.emplace_back(first, last);
    }
    return left;
}

// Yields a reference into `info`, or to a static empty list where there is no character map, so
// `info` must outlive its use.
const std::vector<CharacterMap::Range> &RangesOf(const FontInfo &info)
{
    static const std::vector<CharacterMap::Range> none;
    return info.cmap.value ? info.cmap.value->map.Ranges() : none;
}

using NameKey = std::tuple<std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t>;

bool IsLicence(std::uint16_t nameID)
{
    return nameID == NameID::License || nameID == NameID::LicenseURL;
}

// The first text of each record key, the licence's left to its own comparison.
std::map<NameKey, std::string> NamesByKey(const FontInfo &info)
{
    std::map<NameKey, std::string> names;
    if (!info.names.value)
        return names;
    for (const NameInfo &name : *info.names.value) {
        const NameRecord &r = name.record;
        if (!IsLicence(r.nameID))
            names.try_emplace({r.platformID, r.encodingID, r.languageID, r.nameID}, name.text);
    }
    return names;
}

// Walks two maps by key in step, calling `changed` for each key whose values differ.
template<typename K, typename V, typename F>
void CompareMaps(const std::map<K, V> &before, const std::map<K, V> &after, F changed)
{
    auto a = before.begin();
    auto b = after.begin();
    // Runs until both maps are used up, so keys left over in either are reported. With keys 1 and
    // 3 before and 2 and 3 after, 1 is passed as removed, 2 as added, and 3 only if its values
    // differ.
    while (a != before.end() || b != after.end()) {
        // The end checks come first in both conditions, so that no end iterator is read for its
        // key.
        if (b == after.end() || (a != before.end() && a->first < b->first)) {
            // A null pointer stands for the side that lacks the key; at most one of the two is
            // null.
            changed(a->first, &a->second, nullptr);
            ++a;
        } else if (a == before.end() || b->first < a->first) {
            changed(b->first, nullptr, &b->second);
            ++b;
        } else {
            if (!(a->second == b->second))
                changed(a->first, &a->second, &b->second);
            ++a;
            ++b;
        }
    }
}

// Copies the value out of the map. The callers of CompareMaps pass temporary maps, so a pointer
// kept in a change would dangle once the comparison is over.
template<typename V>
std::optional<V> Maybe(const V *value)
{
    return value ? std::optional<V>(*value) : std::nullopt;
}

std::vector<NameChange> CompareNames(const FontInfo &before, const FontInfo &after)
{
    std::vector<NameChange> changes;
    // The key holds platform, encoding and language besides the name, so a text moved to another
    // language shows as one name removed and one added.
    CompareMaps(NamesByKey(before), NamesByKey(after), [&](const NameKey &key, const std::string *a, const std::string *b) {
        const auto [platform, encoding, language, nameID] = key;
        changes.push_back({platform, encoding, language, nameID, Maybe(a), Maybe(b)});
    });
    return changes;
}

// The entries in `info` must describe this same `file`, since their offsets are applied to its
// bytes.
std::vector<std::pair<std::uint32_t, ComparedTable>> TablesOf(const FontInfo &info, std::span<const std::uint8_t> file)
{
    const TableChecksums checksums(file);
    std::vector<std::pair<std::uint32_t, ComparedTable>> tables;
    for (const TableEntry &table : info.tables) {
        const sfnt::TableRecord &r = table.record;
        // A whole table is summed from its bytes, so a wrong checksum in the directory neither
        // hides nor feigns a change. A table that is not whole falls back on the directory's
        // figure. 'head' is marked because its checksum is defined with its own adjustment field
        // taken as zero.
        const std::uint32_t sum = table.state == TableState::Whole
            ? checksums.Of(r.offset, r.length, r.tag == sfnt::Tag("head"))
            : r.checksum;
        // Length and sum stand in for the content: tables that differ but agree in both are not
        // reported.
        tables.emplace_back(r.tag, ComparedTable{r.length, sum});
    }
    return tables;
}

// Keyed by tag, so the order of tables in the file makes no difference; of entries with the same
// tag the first counts.
std::map<std::uint32_t, ComparedTable> TablesByTag(const ComparableFace &facts)
{
    std::map<std::uint32_t, ComparedTable> tables;
    for (const auto &[tag, table] : facts.tables)
        tables.try_emplace(tag, table);
    return tables;
}

std::vector<TableChange> CompareTables(const ComparableFace &before, const ComparableFace &after)
{
    std::vector<TableChange> changes;
    CompareMaps(TablesByTag(before), TablesByTag(after), [&](std::uint32_t tag, const ComparedTable *a, const ComparedTable *b) {
        changes.push_back({tag, Maybe(a), Maybe(b)});
    });
    return changes;
}

// What one sorted list of distinct values has that the other lacks.
template<typename T>
AddedRemoved<T> CompareSets(const std::vector<T> &before, const std::vector<T> &after)
{
    AddedRemoved<T> result;
    // Both lists must be sorted the same way. From kern and liga to liga and smcp, smcp is added
    // and kern removed.
    std::ranges::set_difference(after, before, std::back_inserter(result.added));
    std::ranges::set_difference(before, after, std::back_inserter(result.removed));
    return result;
}

// Looks at tags rather than positions, so axes that merely change places are no change. A repeated
// tag keeps its first axis.
std::map<std::uint32_t, FvarAxis> AxesByTag(const VariationAxes &variations)
{
    std::map<std::uint32_t, FvarAxis> axes;
    for (const FvarAxis &axis : variations.axes)
        axes.try_emplace(axis.tag, axis);
    return axes;
}

std::vector<AxisChange> CompareAxes(const VariationAxes &before, const VariationAxes &after)
{
    std::vector<AxisChange> changes;
    CompareMaps(AxesByTag(before), AxesByTag(after), [&](std::uint32_t tag, const FvarAxis *a, const FvarAxis *b) {
        changes.push_back({tag, Maybe(a), Maybe(b)});
    });
    return changes;
}

// The instances as they are shown, sorted, each once.
std::vector<ComparedInstance> InstancesOf(const ComparableFace &facts)
{
    std::vector<ComparedInstance> instances;
    const std::vector<FvarAxis> &axes = facts.variations.axes;
    for (const FvarInstance &instance : facts.variations.instances) {
        // Uses the text of the name, not its ID, so renumbered names do not turn an instance into
        // another. An instance without a name gets an empty one and is still compared.
        ComparedInstance shown{PreferredName(facts.info, instance.subfamilyNameID).value_or(std::string()), {}};
        // Coordinates pair with axes by position; stopping at the shorter list keeps both lookups
        // in range.
        for (std::size_t axis = 0; axis < axes.size() && axis < instance.coordinates.size(); ++axis)
            shown.coordinates.emplace_back(axes[axis].tag, instance.coordinates[axis]);
        instances.push_back(std::move(shown));
    }
    std::ranges::sort(instances);
    // Only neighbours are compared, hence the sort before it. Without this step an instance listed
    // twice in one face and once in the other would count as a difference.
    instances.erase(std::unique(instances.begin(), instances.end()), instances.end());
    return instances;
}

std::optional<TextChange> CompareText(std::optional<std::string> before, std::optional<std::string> after)
{
    // Equal covers absent on both sides. A text that appears or vanishes gives a change with one
    // side unset.
    if (before == after)
        return std::nullopt;
    return TextChange{std::move(before), std::move(after)};
}

} // namespace

// The reader must have been made for the same bytes, because table offsets from its result are
// used on them.
ComparableFace ReadComparableFace(const FontInfoReader &reader, std::span<const std::uint8_t> bytes, std::uint32_t face)
{
    ComparableFace facts{reader.Read(face), {}, {}, {}, {}, {}, {}};
    const ByteReader file(bytes);
    const auto offsetTable = sfnt::FaceOffset(file, face);
    // With no face to read, everything but `info` stays empty, and CompareFaces treats that as a
    // face that lacks those things.
    if (facts.info.faceMissing || !offsetTable)
        return facts;
    facts.tables = TablesOf(facts.info, bytes);
    ReadHeights(TableBytes(file, *offsetTable, "OS/2"), facts);
    // The tags of both tables end up in one set, so a difference does not tell which of the two it
    // came from.
    facts.layout = MergedLayoutTags(ReadLayoutTags(TableBytes(file, *offsetTable, "GSUB")),
                                    ReadLayoutTags(TableBytes(file, *offsetTable, "GPOS")));
    facts.variations = ReadVariationAxes(TableBytes(file, *offsetTable, "fvar"));
    facts.colourFormats = ColourFormats(file, *offsetTable);
    return facts;
}

// Has to name every field CompareFaces fills; one left out would let differing faces pass as
// equal.
bool FaceDifferences::Empty() const
{
    return numbers.empty() && characters.Empty() && names.empty() && tables.empty() && scripts.Empty()
        && languages.Empty() && features.Empty() && axes.empty() && instances.Empty() && colourFormats.Empty()
        && !licence && !licenceUrl;
}

FaceDifferences CompareFaces(const ComparableFace &before, const ComparableFace &after)
{
    FaceDifferences d;
    d.numbers = CompareNumbers(before, after);
    // The same subtraction runs both ways with the arguments swapped. From 65 to 90 before and 65
    // to 122 after, 91 to 122 is added and nothing removed.
    d.characters.added = RangesWithout(RangesOf(after.info), RangesOf(before.info));
    d.characters.removed = RangesWithout(RangesOf(before.info), RangesOf(after.info));
    d.names = CompareNames(before.info, after.info);
    d.tables = CompareTables(before, after);
    d.scripts = CompareSets(before.layout.scripts, after.layout.scripts);
    d.languages = CompareSets(before.layout.languages, after.layout.languages);
    d.features = CompareSets(before.layout.features, after.layout.features);
    d.axes = CompareAxes(before.variations, after.variations);
    d.instances = CompareSets(InstancesOf(before), InstancesOf(after));
    d.colourFormats = CompareSets(before.colourFormats, after.colourFormats);
    // Compares only the text PreferredName picks. As NamesByKey leaves licence records out, a
    // change in another language's licence text shows neither here nor in `names`.
    d.licence = CompareText(PreferredName(before.info, NameID::License), PreferredName(after.info, NameID::License));
    d.licenceUrl = CompareText(PreferredName(before.info, NameID::LicenseURL), PreferredName(after.info, NameID::LicenseURL));
    return d;
}

std::optional<std::string> PreferredName(const FontInfo &info, std::uint16_t nameID)
{
    if (!info.names.value)
        return std::nullopt;
    const NameInfo *windows = nullptr;
    const NameInfo *first = nullptr;
    for (const NameInfo &name : *info.names.value) {
        const NameRecord &r = name.record;
        if (r.nameID != nameID)
            continue;
        // The best match ends the search at once, even where a fallback was noted earlier.
        if (r.platformID == PlatformID::Windows && r.languageID == WindowsLanguageID::EnglishUnitedStates)
            return name.text;
        // Fallbacks are kept by first appearance: a French Windows name beats a Macintosh one
        // listed before it, but gives way to a United States English Windows name anywhere in the
        // table.
        if (!windows && r.platformID == PlatformID::Windows)
            windows = &name;
        if (!first)
            first = &name;
    }
    // Any platform's name is better than none; no value means that no record carries this ID.
    if (const NameInfo *chosen = windows ? windows : first)
        return chosen->text;
    return std::nullopt;
}

} // namespace typeglass
