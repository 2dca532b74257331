// typeglass-thumbnailer: a picture of a font file for file managers, drawn
// through the drawing layer. File managers run it on every font file that
// arrives, unasked, so it bounds itself before it reads anything, and on
// any failure it writes nothing, says why in one line and exits non-zero.
#include "arguments.h"
#include "pngfile.h"
#include "processlimits.h"
#include "thumbnailpicture.h"
#include "thumbnailtext.h"

#include "cli/fieldescape.h"
#include "cli/output.h"
#include "drawing/drawbudget.h"
#include "drawing/loadedface.h"

#include <QCoreApplication>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace typeglass {
namespace {

constexpr const char *Program = "typeglass-thumbnailer";

// The one line a failure says: the program, what failed, why.
std::string FailureLine(const std::string &what, const std::string &why)
{
    return std::string(Program) + ": " + EscapedField(what) + ": " + EscapedField(why) + "\n";
}

int Fail(const std::string &what, const std::string &why)
{
    std::fputs(FailureLine(what, why).c_str(), stderr);
    return 1;
}

int Run(const ThumbnailRequest &request)
{
    // The face as the drawing layer gives it, at the desktop's usual
    // rendering: a thumbnail is drawn once, and is scaled by the file
    // manager anyway.
    const FaceLoad load = LoadedFace::FromFile(request.input, 0, RenderingChoice{});
    if (!load.face)
        return Fail(request.input, load.error.toStdString());
    const QString text = ThumbnailText(*load.face, *load.file);
    if (text.isEmpty())
        return Fail(request.input, "cannot be drawn: it maps no letter or other visible character");
    DrawBudget budget;
    const Rendering thumbnail = DrawThumbnail(*load.face, text, request.size, budget);
    if (thumbnail.image.isNull())
        return Fail(request.input, thumbnail.error.toStdString());
    if (const Status written = WritePngFile(thumbnail.image, request.output); !written.Ok())
        return Fail(request.output, "cannot be written: " + written.Error());
    return 0;
}

} // namespace
} // namespace typeglass

int main(int argc, char **argv)
{
    using namespace typeglass;
    const ParsedArguments parsed = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.exitStatus)
        return FinishOutput(Program) ? *parsed.exitStatus : 1;
    const std::string stopped = FailureLine(parsed.request.input, "stopped: drawing it took all the processor time allowed");
    if (const Status limited = LimitThisProcess(stopped); !limited.Ok()) {
        std::fprintf(stderr, "%s: %s\n", Program, limited.Error().c_str());
        return 1;
    }
    // No application object and no platform plugin: images and painting
    // need neither. No plugin path either, so that the PNG is written by Qt
    // Gui's own writer and no image plugin is loaded into a process that
    // reads untrusted files.
    QCoreApplication::setLibraryPaths({});
    try {
        return Run(parsed.request);
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "%s: %s: out of memory\n", Program, EscapedField(parsed.request.input).c_str());
        return 1;
    }
}
