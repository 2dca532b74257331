// Any bytes, loaded as a font file by the drawing layer, must give a face or
// a reason why not, and every drawing of a face a picture of the size asked
// for or a reason why not, without a read outside the bytes: the main
// sample, the face's lists of features, axes and instances, a line drawn
// with every feature on and every axis at its maximum, and a character cell.
// The information window's text is built from the same bytes, and the line
// each of its first two faces would be drawn with chosen.
#include "drawing/drawlimits.h"
#include "drawing/facequeries.h"
#include "drawing/loadedface.h"
#include "drawing/renderings.h"
#include "expect.h"
#include "fontfiles/fontinfo.h"
#include "texts/fontinfotext.h"
#include "texts/sampleline.h"

#include <memory>

namespace {

using namespace typeglass;
using fuzz::Expect;

// A drawing is a picture of `size`, or no picture and a reason.
// `widerAllowed`: a line not wrapped may be as wide as it is long, within the limit.
void CheckRendering(const Rendering &rendering, QSize size, bool widerAllowed = false)
{
    if (rendering.image.isNull()) {
        Expect(!rendering.error.isEmpty(), "no picture and no reason");
        return;
    }
    Expect(rendering.error.isEmpty(), "a picture and a reason");
    if (widerAllowed)
        Expect(rendering.image.width() >= size.width()
                   && qint64(rendering.image.width()) * rendering.image.height() <= typeglass::limits::MaxLinePixels,
               "the line is narrower than asked, or larger than the limit");
    else
        Expect(rendering.image.width() == size.width(), "the picture is not as wide as asked");
    if (size.height() > 0)
        Expect(rendering.image.height() == size.height(), "the picture is not as high as asked");
}

template <typename Item>
void CheckListed(const Listed<Item> &listed)
{
    Expect(listed.total >= listed.items.size(), "a list of more items than the face has");
}

void CheckFace(const LoadedFace &face)
{
    Expect(face.FaceCount() >= 1, "a loaded face in a file of no faces");
    const Listed<LayoutFeature> features = FeaturesOf(face);
    CheckListed(features);
    QList<FeatureSetting> settings;
    for (const LayoutFeature &feature : features.items) {
        Expect(feature.tag.size() == 4, "a feature tag is not four characters");
        settings.append({feature.tag, 1});
    }
    const Listed<VariationAxis> axes = AxesOf(face);
    CheckListed(axes);
    QList<AxisSetting> values;
    for (const VariationAxis &axis : axes.items)
        values.append({axis.tag, axis.maximum});
    const Listed<NamedInstance> instances = NamedInstancesOf(face);
    CheckListed(instances);
    for (const NamedInstance &instance : instances.items)
        Expect(instance.coordinates.size() <= axes.total, "an instance has more values than axes");
    const GlyphOfCharacter glyph = GlyphOf(face, U'A');
    Expect(glyph.glyphId != 0 || glyph.advance == 0, "a missing glyph with an advance");
    UndrawnColour(ColoursOf(face));

    const QString text = QString::fromUtf8("Aa fi \u0628\u0628 \u4E2D");
    DrawBudget featured;
    CheckRendering(RenderLine(face, text, 18, settings, values, {120, true}, featured), QSize(120, 0));
    DrawBudget plain;
    CheckRendering(RenderLine(face, text, 18, {}, {}, {120}, plain), QSize(120, 0), true);
    DrawBudget cell;
    CheckRendering(RenderGlyphCell(face, U'A', 24, {}, cell), QSize(24, 24));

    const QRect sampleRect(2, 2, 160, 40);
    DrawBudget sampleBudget;
    const SampleRendering sample = RenderSample(face, QString::fromUtf8("AaBb \u0628\u0628"), sampleRect, sampleBudget);
    CheckRendering(sample, sampleRect.size());
    Expect(sample.blankReason.isEmpty() || !sample.image.isNull(), "a blank reason for no picture");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto file = std::make_shared<const FontBytes>(data, data + size);
    const FaceLoad loaded = LoadedFace::FromBytes(file, 0, RenderingChoice{});
    Expect(bool(loaded.face) == loaded.error.isEmpty(), "a face and a reason, or neither");
    if (loaded.face) {
        CheckFace(*loaded.face);
        if (loaded.face->FaceCount() > 1) {
            const FaceLoad second = LoadedFace::FromBytes(file, 1, RenderingChoice{});
            Expect(bool(second.face) == second.error.isEmpty(), "a face and a reason, or neither");
            if (second.face)
                CheckFace(*second.face);
        }
    }

    FontInfoText(ReadFontInfo(std::span<const std::uint8_t>(file->data(), file->size())), QStringLiteral("fuzz.ttf"),
                 QStringLiteral("AaBb"));
    for (const std::uint32_t face : {0u, 1u}) {
        const SampleLine line = ChooseSampleLine(*file, face, QStringLiteral("AaBb"));
        const bool sampleText = line.source == SampleLine::Source::SampleText || line.source == SampleLine::Source::Unmapped;
        Expect(line.note.isEmpty() == sampleText, "a note for the sample text, or none for a line of the face's own");
        Expect(!line.text.isEmpty(), "no line to draw");
    }
    return 0;
}
