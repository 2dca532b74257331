/*
 * Asks HarfBuzz and FreeType directly for a face's feature tags and variation axes, and copies the
 * answers into plain vectors, so that no library object outlives the call.
 */
#include "layoutjudges.h"

#include FT_MULTIPLE_MASTERS_H

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>

namespace typeglass::test {

std::vector<std::uint32_t> HarfBuzzFeatureTags(const std::string &path, unsigned index)
{
    hb_blob_t *blob = hb_blob_create_from_file(path.c_str());
    hb_face_t *face = hb_face_create(blob, index);
    std::vector<std::uint32_t> tags;
    for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        // The first call, given no array, only returns how many tags the table has; the second
        // fills an array of that size and sets `count` to what it wrote.
        unsigned count = hb_ot_layout_table_get_feature_tags(face, table, 0, nullptr, nullptr);
        std::vector<hb_tag_t> these(count);
        hb_ot_layout_table_get_feature_tags(face, table, 0, &count, these.data());
        tags.insert(tags.end(), these.begin(), these.begin() + count);
    }
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    std::ranges::sort(tags);
    // `unique` drops only neighbouring duplicates, so the sort has to come first: a tag in both
    // GSUB and GPOS is then kept once.
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    return tags;
}

std::vector<FvarAxis> FreeTypeAxes(FT_Library library, FT_Face face)
{
    std::vector<FvarAxis> axes;
    FT_MM_Var *variations = nullptr;
    if (!FT_HAS_MULTIPLE_MASTERS(face) || FT_Get_MM_Var(face, &variations) != 0)
        return axes;
    for (FT_UInt i = 0; i < variations->num_axis; ++i) {
        const FT_Var_Axis &axis = variations->axis[i];
        // FreeType holds axis values as 16.16 fixed-point numbers in a long; they are passed on
        // unscaled, so a weight of 400 arrives as 400 x 65,536.
        axes.push_back({std::uint32_t(axis.tag), std::int32_t(axis.minimum), std::int32_t(axis.def), std::int32_t(axis.maximum),
                        std::uint16_t(axis.strid)});
    }
    FT_Done_MM_Var(library, variations);
    return axes;
}

} // namespace typeglass::test
