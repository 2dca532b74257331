// The facts a face is searched and filtered by, read without loading it:
// against FreeType's and fontconfig's readings of Debian's real fonts, on
// fonts built in code for the names kept, and on files that are no fonts.
#include "fontfiles/facesummary.h"

#include "tests/support/countingsource.h"
#include "tests/support/layoutjudges.h"
#include "tests/support/process.h"
#include "tests/support/sfntbuilder.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_SFNT_NAMES_H

#include <sys/stat.h>

#include <cerrno>
#include <algorithm>
#include <filesystem>
#include <numeric>
#include <set>
#include <sstream>

namespace typeglass {
namespace {

const std::uint32_t FirstFace[] = {0};
const std::uint32_t FirstTwoFaces[] = {0, 1};

// The values fc-query gives `property` of face `face`, split at commas.
std::set<std::string> FontconfigValues(const std::string &file, std::uint32_t face, const char *property)
{
    const auto result = test::RunProcess({"fc-query", "--index", std::to_string(face), "--format", std::string("%{") + property + "}", file});
    std::set<std::string> values;
    std::istringstream in(result.out);
    for (std::string value; std::getline(in, value, ',');)
        values.insert(value);
    return values;
}

// Name record `nameID` as FreeType lists it first, when its bytes are
// ASCII (one byte each, or UTF-16 of the Basic Latin block); nothing else.
std::optional<std::string> AsciiName(FT_Face face, FT_UShort nameID)
{
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name{};
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != nameID)
            continue;
        const bool wide = name.platform_id == 0 || name.platform_id == 3;
        std::string text;
        for (FT_UInt at = wide ? 1 : 0; at < name.string_len; at += wide ? 2 : 1) {
            if (name.string[at] >= 0x80 || (wide && name.string[at - 1] != 0))
                return std::nullopt;
            text += char(name.string[at]);
        }
        return text;
    }
    return std::string();
}

const char *const RealFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
    "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf",
    "/usr/share/fonts/truetype/inter-vf/Inter.var.ttf",
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreschola-bold.otf",
};

// Each face of TrueType, PostScript-outlined, variable, colour and
// collection files, read once per file: its names are among fontconfig's,
// its kinds as FreeType loads it, its characters FreeType's Unicode map, its
// layout features HarfBuzz's and its axes FreeType's.
TEST(FaceSummary, AgreeWithFreeTypeAndFontconfigOnRealFonts)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    int read = 0;
    FaceSummaryReader reader;
    for (const char *path : RealFonts) {
        if (!std::filesystem::exists(path))
            continue;
        ++read;
        FT_Face probe = nullptr;
        ASSERT_EQ(FT_New_Face(library, path, -1, &probe), 0) << path;
        const auto faces = std::uint32_t(probe->num_faces);
        FT_Done_Face(probe);
        std::vector<std::uint32_t> indices(faces);
        std::iota(indices.begin(), indices.end(), 0u);
        const FileSummary facts = reader.Read(path, indices);
        ASSERT_EQ(facts.problem, SummaryProblem::None) << path;
        ASSERT_TRUE(facts.identity && facts.identity->regular) << path;
        EXPECT_EQ(facts.identity->size, std::filesystem::file_size(path)) << path;
        ASSERT_EQ(facts.faces.size(), faces) << path;
        for (std::uint32_t index = 0; index < faces; ++index) {
            const FaceSummary &face = facts.faces[index];
            const std::string where = std::string(path) + "#" + std::to_string(index);
            FT_Face judge = nullptr;
            ASSERT_EQ(FT_New_Face(library, path, FT_Long(index), &judge), 0) << where;
            EXPECT_EQ(face.problem, SummaryProblem::None) << where;
            EXPECT_TRUE(FontconfigValues(path, index, "fullname").contains(face.names.fullName)) << where << ": " << face.names.fullName;
            EXPECT_TRUE(FontconfigValues(path, index, "family").contains(face.names.family)) << where << ": " << face.names.family;
            EXPECT_TRUE(FontconfigValues(path, index, "style").contains(face.names.style)) << where << ": " << face.names.style;
            for (const auto &[id, name] : {std::pair{FT_UShort(9), face.names.designer}, std::pair{FT_UShort(8), face.names.foundry}}) {
                if (const auto expected = AsciiName(judge, id)) {
                    EXPECT_EQ(name, *expected) << where << " name ID " << id;
                }
            }
            const std::string format = FT_Get_Font_Format(judge);
            EXPECT_EQ(face.kinds.trueTypeOutlines, FT_IS_SCALABLE(judge) && format == "TrueType") << where;
            EXPECT_EQ(face.kinds.postScriptOutlines, format == "CFF") << where;
            EXPECT_EQ(face.kinds.variable, bool(FT_HAS_MULTIPLE_MASTERS(judge))) << where;
            EXPECT_EQ(face.kinds.colour, bool(FT_HAS_COLOR(judge))) << where;
            EXPECT_EQ(face.kinds.collection, faces > 1) << where;
            std::uint64_t mapped = 0;
            ASSERT_EQ(FT_Select_Charmap(judge, FT_ENCODING_UNICODE), 0) << where;
            FT_UInt glyph = 0;
            for (FT_ULong c = FT_Get_First_Char(judge, &glyph); glyph != 0; c = FT_Get_Next_Char(judge, c, &glyph)) {
                ++mapped;
                if (!face.characters.Contains(char32_t(c)))
                    ADD_FAILURE() << where << " lacks U+" << std::hex << c;
            }
            EXPECT_EQ(face.characters.Count(), mapped) << where;
            EXPECT_EQ(face.features, test::HarfBuzzFeatureTags(path, index)) << where;
            EXPECT_EQ(face.axes, test::FreeTypeAxes(library, judge)) << where;
            FT_Done_Face(judge);
        }
    }
    FT_Done_FreeType(library);
    if (read == 0)
        GTEST_SKIP() << "none of the fonts of the tests' packages is installed";
}

// The typographic family and subfamily before the older ones; the designer,
// the manufacturer and the sample text, whichever platform comes first, an
// empty sample text none; no directory, no kind.
TEST(FaceSummary, NamesKeptFromTheNamingTable)
{
    const auto entry = [](std::uint16_t id, std::u16string_view text) { return test::NameEntry{3, 1, 0x409, id, test::Utf16BE(text)}; };
    struct Case {
        const char *what;
        std::vector<test::NameEntry> records;
        FaceNames expected;
    };
    const Case cases[] = {
        {"older names only",
         {entry(1, u"Sans"), entry(2, u"Bold"), entry(4, u"Sans Bold"), entry(8, u"Foundry"), entry(9, u"Designer"),
          entry(19, u"Sample \u05D0")},
         {"Sans Bold", "Sans", "Bold", "Designer", "Foundry", "Sample \u05D0"}},
        {"typographic names first",
         {entry(1, u"Sans Condensed"), entry(2, u"Regular"), entry(4, u"Sans Condensed"), entry(16, u"Sans"), entry(17, u"Condensed")},
         {"Sans Condensed", "Sans", "Condensed", "", "", ""}},
        {"the first record of an ID wins",
         {test::NameEntry{1, 0, 0, 9, test::BytesOf("Mac Designer")}, entry(9, u"Windows Designer"), entry(4, u"Name")},
         {"Name", "", "", "Mac Designer", "", ""}},
        {"an empty sample text is none", {entry(4, u"Name"), entry(19, u"")}, {"Name", "", "", "", "", ""}},
    };
    FaceSummaryReader reader;
    for (const Case &c : cases) {
        const test::Bytes font = test::FontWithNames(c.records);
        MemorySource source(font);
        const FileSummary facts = reader.Read(source, FirstFace);
        ASSERT_EQ(facts.faces.size(), 1u) << c.what;
        const FaceNames &names = facts.faces[0].names;
        EXPECT_EQ(names.fullName, c.expected.fullName) << c.what;
        EXPECT_EQ(names.family, c.expected.family) << c.what;
        EXPECT_EQ(names.style, c.expected.style) << c.what;
        EXPECT_EQ(names.designer, c.expected.designer) << c.what;
        EXPECT_EQ(names.foundry, c.expected.foundry) << c.what;
        EXPECT_EQ(names.sampleText, c.expected.sampleText) << c.what;
        EXPECT_FALSE(facts.faces[0].kinds.trueTypeOutlines || facts.faces[0].kinds.postScriptOutlines) << c.what;
    }
}

// A format 12 character map of one group, `first` to `last`.
test::Bytes CharacterMapOf(char32_t first, char32_t last)
{
    test::Bytes cmap;
    test::AppendU16(cmap, 0);   // version
    test::AppendU16(cmap, 1);   // one encoding record
    test::AppendU16(cmap, 3);   // Windows
    test::AppendU16(cmap, 10);  // full repertoire
    test::AppendU32(cmap, 12);  // the subtable's offset
    test::AppendU16(cmap, 12);  // format
    test::AppendU16(cmap, 0);
    test::AppendU32(cmap, 28);  // length
    test::AppendU32(cmap, 0);   // language
    test::AppendU32(cmap, 1);   // one group
    test::AppendU32(cmap, first);
    test::AppendU32(cmap, last);
    test::AppendU32(cmap, 1);   // its first glyph
    return cmap;
}

// A character map whose record claims 4 GB is read as far as the file
// holds it, in reads that stop at the file's end.
TEST(FaceSummary, ACharacterMapClaimingMoreThanTheFileCostsTheFile)
{
    test::Bytes font = test::BuildSfnt({{"cmap", CharacterMapOf(U'A', U'Z')}, {"name", test::BuildNameTable(test::WindowsNames(u"Claims"))}});
    // The cmap record is the directory's first: its length at 12 + 12.
    test::PutU32(font, 24, 0xFFFFFFF0);
    test::CountingSource source(font);
    const FileSummary facts = FaceSummaryReader().Read(source, FirstFace);
    ASSERT_EQ(facts.faces.size(), 1u);
    EXPECT_EQ(facts.faces[0].characters.Count(), 26u);
    EXPECT_TRUE(Covers(facts.faces[0].characters, U"HELLO"));
    EXPECT_FALSE(Covers(facts.faces[0].characters, U"HELLO WORLD"));
    EXPECT_LE(source.bytesRead, 4 * font.size());
    EXPECT_LE(source.reads, 6);
}

// A layout table's features are read from its header and FeatureList
// alone, however large its lookups; a list claiming more records than the
// table holds gives those it holds.
TEST(FaceSummary, FeaturesAreReadFromTheFeatureListAlone)
{
    // The FeatureList lies past a ScriptList of 8 KiB, the lookups after it.
    test::Bytes gsub = {
        0x00, 0x01, 0x00, 0x00, // 0: version 1.0
        0x00, 0x00, 0x20, 0x00, // 4: no ScriptList, FeatureList at 8192
        0x00, 0x00,             // 8: no LookupList
    };
    gsub.resize(0x2000, 0xCD);
    const test::Bytes features = {
        0x00, 0x02,                     // 8192: two features
        's', 'm', 'c', 'p', 0x00, 0x00, // 8194: smcp
        'o', 'n', 'u', 'm', 0x00, 0x00, // 8200: onum
    };
    gsub.insert(gsub.end(), features.begin(), features.end());
    ASSERT_EQ(gsub.size(), 0x2000u + 14);
    gsub.resize(gsub.size() + (1 << 20), 0xAB);
    test::Bytes gpos = {
        0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, // header, FeatureList at 10
        0x7F, 0xFF,                                                 // 10: 32,767 features claimed
        'k', 'e', 'r', 'n', 0x00, 0x00,                             // 12: the one the table holds
    };
    const test::Bytes font = test::BuildSfnt({{"GPOS", gpos}, {"GSUB", gsub}, {"name", test::BuildNameTable(test::WindowsNames(u"Features"))}});
    test::CountingSource source(font);
    const FileSummary facts = FaceSummaryReader().Read(source, FirstFace);
    ASSERT_EQ(facts.faces.size(), 1u);
    EXPECT_EQ(facts.faces[0].features, (std::vector<std::uint32_t>{sfnt::Tag("kern"), sfnt::Tag("onum"), sfnt::Tag("smcp")}));
    EXPECT_TRUE(facts.faces[0].axes.empty());
    EXPECT_LT(source.bytesRead, 64u * 1024);
}

// Whatever is named as a font file and is not one gives no facts, and says
// why; a face a collection lacks says so, its other faces are read, each
// by its own index.
TEST(FaceSummary, FilesThatAreNoFontsSayWhy)
{
    test::TempDir folder;
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const std::string dejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    test::WriteFile(folder.file("empty.ttf"), {});
    test::WriteFile(folder.file("text.ttf"), test::BytesOf("Not a font at all, just words."));
    test::WriteFile(folder.file("web.ttf"), test::BytesOf("wOFF\x00\x01\x00\x00 and the rest"));
    test::Bytes header = test::BytesOf(std::string("\x00\x01\x00\x00\x00\x05\x00\x40\x00\x02\x00\x10", 12));
    test::WriteFile(folder.file("header.ttf"), header);
    ASSERT_EQ(::mkfifo(folder.file("fifo.ttf").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(folder.file("folder.ttf").c_str(), 0700), 0);
    struct Case {
        const char *name;
        SummaryProblem problem;
    };
    const Case cases[] = {
        {"missing.ttf", SummaryProblem::CannotOpen}, {"empty.ttf", SummaryProblem::Empty},
        {"text.ttf", SummaryProblem::NotSfnt},       {"web.ttf", SummaryProblem::WebFont},
        {"header.ttf", SummaryProblem::NoDirectory}, {"fifo.ttf", SummaryProblem::NotRegular},
        {"folder.ttf", SummaryProblem::NotRegular},
    };
    FaceSummaryReader reader;
    for (const Case &c : cases) {
        const FileSummary facts = reader.Read(folder.file(c.name), FirstTwoFaces);
        ASSERT_EQ(facts.faces.size(), 2u) << c.name;
        for (const FaceSummary &face : facts.faces) {
            EXPECT_EQ(face.problem, c.problem) << c.name;
            EXPECT_TRUE(face.names.fullName.empty() && face.characters.Count() == 0) << c.name;
        }
    }
    EXPECT_EQ(reader.Read(folder.file("missing.ttf"), FirstFace).error, ENOENT);

    if (!std::filesystem::exists(dejavu) || !std::filesystem::exists(dejaVuBold))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    const test::Bytes collection = test::BuildCollection({test::ReadFile(dejavu), test::ReadFile(dejaVuBold)});
    MemorySource source(collection);
    const std::uint32_t asked[] = {1, 0, 2};
    const FileSummary facts = reader.Read(source, asked);
    ASSERT_EQ(facts.faces.size(), 3u);
    EXPECT_EQ(facts.faces[0].problem, SummaryProblem::None);
    EXPECT_EQ(facts.faces[0].names.fullName, "DejaVu Sans Bold");
    EXPECT_EQ(facts.faces[1].names.fullName, "DejaVu Sans");
    EXPECT_TRUE(facts.faces[1].kinds.collection && facts.faces[1].kinds.trueTypeOutlines);
    EXPECT_EQ(facts.faces[2].problem, SummaryProblem::NoDirectory);
}

} // namespace
} // namespace typeglass
