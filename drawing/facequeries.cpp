/*
 * Answers questions about a loaded face by asking HarfBuzz and copying the answers into Qt values.
 * Each query that takes a LoadedFace holds its lock until it returns, since the engine's objects
 * are reached through that lock. The list queries cap what they copy but report the face's own
 * count as the total. Axes and named instances come back empty unless the engine is marked as
 * variable. UndrawnColour needs no face: it works from the ColourFormats that ColoursOf fills in.
 */
#include "facequeries.h"

#include "drawlimits.h"
#include "faceengine.h"

#include "fontfiles/bytereader.h"

#include <QCoreApplication>

#include <hb-ot.h>

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace typeglass {

namespace {

// The context of this file's words in the translations, named as the context:
// lupdate takes the one in some places and the other in others.
struct FaceQueries {
    Q_DECLARE_TR_FUNCTIONS(FaceQueries)
};

struct BlobDeleter {
    void operator()(hb_blob_t *blob) const { hb_blob_destroy(blob); }
};

// A name of the face's naming table, in English where it has one.
QString NameOf(hb_face_t *face, hb_ot_name_id_t id)
{
    if (id == HB_OT_NAME_ID_INVALID)
        return {};
    // Without a buffer HarfBuzz only reports the length, in UTF-16 units and without the
    // terminating zero. The buffer gets one unit more: "Weight" is 6 long, so 7 are offered and 6
    // come back in `size`.
    const unsigned length = hb_ot_name_get_utf16(face, id, HB_LANGUAGE_INVALID, nullptr, nullptr);
    if (length == 0)
        return {};
    std::vector<std::uint16_t> text(std::size_t(length) + 1);
    unsigned size = unsigned(text.size());
    hb_ot_name_get_utf16(face, id, HB_LANGUAGE_INVALID, &size, text.data());
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text.data()), qsizetype(std::min(size, length)));
}

// The feature tags of a layout table, in the order of its feature list.
std::vector<hb_tag_t> FeatureTags(hb_face_t *face, hb_tag_t table)
{
    // The total is asked first, then all the tags at once. A tag's place in the result is its
    // feature index, which FeaturesOf passes back to HarfBuzz, so this list must keep its order
    // and its repeats.
    const unsigned total = hb_ot_layout_table_get_feature_tags(face, table, 0, nullptr, nullptr);
    std::vector<hb_tag_t> tags(total);
    unsigned count = total;
    hb_ot_layout_table_get_feature_tags(face, table, 0, &count, tags.data());
    tags.resize(std::min(count, total));
    return tags;
}

bool HasTable(hb_face_t *face, hb_tag_t tag)
{
    const std::unique_ptr<hb_blob_t, BlobDeleter> blob(hb_face_reference_table(face, tag));
    return hb_blob_get_length(blob.get()) > 0;
}

} // namespace

QString TagString(std::uint32_t tag)
{
    // The highest byte is the first character: 0x77676874 gives "wght". The length is passed
    // because the array has no terminating zero.
    const char text[4] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
    return QString::fromLatin1(text, 4);
}

Listed<LayoutFeature> FeaturesOf(const LoadedFace &loaded)
{
    const LoadedFace::LockedEngine use = loaded.Lock();
    hb_face_t *face = use->layoutFace.get();
    // A feature list holds at most 65,535 records, so every tag is read and
    // counted; only the first are named, which costs a lookup each.
    std::map<QString, LayoutFeature> byTag;
    // A feature list can repeat a tag, for instance for several scripts. The map folds the repeats
    // and both tables into one sorted entry a tag: "kern" twice in GPOS and once in GSUB is one
    // feature with both flags set.
    for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        const std::vector<hb_tag_t> tags = FeatureTags(face, table);
        for (unsigned index = 0; index < tags.size(); ++index) {
            LayoutFeature &feature = byTag[TagString(tags[index])];
            feature.tag = TagString(tags[index]);
            (table == HB_OT_TAG_GSUB ? feature.substitutes : feature.positions) = true;
        }
    }
    Listed<LayoutFeature> features;
    // Counted before the cut: 250 distinct tags give a total of 250 with 200 items, and Unlisted()
    // returns 50.
    features.total = qsizetype(byTag.size());
    for (auto &entry : byTag) {
        if (features.items.size() == limits::MaxListedFeatures)
            break;
        features.items.append(std::move(entry.second));
    }
    // Names hang on a feature's index and not on its tag, so both lists are walked again. GSUB
    // comes first, so a name found there is kept over one from GPOS.
    for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        const std::vector<hb_tag_t> tags = FeatureTags(face, table);
        for (unsigned index = 0; index < tags.size(); ++index) {
            const QString tag = TagString(tags[index]);
            const auto listed = std::ranges::find(features.items, tag, &LayoutFeature::tag);
            hb_ot_name_id_t label = HB_OT_NAME_ID_INVALID;
            // Tags cut from the list are passed over. A record without a name leaves fontsName
            // empty, so a later record of the same tag can still supply one.
            if (listed != features.items.end() && listed->fontsName.isEmpty()
                && hb_ot_layout_feature_get_name_ids(face, table, index, &label, nullptr, nullptr, nullptr, nullptr))
                listed->fontsName = NameOf(face, label);
        }
    }
    return features;
}

Listed<VariationAxis> AxesOf(const LoadedFace &loaded)
{
    const LoadedFace::LockedEngine use = loaded.Lock();
    Listed<VariationAxis> axes;
    if (!use->variable)
        return axes;
    hb_face_t *face = use->layoutFace.get();
    const unsigned total = hb_ot_var_get_axis_count(face);
    std::vector<hb_ot_var_axis_info_t> infos(std::min<unsigned>(total, limits::MaxListedAxes));
    unsigned count = unsigned(infos.size());
    hb_ot_var_get_axis_infos(face, 0, &count, infos.data());
    for (const hb_ot_var_axis_info_t &info : std::span(infos).first(std::min<std::size_t>(count, infos.size()))) {
        VariationAxis axis;
        axis.tag = TagString(info.tag);
        axis.name = NameOf(face, info.name_id);
        if (axis.name.isEmpty())
            axis.name = axis.tag;
        axis.minimum = info.min_value;
        axis.defaultValue = info.default_value;
        axis.maximum = info.max_value;
        axis.hidden = (info.flags & HB_OT_VAR_AXIS_FLAG_HIDDEN) != 0;
        axes.items.append(axis);
    }
    axes.total = total;
    return axes;
}

Listed<NamedInstance> NamedInstancesOf(const LoadedFace &loaded)
{
    const LoadedFace::LockedEngine use = loaded.Lock();
    Listed<NamedInstance> instances;
    if (!use->variable)
        return instances;
    hb_face_t *face = use->layoutFace.get();
    const unsigned axisCount = std::min<unsigned>(hb_ot_var_get_axis_count(face), limits::MaxAxes);
    const unsigned total = hb_ot_var_get_named_instance_count(face);
    for (unsigned i = 0; i < std::min<unsigned>(total, limits::MaxListedInstances); ++i) {
        NamedInstance instance;
        instance.name = NameOf(face, hb_ot_var_named_instance_get_subfamily_name_id(face, i));
        std::vector<float> coordinates(axisCount);
        // Holds the room in the buffer on the way in and the number written on the way out, so
        // coordinates HarfBuzz did not fill are not passed on as zeros.
        unsigned length = axisCount;
        hb_ot_var_named_instance_get_design_coords(face, i, &length, coordinates.data());
        for (const float value : std::span(coordinates).first(std::min(length, axisCount)))
            instance.coordinates.append(value);
        instances.items.append(instance);
    }
    instances.total = total;
    return instances;
}

GlyphOfCharacter GlyphOf(const LoadedFace &loaded, char32_t character)
{
    const LoadedFace::LockedEngine use = loaded.Lock();
    hb_font_t *font = use->layoutFont.get();
    GlyphOfCharacter glyph;
    // Set before the lookup, so a character the face lacks still returns the em size, with glyph 0
    // and advance 0.
    glyph.unitsPerEm = int(hb_face_get_upem(use->layoutFace.get()));
    hb_codepoint_t id = 0;
    if (!hb_font_get_nominal_glyph(font, character, &id))
        return glyph;
    glyph.glyphId = id;
    glyph.advance = hb_font_get_glyph_h_advance(font, id);
    return glyph;
}

ColourFormats ColoursOf(const LoadedFace &loaded)
{
    const LoadedFace::LockedEngine use = loaded.Lock();
    hb_face_t *face = use->layoutFace.get();
    ColourFormats formats;
    const std::unique_ptr<hb_blob_t, BlobDeleter> colr(hb_face_reference_table(face, HB_TAG('C', 'O', 'L', 'R')));
    unsigned length = 0;
    // `bytes` belongs to the blob, so `colr` must live until the version is read. When no number
    // can be read, colrVersion stays -1, because 0 is a real version.
    const char *bytes = hb_blob_get_data(colr.get(), &length);
    if (const auto version = ByteReader(std::span(reinterpret_cast<const std::uint8_t *>(bytes), length)).u16(0))
        formats.colrVersion = *version;
    formats.cpal = HasTable(face, HB_TAG('C', 'P', 'A', 'L'));
    // Bitmap data cannot be found without the table that locates it, so the pair counts only when
    // both are there.
    formats.cbdt = HasTable(face, HB_TAG('C', 'B', 'D', 'T')) && HasTable(face, HB_TAG('C', 'B', 'L', 'C'));
    formats.sbix = HasTable(face, HB_TAG('s', 'b', 'i', 'x'));
    formats.svg = HasTable(face, HB_TAG('S', 'V', 'G', ' '));
    formats.ebdt = HasTable(face, HB_TAG('E', 'B', 'D', 'T')) && HasTable(face, HB_TAG('E', 'B', 'L', 'C'));
    return formats;
}

QStringList UndrawnColour(const ColourFormats &formats)
{
    // Each format adds its own sentence: COLR version 1 with SVG gives two, COLR version 0 alone
    // gives none.
    QStringList undrawn;
    // FreeType blends the layers of version 0 alone; it draws no paint graph.
    if (formats.colrVersion >= 1)
        undrawn.append(FaceQueries::tr("Its COLR version %1 colour glyphs are not drawn in colour.").arg(formats.colrVersion));
    // FreeType reads SVG documents but draws none without a renderer of its own.
    if (formats.svg)
        undrawn.append(FaceQueries::tr("Its SVG glyphs are drawn as their plain outlines."));
    return undrawn;
}

} // namespace typeglass
