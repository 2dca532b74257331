// The fonts the tests build in code, read back by FreeType and HarfBuzz:
// each loads and holds what its builder says, so that a test of the drawing
// engine on one of them tests what it means to.
#include "tests/support/craftedfonts.h"
#include "tests/support/hostilefonts.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_COLOR_H
#include FT_MULTIPLE_MASTERS_H
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <list>
#include <set>
#include <stdexcept>
#include <string_view>

namespace typeglass::test {
namespace {

// Reads a big-endian 32-bit number, the byte order of SFNT tables and PNG headers alike. at()
// throws when the table is too short, so a damaged builder fails the test instead of causing a
// read past the buffer.
std::uint32_t U32At(const Bytes &bytes, std::size_t at)
{
    // Each byte is widened before its shift: a plain byte promotes to a signed int, which cannot
    // hold a value from 0x80 up moved left by 24.
    return std::uint32_t(bytes.at(at)) << 24 | std::uint32_t(bytes.at(at + 1)) << 16 | std::uint32_t(bytes.at(at + 2)) << 8
           | bytes.at(at + 3);
}

// The glyphs HarfBuzz shapes `text` into, and their advances in font units.
struct Shaped {
    std::vector<hb_codepoint_t> glyphs;
    std::vector<hb_position_t> advances;
};

// Takes `text` as UTF-8 through HarfBuzz's blob, face, font and buffer. The font's scale stays at
// its default, the units per em, so the advances need no conversion.
Shaped ShapeWithHarfBuzz(const Bytes &font, std::string_view text)
{
    // The blob borrows the font's bytes without a copy and has no destroy callback, so it must be
    // released while `font` still lives.
    hb_blob_t *blob = hb_blob_create(reinterpret_cast<const char *>(font.data()), unsigned(font.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t *face = hb_face_create(blob, 0);
    hb_font_t *hbFont = hb_font_create(face);
    hb_buffer_t *buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text.data(), int(text.size()), 0, int(text.size()));
    // hb_shape needs a direction, which this call guesses from the text along with the script and
    // language.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(hbFont, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, &count);
    // The two arrays belong to the buffer, so their values are copied out before it is destroyed.
    // After shaping, codepoint holds a glyph index and no longer a character.
    Shaped shaped;
    for (unsigned i = 0; i < count; ++i) {
        shaped.glyphs.push_back(infos[i].codepoint);
        shaped.advances.push_back(positions[i].x_advance);
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(hbFont);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return shaped;
}

// The variation axes and named instances HarfBuzz finds.
std::pair<unsigned, unsigned> HarfBuzzAxesAndInstances(const Bytes &font)
{
    hb_blob_t *blob = hb_blob_create(reinterpret_cast<const char *>(font.data()), unsigned(font.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t *face = hb_face_create(blob, 0);
    const std::pair counts{hb_ot_var_get_axis_count(face), hb_ot_var_get_named_instance_count(face)};
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return counts;
}

// The tags of every record of the table directory, as HarfBuzz lists them.
std::vector<hb_tag_t> HarfBuzzTableTags(const Bytes &font)
{
    hb_blob_t *blob = hb_blob_create(reinterpret_cast<const char *>(font.data()), unsigned(font.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t *face = hb_face_create(blob, 0);
    // Without a count and an array the call only returns the total, which sizes the vector for the
    // second call.
    unsigned count = hb_face_get_table_tags(face, 0, nullptr, nullptr);
    std::vector<hb_tag_t> tags(count);
    hb_face_get_table_tags(face, 0, &count, tags.data());
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return tags;
}

// Gives each test its own FreeType library and opens fonts from memory in it. Faces are not closed
// one by one: FT_Done_FreeType releases them in TearDown, before m_files and the bytes under them
// are destroyed.
class HostileFonts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&m_library), 0); }
    void TearDown() override { FT_Done_FreeType(m_library); }

    // Face `index` of `bytes`, kept for as long as the test runs; FreeType's
    // error, and a null face, when it refuses them.
    FT_Face Open(Bytes bytes, FT_Long index = 0, FT_Error *error = nullptr)
    {
        // FreeType reads a memory face straight from the caller's buffer, so the bytes are stored
        // first and the face is opened on the stored copy.
        const Bytes &kept = m_files.emplace_back(std::move(bytes));
        FT_Face face = nullptr;
        const FT_Error status = FT_New_Memory_Face(m_library, kept.data(), FT_Long(kept.size()), index, &face);
        if (error)
            *error = status;
        return status ? nullptr : face;
    }

    FT_Library m_library = nullptr;
    // A list does not move its elements as it grows, so fonts opened earlier stay in place under
    // their faces.
    std::list<Bytes> m_files;
};

// The bytes of the naming table's Windows English full name.
Bytes FullNameOf(FT_Face face)
{
    // The first record that matches all three IDs wins, and its bytes are returned undecoded, as
    // UTF-16BE. Without a match the result is empty.
    for (FT_UInt i = 0; i < FT_Get_Sfnt_Name_Count(face); ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) == 0 && name.platform_id == TT_PLATFORM_MICROSOFT
            && name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES && name.name_id == TT_NAME_ID_FULL_NAME)
            return Bytes(name.string, name.string + name.string_len);
    }
    return {};
}

TEST_F(HostileFonts, MinimalTrueTypeMapsItsCharactersAndDrawsItsOutlines)
{
    // The missing glyph comes first in the font, so these two become glyphs 1 and 2 and the face
    // holds three.
    const TrueTypeRecipe recipe{u"Plain Boxes", 1000,
                            {{u"A", 600, {Box(50, 0, 550, 700)}},
                             {u"Bb", 500, {Box(100, 0, 400, 500), Box(150, 600, 350, 700)}}}};
    const Bytes font = MinimalTrueType(recipe);
    FT_Face face = Open(font);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->num_glyphs, 3);
    EXPECT_EQ(face->units_per_EM, 1000);
    EXPECT_EQ(FullNameOf(face), Utf16BE(u"Plain Boxes"));
    const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    ASSERT_NE(os2, nullptr);
    EXPECT_EQ(os2->version, 4);
    EXPECT_EQ(os2->usWinAscent + os2->usWinDescent, 1000);
    EXPECT_EQ(FT_Get_Char_Index(face, 'A'), 1u);
    EXPECT_EQ(FT_Get_Char_Index(face, 'B'), 2u);
    EXPECT_EQ(FT_Get_Char_Index(face, 'b'), 2u);
    EXPECT_EQ(FT_Get_Char_Index(face, 'C'), 0u);

    ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 20), 0);
    for (FT_UInt glyph = 0; glyph < 3; ++glyph) {
        ASSERT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT), 0) << glyph;
        ASSERT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL), 0) << glyph;
    }
    // Glyph 2 last: two boxes one above the other, 0.1 em apart.
    const FT_Bitmap &bitmap = face->glyph->bitmap;
    // At 20 pixels to an em of 1000 units, a pixel is 50 units. The advance of 500 is 10 pixels,
    // held in 26.6 fixed point; the lower box from x 100 to 400 gives 6 columns, and the height of
    // 700 gives 14 rows.
    EXPECT_EQ(face->glyph->advance.x, 10 << 6);
    EXPECT_EQ(bitmap.width, 6u);
    EXPECT_EQ(bitmap.rows, 14u);
    // Rows count down from y = 700, so row 3 covers y 500 to 550, in the gap from 500 to 600, and
    // row 10 covers y 150 to 200.
    EXPECT_EQ(bitmap.buffer[3 * bitmap.pitch + 3], 0);   // between the boxes
    EXPECT_EQ(bitmap.buffer[10 * bitmap.pitch + 3], 255); // inside the lower one

    const Shaped shaped = ShapeWithHarfBuzz(font, "AbC");
    EXPECT_EQ(shaped.glyphs, (std::vector<hb_codepoint_t>{1, 2, 0}));
    EXPECT_EQ(shaped.advances, (std::vector<hb_position_t>{600, 500, 500}));
}

TEST_F(HostileFonts, MissingGlyphIsABoxWithAHole)
{
    FT_Face face = Open(MinimalTrueType({u"Empty", 1000, {}}));
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 20), 0);
    ASSERT_EQ(FT_Load_Glyph(face, 0, FT_LOAD_RENDER), 0);
    const FT_Bitmap &bitmap = face->glyph->bitmap;
    // At 50 units to a pixel, 8 by 14 pixels are 400 by 700 units. In row 7, half-way down, column
    // 4 falls in the hole and column 0 is fully covered by the left side.
    ASSERT_EQ(bitmap.width, 8u);
    ASSERT_EQ(bitmap.rows, 14u);
    EXPECT_EQ(bitmap.buffer[7 * bitmap.pitch + 4], 0);
    EXPECT_EQ(bitmap.buffer[7 * bitmap.pitch + 0], 255);
}

TEST(MinimalTrueType, RefusesGlyphsItsFormatsCannotHold)
{
    // The first recipe gives A to two glyphs and the second maps U+FFFF. In the third every
    // coordinate fits 16 bits, but the step from -20000 to 20000 is 40000, above the 32767 a
    // signed 16-bit delta holds. In the fourth each box is only 1000 wide; the step between the
    // boxes is too long, because TrueType carries its deltas on from one contour to the next.
    const std::vector<TrueTypeRecipe> cases{
        {u"Twice", 1000, {{u"A", 600, {}}, {u"BA", 600, {}}}},
        {u"U+FFFF", 1000, {{u"\uFFFF", 600, {}}}},
        {u"Far apart", 1000, {{u"A", 600, {{{-20000, 0}, {20000, 0}, {0, 100}}}}}},
        {u"Far apart across contours", 1000, {{u"A", 600, {Box(-20000, 0, -19000, 10), Box(19000, 0, 20000, 10)}}}},
    };
    for (const TrueTypeRecipe &recipe : cases)
        EXPECT_THROW(MinimalTrueType(recipe), std::invalid_argument) << std::string(recipe.fullName.begin(), recipe.fullName.end());
}

// The size the PNG picture of glyph 1 in the 'sbix' strike declares.
std::pair<std::uint32_t, std::uint32_t> DeclaredPictureSize(FT_Face face)
{
    // With no buffer and a length of 0 FreeType only reports the table's size, hence the two
    // calls. A face without the table gives 0 by 0.
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, TTAG_sbix, 0, nullptr, &length))
        return {};
    Bytes sbix(length);
    FT_Load_Sfnt_Table(face, TTAG_sbix, 0, sbix.data(), &length);
    // The first strike's offset stands at byte 8, after the version, the flags and the strike
    // count. In the strike, 4 bytes of sizes precede the glyph offsets, so the entry of glyph 1 is
    // at strike + 8, and it counts from the strike's start.
    const std::size_t strike = U32At(sbix, 8);
    const std::size_t picture = strike + U32At(sbix, strike + 8) + 8; // past the glyph's origin and type
    constexpr std::size_t WidthInPng = 16; // signature, IHDR's length and type
    return {U32At(sbix, picture + WidthInPng), U32At(sbix, picture + WidthInPng + 4)};
}

TEST_F(HostileFonts, SbixBombDeclaresAHugePictureInAFewBytes)
{
    // At 4 bytes a pixel this picture would decode to 3.6 billion bytes, so the test reads its
    // size from the PNG header and never loads the glyph.
    const Bytes font = SbixBomb(30000, 30000);
    EXPECT_LT(font.size(), 2000u);
    FT_Face face = Open(font);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(FT_HAS_COLOR(face));
    ASSERT_EQ(face->num_fixed_sizes, 1);
    EXPECT_EQ(face->available_sizes[0].y_ppem, SbixPixelsPerEm << 6);
    EXPECT_EQ(FT_Get_Char_Index(face, 'A'), 1u);
    EXPECT_EQ(FT_Get_Char_Index(face, '~'), 1u);
    EXPECT_EQ(DeclaredPictureSize(face), (std::pair<std::uint32_t, std::uint32_t>{30000, 30000}));

    FT_Face small = Open(SbixBomb(64, 48));
    ASSERT_NE(small, nullptr);
    ASSERT_EQ(FT_Select_Size(small, 0), 0);
    EXPECT_NE(FT_Load_Glyph(small, 1, FT_LOAD_COLOR), 0) << "the picture holds one row of 48";
}

TEST_F(HostileFonts, SbixBombDeflatedDecodesToItsDeclaredSize)
{
    for (const auto &[width, height] : std::vector<std::pair<unsigned, unsigned>>{{16, 16}, {4000, 3000}}) {
        FT_Face face = Open(SbixBombDeflated(width, height));
        ASSERT_NE(face, nullptr);
        ASSERT_EQ(FT_Select_Size(face, 0), 0);
        ASSERT_EQ(FT_Load_Glyph(face, 1, FT_LOAD_COLOR), 0) << width;
        EXPECT_EQ(face->glyph->bitmap.pixel_mode, FT_PIXEL_MODE_BGRA);
        EXPECT_EQ(face->glyph->bitmap.width, width);
        EXPECT_EQ(face->glyph->bitmap.rows, height);
    }
    // That is 16 million pixels in under 70000 bytes, more than 228 pixels for each byte of the
    // font.
    EXPECT_LT(SbixBombDeflated(4000, 4000).size(), 70000u);
}

TEST_F(HostileFonts, HugeOutlinesReachTheEdgeOfTheCoordinateSpace)
{
    FT_Face face = Open(HugeOutlines(3));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->num_glyphs, 4);
    EXPECT_EQ(face->units_per_EM, 16);
    EXPECT_EQ(FT_Get_Char_Index(face, '#'), 3u);
    // Unscaled, the outline stays in font units, so no pixel size has to be set first. At 16 units
    // per em, 32767 units are almost 2048 ems.
    ASSERT_EQ(FT_Load_Glyph(face, 3, FT_LOAD_NO_SCALE), 0);
    EXPECT_EQ(face->glyph->outline.n_contours, 3);
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    EXPECT_EQ(box.xMin, -32767);
    EXPECT_EQ(box.yMin, -32767);
    EXPECT_EQ(box.xMax, 32767);
    EXPECT_EQ(box.yMax, 32767);
}

TEST_F(HostileFonts, ColourLayerBombGivesEveryGlyphAllItsLayersInACycle)
{
    FT_Face face = Open(ColourLayerBomb(65535));
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(FT_HAS_COLOR(face));
    FT_Palette_Data palettes;
    ASSERT_EQ(FT_Palette_Data_Get(face, &palettes), 0);
    EXPECT_EQ(palettes.num_palettes, 1);
    EXPECT_EQ(palettes.num_palette_entries, 4);

    // A zeroed iterator starts at the first layer; each call then moves it on by one and returns
    // false after the last.
    FT_LayerIterator iterator{};
    FT_UInt layerGlyph = 0, colour = 0;
    std::size_t layers = 0;
    std::set<FT_UInt> layerGlyphs;
    while (FT_Get_Color_Glyph_Layer(face, 1, &layerGlyph, &colour, &iterator)) {
        if (layers++ == 0) {
            EXPECT_EQ(layerGlyph, 1u) << "the first layer of glyph 1 is glyph 1";
        }
        layerGlyphs.insert(layerGlyph);
    }
    EXPECT_EQ(layers, 65535u);
    EXPECT_EQ(layerGlyphs.size(), 94u);
    // Every glyph used as a layer has layers itself, and glyph 1 is its own first layer, so
    // expanding layers recursively would never end.
    for (const FT_UInt glyph : layerGlyphs) {
        FT_LayerIterator again{};
        EXPECT_TRUE(FT_Get_Color_Glyph_Layer(face, glyph, &layerGlyph, &colour, &again)) << glyph << " has layers";
    }
}

class ManyAxesTest : public HostileFonts, public ::testing::WithParamInterface<int> {};

TEST_P(ManyAxesTest, FreeTypeAndHarfBuzzListEveryAxis)
{
    const int axisCount = GetParam();
    const Bytes font = ManyAxes(axisCount);
    FT_Face face = Open(font);
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(FT_HAS_MULTIPLE_MASTERS(face));
    FT_MM_Var *variation = nullptr;
    ASSERT_EQ(FT_Get_MM_Var(face, &variation), 0);
    EXPECT_EQ(variation->num_axis, FT_UInt(axisCount));
    EXPECT_EQ(variation->axis[0].tag, FT_MAKE_TAG('w', 'g', 'h', 't'));
    // A set drops duplicates, so a size equal to the axis count shows that no two axes share a
    // tag.
    std::set<FT_ULong> tags;
    for (FT_UInt axis = 0; axis < variation->num_axis; ++axis)
        tags.insert(variation->axis[axis].tag);
    EXPECT_EQ(tags.size(), std::size_t(axisCount));
    // FreeType allocated this description and the caller must release it. Only non-fatal checks
    // stand between the two calls, so a failed one cannot skip the release.
    FT_Done_MM_Var(m_library, variation);

    // FreeType reads 'gvar' when a glyph is drawn away from the default.
    std::vector<FT_Fixed> heaviest(std::size_t(axisCount), 900 << 16);
    ASSERT_EQ(FT_Set_Var_Design_Coordinates(face, FT_UInt(axisCount), heaviest.data()), 0);
    ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 20), 0);
    EXPECT_EQ(FT_Load_Glyph(face, 1, FT_LOAD_RENDER), 0);

    EXPECT_EQ(HarfBuzzAxesAndInstances(font), (std::pair<unsigned, unsigned>(unsigned(axisCount), 2)));
}

INSTANTIATE_TEST_SUITE_P(HostileFonts, ManyAxesTest, ::testing::Values(3, 16000));

class GraphiteDirectoryTest : public HostileFonts, public ::testing::WithParamInterface<int> {};

TEST_P(GraphiteDirectoryTest, EveryRecordNamesTheOneGraphiteTable)
{
    const int silfRecords = GetParam();
    const Bytes font = GraphiteDirectory(silfRecords);
    FT_Face face = Open(font);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->num_glyphs, 95);
    // FreeType keeps the first record of a tag; HarfBuzz lists them all.
    const std::vector<hb_tag_t> tags = HarfBuzzTableTags(font);
    // Ten records belong to other tables: with 3 'Silf' records the directory lists 13.
    EXPECT_EQ(tags.size(), std::size_t(silfRecords) + 10);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), HB_TAG('S', 'i', 'l', 'f')), silfRecords);
    FT_ULong length = 0;
    ASSERT_EQ(FT_Load_Sfnt_Table(face, FT_MAKE_TAG('S', 'i', 'l', 'f'), 0, nullptr, &length), 0);
    EXPECT_EQ(length, 12u);
}

INSTANTIATE_TEST_SUITE_P(HostileFonts, GraphiteDirectoryTest, ::testing::Values(3, MostSilfRecords));

TEST_F(HostileFonts, FacesSharingOneFontAreEachThatFont)
{
    FT_Error error = 0;
    // A negative index makes FreeType recognise the file and count its faces without loading a
    // particular one. Faces count from 0, so index 7 below is the last of the 8.
    FT_Face collection = Open(FacesSharingOneFont(GraphiteDirectory(3), 8), -1, &error);
    ASSERT_NE(collection, nullptr) << error;
    EXPECT_EQ(collection->num_faces, 8);
    FT_Face last = Open(FacesSharingOneFont(GraphiteDirectory(3), 8), 7, &error);
    ASSERT_NE(last, nullptr) << error;
    EXPECT_EQ(last->num_glyphs, 95);
}

TEST_F(HostileFonts, RandomBytesAreTheSameForASeedAndNoFont)
{
    const Bytes bytes = RandomBytes(4096, 1);
    EXPECT_EQ(bytes.size(), 4096u);
    EXPECT_EQ(bytes, RandomBytes(4096, 1));
    EXPECT_NE(bytes, RandomBytes(4096, 2));
    FT_Error error = 0;
    // This error means that no font driver recognised the bytes, not that one accepted them and
    // failed later.
    EXPECT_EQ(Open(bytes, 0, &error), nullptr);
    EXPECT_EQ(error, FT_Err_Unknown_File_Format);
}

} // namespace
} // namespace typeglass::test
