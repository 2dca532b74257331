// Loaded into the real typeglass by LD_PRELOAD, for one test only: FreeType
// never comes back from loading a glyph of the marked face, and the window
// is watched for what it says of it.
//
// The marked face is DejaVu Math TeX Gyre opened from memory, as the drawing
// layer opens every face; Qt opens the installed fonts it draws the window
// with from their files, so the window's own text is never held up.
//
// Each new reason the sample frame gives for showing no sample is written on
// standard error; once one holds TYPEGLASS_PROBE_AWAITS, every window is
// closed, as a user would close them.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char *MarkedFamily = "DejaVu Math TeX Gyre";

bool Marked(FT_Face face)
{
    const bool fromMemory = face->stream && !face->stream->read;
    return fromMemory && face->family_name && std::strcmp(face->family_name, MarkedFamily) == 0;
}

void WatchTheSampleFrame()
{
    const char *awaited = std::getenv("TYPEGLASS_PROBE_AWAITS");
    if (!awaited)
        return;
    auto *watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, qApp, [watch, awaited = QString::fromUtf8(awaited), said = QString()]() mutable {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            const auto *frame = window->findChild<QWidget *>("sample");
            if (!frame || frame->accessibleDescription() == said)
                continue;
            said = frame->accessibleDescription();
            std::fprintf(stderr, "probe: the frame says: %s\n", said.toUtf8().constData());
            std::fflush(stderr);
            if (said.contains(awaited)) {
                watch->stop();
                QApplication::closeAllWindows();
            }
            return;
        }
    });
    watch->start(20);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchTheSampleFrame)

extern "C" __attribute__((visibility("default"))) FT_Error FT_Load_Glyph(FT_Face face, FT_UInt glyph, FT_Int32 flags)
{
    if (Marked(face)) {
        for (;;)
            pause();
    }
    using Load = FT_Error (*)(FT_Face, FT_UInt, FT_Int32);
    static const auto load = reinterpret_cast<Load>(dlsym(RTLD_NEXT, "FT_Load_Glyph"));
    return load(face, glyph, flags);
}
