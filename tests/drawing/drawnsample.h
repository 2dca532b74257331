// A font file's drawings as the window makes them, for tests to compare what
// a window shows with: its bytes read whole, a face loaded from it, the main
// sample drawn in it, with the rendering the tests' windows are given.
#pragma once

#include "drawing/drawbudget.h"
#include "drawing/loadedface.h"
#include "drawing/renderings.h"
#include "fontfiles/bytesource.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <memory>
#include <string>

namespace typeglass::test {

// The whole file at `path`; empty when it cannot be read.
inline QByteArray FileBytes(const std::string &path)
{
    const WholeFile file = ReadWholeFile(path, LargestFontFileSize);
    return QByteArray(reinterpret_cast<const char *>(file.bytes.data()), qsizetype(file.bytes.size()));
}

inline std::shared_ptr<const FontBytes> FontBytesOf(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    return std::make_shared<const FontBytes>(data, data + bytes.size());
}

// A budget no test machine spends: these drawings are judged by what they
// show, and a loaded machine running the sanitizers can take longer than the
// window's second.
inline DrawBudget AmpleBudget()
{
    return DrawBudget({}, std::chrono::minutes(2));
}

// Face `faceIndex` of the file at `path`, which must load, or the test stops.
inline std::shared_ptr<LoadedFace> LoadFace(const std::string &path, int faceIndex = 0)
{
    FaceLoad loaded = LoadedFace::FromFile(path, faceIndex, RenderingChoice{});
    if (!loaded.face)
        qFatal("%s did not load: %s", path.c_str(), qPrintable(loaded.error));
    return std::move(loaded.face);
}

// `text` in face `faceIndex` of the file at `path` as the main window draws
// it in `sampleRect`; no image and the reason when the face cannot be loaded.
inline SampleRendering DrawnSample(const std::string &path, const QString &text, const QRect &sampleRect,
                                   int faceIndex = 0)
{
    const FaceLoad loaded = LoadedFace::FromFile(path, faceIndex, RenderingChoice{});
    if (!loaded.face) {
        SampleRendering failed;
        failed.error = loaded.error;
        return failed;
    }
    DrawBudget budget = AmpleBudget();
    return RenderSample(*loaded.face, text, sampleRect, budget);
}

// The same drawing of a font file held in memory.
inline SampleRendering DrawnSample(const QByteArray &bytes, const QString &text, const QRect &sampleRect,
                                   int faceIndex = 0)
{
    const FaceLoad loaded = LoadedFace::FromBytes(FontBytesOf(bytes), faceIndex, RenderingChoice{});
    if (!loaded.face) {
        SampleRendering failed;
        failed.error = loaded.error;
        return failed;
    }
    DrawBudget budget = AmpleBudget();
    return RenderSample(*loaded.face, text, sampleRect, budget);
}

} // namespace typeglass::test
