/*
 * Turns a FontVersion description into the bytes of a small font file. Each helper lays out one
 * table from the description, and BuildFontVersion gathers them, adds the names of the instances
 * and passes the lot to BuildSfnt. The name table and fvar are tied by number: instance i has name
 * ID 256 + i in both, so the two loops must change together.
 */
#include "fontversions.h"

#include <cmath>

namespace typeglass::test {

namespace {

// Packs the first character highest: "wght" gives 0x77676874. The tag needs four characters, and
// the step through uint8_t keeps a negative char from spreading its sign over the other bytes.
std::uint32_t TagOf(const std::string &tag)
{
    return std::uint32_t(std::uint8_t(tag[0])) << 24 | std::uint32_t(std::uint8_t(tag[1])) << 16
        | std::uint32_t(std::uint8_t(tag[2])) << 8 | std::uint8_t(tag[3]);
}

// Signed 16.16 fixed point: 1.5 gives 0x00018000 and -1 gives 0xFFFF0000. The value must lie from
// -32768 to just under 32768.
std::uint32_t Fixed(double value)
{
    return std::uint32_t(std::int32_t(std::lround(value * 65536)));
}

// A cmap of one format 12 subtable (Windows, full repertoire).
Bytes Cmap(const std::vector<std::pair<char32_t, char32_t>> &ranges)
{
    Bytes cmap;
    AppendU16(cmap, 0);  // version
    AppendU16(cmap, 1);  // one subtable
    AppendU16(cmap, 3);  // Windows
    AppendU16(cmap, 10); // full repertoire
    // The 4-byte header and one 8-byte encoding record come first.
    AppendU32(cmap, 12); // its offset
    AppendU16(cmap, 12); // format 12
    AppendU16(cmap, 0);
    AppendU32(cmap, std::uint32_t(16 + 12 * ranges.size())); // length
    AppendU32(cmap, 0);                                      // language
    AppendU32(cmap, std::uint32_t(ranges.size()));
    // Glyph 0 is kept for missing characters, and each range takes up where the last one ended:
    // A-C then a-b map to glyphs 1-3 and 4-5. The description's numGlyphs is set apart from this,
    // and must be at least 6 there.
    std::uint32_t glyph = 1;
    for (const auto &[first, last] : ranges) {
        AppendU32(cmap, first);
        AppendU32(cmap, last);
        AppendU32(cmap, glyph);
        glyph += last - first + 1;
    }
    return cmap;
}

Bytes Head(std::uint16_t unitsPerEm)
{
    Bytes head(54);
    PutU16(head, 0, 1);           // version 1.0
    PutU32(head, 12, 0x5F0F3CF5); // magic number
    PutU16(head, 18, unitsPerEm);
    return head;
}

Bytes Hhea(const FontVersion &v)
{
    Bytes hhea(36);
    PutU16(hhea, 0, 1);
    PutU16(hhea, 4, std::uint16_t(v.ascender));
    // A negative descender is stored as two's complement: -200 becomes 0xFF38.
    PutU16(hhea, 6, std::uint16_t(v.descender));
    PutU16(hhea, 8, std::uint16_t(v.lineGap));
    return hhea;
}

Bytes Maxp(std::uint16_t numGlyphs)
{
    Bytes maxp(6);
    PutU32(maxp, 0, 0x00005000); // version 0.5
    PutU16(maxp, 4, numGlyphs);
    return maxp;
}

Bytes Os2(const FontVersion &v)
{
    Bytes os2(96);
    PutU16(os2, 0, 2); // version 2: x-height and cap height
    PutU16(os2, 4, v.weightClass);
    PutU16(os2, 6, v.widthClass);
    PutU16(os2, 86, std::uint16_t(v.xHeight));
    PutU16(os2, 88, std::uint16_t(v.capHeight));
    return os2;
}

// A GSUB of a ScriptList and a FeatureList; the LangSys, Feature and lookup
// offsets are 0, as nothing here reads them.
Bytes Gsub(const FontVersion &v)
{
    Bytes scriptList;
    AppendU16(scriptList, std::uint16_t(v.scripts.size()));
    Bytes scriptTables;
    // Offsets count from the start of the ScriptList, past its count and 6-byte records. With two
    // scripts the first table lies at 14; if that has one language it takes 10 bytes, so the
    // second lies at 24.
    const std::size_t tablesAt = 2 + 6 * v.scripts.size();
    for (const std::string &script : v.scripts) {
        AppendU32(scriptList, TagOf(script));
        // Taken before this script's table is appended, while the size still marks where it will
        // start.
        AppendU16(scriptList, std::uint16_t(tablesAt + scriptTables.size()));
        // A language whose script is not in v.scripts is never picked up, and so is left out of
        // the table.
        std::vector<std::string> languages;
        for (const auto &[of, language] : v.languages)
            if (of == script)
                languages.push_back(language);
        AppendU16(scriptTables, 0); // no default LangSys
        AppendU16(scriptTables, std::uint16_t(languages.size()));
        for (const std::string &language : languages) {
            AppendU32(scriptTables, TagOf(language));
            AppendU16(scriptTables, 0);
        }
    }
    scriptList.insert(scriptList.end(), scriptTables.begin(), scriptTables.end());
    Bytes gsub;
    AppendU16(gsub, 1);
    AppendU16(gsub, 0);
    AppendU16(gsub, 10);                                   // ScriptList
    // The FeatureList follows the 10-byte header and the whole ScriptList, so the list must be
    // complete by now.
    AppendU16(gsub, std::uint16_t(10 + scriptList.size())); // FeatureList
    AppendU16(gsub, 0);                                    // no LookupList
    gsub.insert(gsub.end(), scriptList.begin(), scriptList.end());
    AppendU16(gsub, std::uint16_t(v.features.size()));
    for (const std::string &feature : v.features) {
        AppendU32(gsub, TagOf(feature));
        AppendU16(gsub, 0);
    }
    return gsub;
}

Bytes Fvar(const FontVersion &v)
{
    Bytes fvar;
    AppendU16(fvar, 1);
    AppendU16(fvar, 0);
    AppendU16(fvar, 16); // axes array
    AppendU16(fvar, 2);
    AppendU16(fvar, std::uint16_t(v.axes.size()));
    AppendU16(fvar, 20);
    AppendU16(fvar, std::uint16_t(v.instances.size()));
    // Two bytes of name ID, two of flags and four per axis, 12 for two axes; there is no
    // PostScript name ID.
    AppendU16(fvar, std::uint16_t(4 + 4 * v.axes.size()));
    for (const AxisFacts &axis : v.axes) {
        AppendU32(fvar, TagOf(axis.tag));
        AppendU32(fvar, Fixed(axis.minValue));
        AppendU32(fvar, Fixed(axis.defaultValue));
        AppendU32(fvar, Fixed(axis.maxValue));
        AppendU16(fvar, 0);
        AppendU16(fvar, 0);
    }
    for (std::size_t i = 0; i < v.instances.size(); ++i) {
        AppendU16(fvar, std::uint16_t(256 + i));
        AppendU16(fvar, 0);
        // Each instance needs one coordinate per axis, in axis order, or the records after it no
        // longer lie where the declared size puts them.
        for (const double coordinate : v.instances[i].coordinates)
            AppendU32(fvar, Fixed(coordinate));
    }
    return fvar;
}

} // namespace

Bytes BuildFontVersion(const FontVersion &v)
{
    std::vector<NameEntry> names = v.names;
    for (std::size_t i = 0; i < v.instances.size(); ++i)
        names.push_back({3, 1, 0x409, std::uint16_t(256 + i), Utf16BE(v.instances[i].name)});
    std::vector<Table> tables = {
        {"GSUB", Gsub(v)},          {"OS/2", Os2(v)},          {"cmap", Cmap(v.characters)},
        {"head", Head(v.unitsPerEm)}, {"hhea", Hhea(v)},        {"maxp", Maxp(v.numGlyphs)},
        {"name", BuildNameTable(names)},
    };
    // Without axes there is no fvar, though any instance names are still in the name table.
    if (!v.axes.empty())
        tables.push_back({"fvar", Fvar(v)});
    tables.insert(tables.end(), v.moreTables.begin(), v.moreTables.end());
    return BuildSfnt(tables);
}

} // namespace typeglass::test
