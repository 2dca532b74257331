/*
 * Turns what was read of a font, or what differs between two faces, into one JSON object, written
 * straight through a JsonWriter onto the caller's string. The two Append functions at the end open
 * that object and call one Add helper after another, so the order of the calls is the order of the
 * keys. The Add helpers write into the object their caller has open, and the writer is the only
 * state they share, so each Begin needs its End on every path. Lists that are cut short carry a
 * count of what was left out beside them.
 */
#include "infojson.h"

#include "jsonwriter.h"

#include "fontfiles/fontinfonames.h"
#include "fontfiles/namestring.h"
#include "fontfiles/unicodeblocks.h"
#include "texts/facedifferencetext.h"
#include "texts/unicodenames.h"

#include <algorithm>

namespace typeglass {

namespace {

// These words are part of the output that programs read, so changing one changes the format. A
// state outside the four gives an empty view, which TextField writes as an empty string and not as
// null.
std::string_view StateName(TableState state)
{
    switch (state) {
    case TableState::Whole:
        return "whole";
    case TableState::Missing:
        return "missing";
    case TableState::Truncated:
        return "truncated";
    case TableState::OutsideFile:
        return "outsideFile";
    }
    return {};
}

void Field(JsonWriter &json, std::string_view key, std::uint64_t value)
{
    json.Key(key);
    json.Number(value);
}

// Needed for values that can be below zero, such as a descender: through Field, -200 would turn
// into 18446744073709551416.
void SignedField(JsonWriter &json, std::string_view key, std::int64_t value)
{
    json.Key(key);
    json.Number(value);
}

void TextField(JsonWriter &json, std::string_view key, std::string_view value)
{
    json.Key(key);
    json.String(value);
}

// A word for a value, or null when the value has none.
void WordField(JsonWriter &json, std::string_view key, std::string_view word)
{
    json.Key(key);
    if (word.empty())
        json.Null();
    else
        json.String(word);
}

// Opens the object of a table: its state, and its fields when it has them.
template<typename T>
const T *BeginTable(JsonWriter &json, std::string_view key, const TableOf<T> &table)
{
    // The object stays open on return, so the caller must call EndObject even when it gets a null
    // pointer and writes no fields. The pointer leads into `table` and is good only as long as
    // that is.
    json.Key(key);
    json.BeginObject();
    TextField(json, "state", StateName(table.state));
    // Whether the fields follow depends on the value being there, not on the state written above
    // it.
    return table.value ? &*table.value : nullptr;
}

void AddTables(JsonWriter &json, const FontInfo &info)
{
    json.Key("tables");
    json.BeginObject();
    // The count takes in the records left out: 3 listed and 2 left out give 5.
    Field(json, "count", info.tables.size() + info.tablesLeftOut);
    Field(json, "leftOut", info.tablesLeftOut);
    json.Key("directoryTruncated");
    json.Bool(info.directoryTruncated);
    json.Key("records");
    json.BeginArray();
    for (const TableEntry &table : info.tables) {
        json.BeginObject();
        TextField(json, "tag", FormatTag(table.record.tag));
        Field(json, "offset", table.record.offset);
        Field(json, "length", table.record.length);
        Field(json, "checksum", table.record.checksum);
        TextField(json, "state", StateName(table.state));
        json.Key("checksumHolds");
        // The result of the checksum comparison is given for a whole table only; null keeps "not
        // known" apart from a checksum that is wrong.
        if (table.state == TableState::Whole)
            json.Bool(table.checksumHolds);
        else
            json.Null();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void AddNames(JsonWriter &json, const FontInfo &info)
{
    // Without a value the object holds the state alone, so a reader of the JSON can't count on
    // "count" or "records" being there.
    const auto *names = BeginTable(json, "names", info.names);
    if (names) {
        Field(json, "count", names->size() + info.namesLeftOut);
        Field(json, "leftOut", info.namesLeftOut);
        json.Key("records");
        json.BeginArray();
        for (const NameInfo &name : *names) {
            const NameRecord &r = name.record;
            json.BeginObject();
            Field(json, "platformID", r.platformID);
            WordField(json, "platform", PlatformName(r.platformID));
            Field(json, "encodingID", r.encodingID);
            // Encoding and language numbers mean different things on different platforms, so both
            // lookups need the platform too. The raw numbers are written as well, and stay
            // readable where no word is found.
            WordField(json, "encoding", EncodingName(r.platformID, r.encodingID));
            Field(json, "languageID", r.languageID);
            WordField(json, "language", LanguageName(r.platformID, r.languageID));
            Field(json, "nameID", r.nameID);
            WordField(json, "meaning", NameIDMeaning(r.nameID));
            TextField(json, "text", name.text);
            Field(json, "charactersLeftOut", name.charactersLeftOut);
            json.EndObject();
        }
        json.EndArray();
    }
    json.EndObject();
}

// Writes two neighbouring objects, "head" and then "maxp"; the first must be closed before the
// second begins, whether or not the font has a 'head' table.
void AddHead(JsonWriter &json, const FontInfo &info)
{
    if (const HeadInfo *head = BeginTable(json, "head", info.head)) {
        Field(json, "majorVersion", head->majorVersion);
        Field(json, "minorVersion", head->minorVersion);
        json.Key("fontRevision");
        // The text FormatFixed makes goes to NumberText, not String, as the revision is a number
        // in the JSON; the dates below are strings.
        json.NumberText(FormatFixed(head->fontRevision));
        Field(json, "unitsPerEm", head->unitsPerEm);
        TextField(json, "created", FormatLongDateTime(head->created));
        TextField(json, "modified", FormatLongDateTime(head->modified));
        SignedField(json, "xMin", head->xMin);
        SignedField(json, "yMin", head->yMin);
        SignedField(json, "xMax", head->xMax);
        SignedField(json, "yMax", head->yMax);
    }
    json.EndObject();
    if (const std::uint16_t *numGlyphs = BeginTable(json, "maxp", info.numGlyphs))
        Field(json, "numGlyphs", *numGlyphs);
    json.EndObject();
}

// Writes "hhea", "OS/2" and "post" as three objects side by side. Each is opened and closed
// whatever the font holds, so one missing table doesn't affect the others.
void AddMetrics(JsonWriter &json, const FontInfo &info)
{
    if (const HheaInfo *hhea = BeginTable(json, "hhea", info.hhea)) {
        SignedField(json, "ascender", hhea->ascender);
        SignedField(json, "descender", hhea->descender);
        SignedField(json, "lineGap", hhea->lineGap);
    }
    json.EndObject();
    if (const Os2Info *os2 = BeginTable(json, "OS/2", info.os2)) {
        Field(json, "version", os2->version);
        Field(json, "weightClass", os2->weightClass);
        WordField(json, "weight", WeightClassName(os2->weightClass));
        Field(json, "widthClass", os2->widthClass);
        WordField(json, "width", WidthClassName(os2->widthClass));
        TextField(json, "vendorID", os2->vendorID);
        json.Key("panose");
        json.BeginArray();
        // The cast hands the digit over in the same type that Field uses for its numbers.
        for (const std::uint8_t digit : os2->panose)
            json.Number(std::uint64_t(digit));
        json.EndArray();
        Field(json, "fsType", os2->fsType);
        json.Key("embedding");
        json.BeginArray();
        // The words are worked out from the fsType number written just above, so both tell of the
        // same bits.
        for (const std::string &permission : EmbeddingPermissions(os2->fsType))
            json.String(permission);
        json.EndArray();
        SignedField(json, "typoAscender", os2->typoAscender);
        SignedField(json, "typoDescender", os2->typoDescender);
        SignedField(json, "typoLineGap", os2->typoLineGap);
        Field(json, "winAscent", os2->winAscent);
        Field(json, "winDescent", os2->winDescent);
    }
    json.EndObject();
    if (const PostInfo *post = BeginTable(json, "post", info.post)) {
        json.Key("italicAngle");
        json.NumberText(FormatFixed(post->italicAngle));
        json.Key("isFixedPitch");
        // Any value but 0 counts as fixed pitch, not just 1.
        json.Bool(post->isFixedPitch != 0);
    }
    json.EndObject();
}

// Writes the sample back as UTF-8 and then the characters of it that `map` lacks, up to a limit.
// With a limit of 100 and 130 characters missing, 100 are listed and "missingLeftOut" is 30; with
// none missing the array is empty and the count 0.
void AddMissing(JsonWriter &json, const CharacterMap &map, const std::u32string &sample)
{
    json.Key("sample");
    json.BeginObject();
    std::string text;
    for (const char32_t c : sample)
        AppendUtf8(text, c);
    TextField(json, "text", text);
    const std::u32string missing = MissingCharacters(map, sample);
    const std::size_t listed = std::min(missing.size(), MaxListedMissingCharacters);
    json.Key("missing");
    json.BeginArray();
    // The view cuts the list without copying it; it points into `missing`, which therefore has to
    // be a named variable that outlives the loop.
    for (const char32_t c : std::u32string_view(missing).substr(0, listed)) {
        json.BeginObject();
        Field(json, "codePoint", c);
        std::string character;
        AppendUtf8(character, c);
        TextField(json, "character", character);
        json.EndObject();
    }
    json.EndArray();
    Field(json, "missingLeftOut", missing.size() - listed);
    json.EndObject();
}

void AddCoverage(JsonWriter &json, const FontInfo &info, const std::optional<std::u32string> &sample)
{
    const CharacterMapReading *reading = BeginTable(json, "cmap", info.cmap);
    if (reading) {
        json.Key("subtable");
        // A cmap can be read without a subtable having been chosen; the key is still written then,
        // with null.
        if (const auto &used = reading->used) {
            json.BeginObject();
            Field(json, "platformID", used->platformID);
            Field(json, "encodingID", used->encodingID);
            Field(json, "format", used->format);
            json.EndObject();
        } else {
            json.Null();
        }
        Field(json, "characterCount", reading->map.Count());
        json.Key("blocks");
        json.BeginArray();
        for (const UnicodeBlock &block : UnicodeBlocks()) {
            const std::uint64_t count = reading->map.CountIn(block.first, block.last);
            // Blocks the font maps nothing in are skipped, so a block that isn't listed has no
            // mapped characters.
            if (count == 0)
                continue;
            json.BeginObject();
            TextField(json, "name", block.name);
            Field(json, "first", block.first);
            Field(json, "last", block.last);
            Field(json, "mapped", count);
            json.EndObject();
        }
        json.EndArray();
    }
    json.EndObject();
    // Comes after the "cmap" object is closed, so "sample" stands beside it and is written even
    // when the font has no readable cmap. A default CharacterMap then takes the place of the
    // font's, and the sample is compared with that. An empty sample that was given still gets its
    // object.
    if (sample)
        AddMissing(json, reading ? reading->map : CharacterMap(), *sample);
}

// Where AppendFontInfoJson writes the same number, the key here is the same word, for instance
// "numGlyphs" for the glyph count. Words must differ from one another, because AddNumbers uses
// them as keys of one object.
std::string_view NumberKey(FaceNumber what)
{
    switch (what) {
    case FaceNumber::FaceCount:
        return "faceCount";
    case FaceNumber::CharacterCount:
        return "characterCount";
    case FaceNumber::GlyphCount:
        return "numGlyphs";
    case FaceNumber::UnitsPerEm:
        return "unitsPerEm";
    case FaceNumber::Ascender:
        return "ascender";
    case FaceNumber::Descender:
        return "descender";
    case FaceNumber::LineGap:
        return "lineGap";
    case FaceNumber::XHeight:
        return "xHeight";
    case FaceNumber::CapHeight:
        return "capHeight";
    case FaceNumber::WeightClass:
        return "weightClass";
    case FaceNumber::WidthClass:
        return "widthClass";
    }
    return {};
}

// A value of one face, or null where it has none.
template<typename T, typename Write>
void Either(JsonWriter &json, std::string_view key, const std::optional<T> &value, Write write)
{
    // The key is written before the value is looked at, so `write` must put out exactly one value.
    // In a change, a null "old" marks something added and a null "new" something removed.
    json.Key(key);
    if (value)
        write(*value);
    else
        json.Null();
}

void AddFile(JsonWriter &json, std::string_view key, const ComparedFile &file)
{
    json.Key(key);
    json.BeginObject();
    TextField(json, "path", file.path);
    Field(json, "face", file.face);
    json.EndObject();
}

// Changes are keyed by what they measure, not listed in an array, so a kind that came twice in
// `numbers` would repeat a key.
void AddNumbers(JsonWriter &json, const std::vector<NumberChange> &numbers)
{
    json.Key("numbers");
    json.BeginObject();
    for (const NumberChange &change : numbers) {
        json.Key(NumberKey(change.what));
        json.BeginObject();
        const auto number = [&json](std::int64_t value) { json.Number(value); };
        Either(json, "old", change.before, number);
        Either(json, "new", change.after, number);
        json.EndObject();
    }
    json.EndObject();
}

// Writes two keys, the array and its count of ranges left out, so the caller must have an object
// open. The limit counts ranges, not characters: one range of 5,000 characters takes one place.
void AddRanges(JsonWriter &json, std::string_view key, const std::vector<CharacterMap::Range> &ranges)
{
    const std::size_t listed = std::min(ranges.size(), MaxListedRanges);
    json.Key(key);
    json.BeginArray();
    for (std::size_t i = 0; i < listed; ++i) {
        const auto [first, last] = ranges[i];
        json.BeginObject();
        Field(json, "first", first);
        Field(json, "last", last);
        TextField(json, "firstName", CharacterName(first).toStdString());
        TextField(json, "lastName", CharacterName(last).toStdString());
        json.EndObject();
    }
    json.EndArray();
    // The key "added" gives "addedLeftOut". The joined string is a temporary that lives until
    // Field returns, long enough for the view passed in.
    Field(json, std::string(key) + "LeftOut", ranges.size() - listed);
}

void AddCharacters(JsonWriter &json, const AddedRemoved<CharacterMap::Range> &characters)
{
    json.Key("characters");
    json.BeginObject();
    AddRanges(json, "added", characters.added);
    AddRanges(json, "removed", characters.removed);
    json.EndObject();
}

// Identifies a record by the same fields and words as AddNames does, but with the text of both
// faces in place of one, so keep the two in step when a field is added.
void AddNameChanges(JsonWriter &json, const std::vector<NameChange> &names)
{
    json.Key("names");
    json.BeginArray();
    for (const NameChange &name : names) {
        json.BeginObject();
        Field(json, "platformID", name.platformID);
        WordField(json, "platform", PlatformName(name.platformID));
        Field(json, "encodingID", name.encodingID);
        WordField(json, "encoding", EncodingName(name.platformID, name.encodingID));
        Field(json, "languageID", name.languageID);
        WordField(json, "language", LanguageName(name.platformID, name.languageID));
        Field(json, "nameID", name.nameID);
        WordField(json, "meaning", NameIDMeaning(name.nameID));
        const auto text = [&json](const std::string &value) { json.String(value); };
        Either(json, "old", name.before, text);
        Either(json, "new", name.after, text);
        json.EndObject();
    }
    json.EndArray();
}

void AddTableChanges(JsonWriter &json, const std::vector<TableChange> &tables)
{
    json.Key("tables");
    json.BeginArray();
    for (const TableChange &table : tables) {
        json.BeginObject();
        TextField(json, "tag", FormatTag(table.tag));
        // Length and checksum go together in one object per face, so a table found in one face
        // only has null for the whole of the other side.
        const auto facts = [&json](const ComparedTable &value) {
            json.BeginObject();
            Field(json, "length", value.length);
            Field(json, "checksum", value.checksum);
            json.EndObject();
        };
        Either(json, "old", table.before, facts);
        Either(json, "new", table.after, facts);
        json.EndObject();
    }
    json.EndArray();
}

// Both arrays are written even when empty, so a reader always finds "added" and "removed". `write`
// is called once per member and must put out one complete value, as each call makes one array
// element.
template<typename T, typename Write>
void AddSet(JsonWriter &json, std::string_view key, const AddedRemoved<T> &set, Write write)
{
    json.Key(key);
    json.BeginObject();
    json.Key("added");
    json.BeginArray();
    for (const T &value : set.added)
        write(value);
    json.EndArray();
    json.Key("removed");
    json.BeginArray();
    for (const T &value : set.removed)
        write(value);
    json.EndArray();
    json.EndObject();
}

void AddLayout(JsonWriter &json, const FaceDifferences &d)
{
    const auto tag = [&json](std::uint32_t value) { json.String(FormatTag(value)); };
    AddSet(json, "scripts", d.scripts, tag);
    // A language is written with its script, since the same language tag can stand under several
    // scripts and would be ambiguous alone.
    AddSet(json, "languages", d.languages, [&json](const std::pair<std::uint32_t, std::uint32_t> &language) {
        json.BeginObject();
        TextField(json, "script", FormatTag(language.first));
        TextField(json, "language", FormatTag(language.second));
        json.EndObject();
    });
    AddSet(json, "features", d.features, tag);
}

// Takes the raw 16.16 number as the font stores it, so 26214400 stands for 400; passing it to
// SignedField would write the raw number.
void FixedField(JsonWriter &json, std::string_view key, std::int32_t value)
{
    json.Key(key);
    json.NumberText(FormatFixed(value));
}

void AddAxes(JsonWriter &json, const std::vector<AxisChange> &axes)
{
    json.Key("axes");
    json.BeginArray();
    for (const AxisChange &axis : axes) {
        json.BeginObject();
        TextField(json, "tag", FormatTag(axis.tag));
        const auto range = [&json](const FvarAxis &value) {
            json.BeginObject();
            FixedField(json, "min", value.minValue);
            FixedField(json, "default", value.defaultValue);
            FixedField(json, "max", value.maxValue);
            json.EndObject();
        };
        Either(json, "old", axis.before, range);
        Either(json, "new", axis.after, range);
        json.EndObject();
    }
    json.EndArray();
}

void AddInstances(JsonWriter &json, const AddedRemoved<ComparedInstance> &instances)
{
    AddSet(json, "instances", instances, [&json](const ComparedInstance &instance) {
        json.BeginObject();
        TextField(json, "name", instance.name);
        json.Key("coordinates");
        json.BeginObject();
        // The axis tags become the keys of the "coordinates" object, each with the instance's
        // place on that axis.
        for (const auto &[tag, value] : instance.coordinates)
            FixedField(json, FormatTag(tag), value);
        json.EndObject();
        json.EndObject();
    });
}

// Null for the whole key means there is no change to tell of. With a change there is an object, in
// which null on one side means that face has no such text.
void AddTextChange(JsonWriter &json, std::string_view key, const std::optional<TextChange> &change)
{
    json.Key(key);
    if (!change) {
        json.Null();
        return;
    }
    json.BeginObject();
    const auto text = [&json](const std::string &value) { json.String(value); };
    Either(json, "old", change->before, text);
    Either(json, "new", change->after, text);
    json.EndObject();
}

} // namespace

void AppendFaceDifferencesJson(std::string &out, const FaceDifferences &d, const ComparedFile &before,
                               const ComparedFile &after)
{
    JsonWriter json(out);
    json.BeginObject();
    AddFile(json, "old", before);
    AddFile(json, "new", after);
    json.Key("same");
    // Taken from the same Empty() that decides the exit status of a --diff run, so the two agree.
    // All the parts below are written even when it is true, and are then just empty or null.
    json.Bool(d.Empty());
    AddNumbers(json, d.numbers);
    AddCharacters(json, d.characters);
    AddNameChanges(json, d.names);
    AddTableChanges(json, d.tables);
    AddLayout(json, d);
    AddAxes(json, d.axes);
    AddInstances(json, d.instances);
    AddSet(json, "colourFormats", d.colourFormats, [&json](const std::string &format) { json.String(format); });
    AddTextChange(json, "licence", d.licence);
    AddTextChange(json, "licenceURL", d.licenceUrl);
    json.EndObject();
}

void AppendFontInfoJson(std::string &out, const FontInfo &info, std::string_view path,
                        const std::optional<std::u32string> &sample)
{
    // The writer adds to `out` without clearing it; the caller has already put the opening bracket
    // or the comma between array elements there.
    JsonWriter json(out);
    json.BeginObject();
    TextField(json, "path", path);
    Field(json, "face", info.faceIndex);
    Field(json, "faceCount", info.faceCount);
    Field(json, "fileSize", info.fileSize);
    Field(json, "sfntVersion", info.sfntVersion);
    // Null when no outline format was recorded, as WordField turns an empty word into null.
    WordField(json, "outlines", info.outlineFormat);
    AddTables(json, info);
    AddNames(json, info);
    AddHead(json, info);
    AddMetrics(json, info);
    AddCoverage(json, info, sample);
    json.EndObject();
}

} // namespace typeglass
