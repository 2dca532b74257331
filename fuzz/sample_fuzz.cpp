// Any bytes, drawn as a font file by the sample engine, must give a picture
// of the size asked for or a reason why not, without a read outside them:
// the main sample (read through a stream), and a face loaded once with its
// lists of features, axes and instances, a line drawn with every feature on
// and every axis at its maximum, and a character cell. The information
// window's text is built from the same bytes.
#include "expect.h"
#include "fontfiles/fontinfo.h"
#include "ui/fontinfotext.h"
#include "ui/samplerenderer.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using namespace typeglass;
using fuzz::Expect;

// The engine falls back to the application's font for a file it cannot
// draw, so a GUI application must exist, on the platform that needs no display.
void StartApplication()
{
    static int argc = 1;
    static char name[] = "sample_fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QGuiApplication application(argc, argv);
}

// A drawing is a picture of `size`, or no picture and a reason.
void CheckRendering(const SampleRendering &rendering, QSize size)
{
    if (rendering.image.isNull()) {
        Expect(!rendering.error.isEmpty(), "no picture and no reason");
        return;
    }
    Expect(rendering.error.isEmpty(), "a picture and a reason");
    Expect(rendering.image.width() == size.width(), "the picture is not as wide as asked");
    if (size.height() > 0)
        Expect(rendering.image.height() == size.height(), "the picture is not as high as asked");
}

void CheckFace(SampleFace &face)
{
    Expect(face.FaceCount() >= 1, "a loaded face in a file of no faces");
    QList<FeatureSetting> features;
    for (const LayoutFeature &feature : face.Features()) {
        Expect(feature.tag.size() == 4, "a feature tag is not four characters");
        features.append({feature.tag, 1});
    }
    QList<AxisSetting> axes;
    for (const VariationAxis &axis : face.Axes())
        axes.append({axis.tag, axis.maximum});
    for (const NamedInstance &instance : face.NamedInstances())
        Expect(instance.coordinates.size() <= face.Axes().size(), "an instance has more values than axes");
    const GlyphOfCharacter glyph = face.GlyphOf(U'A');
    Expect(glyph.glyphId != 0 || glyph.advance == 0, "a missing glyph with an advance");
    face.Colours();
    const QString text = QString::fromUtf8("Aa fi \u0628\u0628 \u4E2D");
    CheckRendering(RenderLine(face, text, 18, features, axes, 120), QSize(120, 0));
    CheckRendering(RenderLine(face, text, 18, {}, {}, 120), QSize(120, 0));
    CheckRendering(RenderGlyphCell(face, U'A', 24), QSize(24, 24));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    StartApplication();
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const QRect sampleRect(2, 2, 160, 40);
    const QImage sample = RenderSample(file, QString::fromUtf8("AaBb \u0628\u0628"), sampleRect);
    Expect(sample.size() == sampleRect.size(), "the sample is not the size of its rectangle");

    SampleFace::Loaded loaded = SampleFace::FromBytes(file, 0);
    Expect(bool(loaded.face) == loaded.error.isEmpty(), "a face and a reason, or neither");
    if (loaded.face) {
        CheckFace(*loaded.face);
        if (loaded.face->FaceCount() > 1) {
            SampleFace::Loaded second = SampleFace::FromBytes(file, 1);
            if (second.face)
                CheckFace(*second.face);
        }
    }

    const auto copy = std::make_unique<std::uint8_t[]>(size);
    if (size > 0)
        std::memcpy(copy.get(), data, size);
    FontInfoText(ReadFontInfo(std::span<const std::uint8_t>(copy.get(), size)), QStringLiteral("fuzz.ttf"),
                 QStringLiteral("AaBb"));
    return 0;
}
