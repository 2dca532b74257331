// One face of a font file, loaded once for every drawing and question of a
// selection: the main sample, the blank check, the information window's tabs
// and a kept sample. Loading reads the file whole, once, bounded by
// LargestFontFileSize, and the face is made from those bytes in memory: no
// library maps the file, so a file that changes or shrinks later does not
// reach the face. Nothing is registered with the system or written to disk.
// A face may be used from any thread; uses are taken one at a time.
#pragma once

#include "platform/renderingsettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace typeglass {

using FontBytes = std::vector<std::uint8_t>;
struct FaceLoad;
struct FaceEngine;

class LoadedFace {
public:
    // Face `faceIndex` of the file at `path`, or why it cannot be loaded
    // ("cannot be read: ...", "not a font file: ..."). Never blocks on a
    // FIFO or device. A file that cannot be read at all gives no bytes.
    static FaceLoad FromFile(const std::string &path, int faceIndex, RenderingChoice rendering);
    // Another face of bytes already read (a collection's other face), or
    // bytes from elsewhere (tests, fuzzing).
    static FaceLoad FromBytes(std::shared_ptr<const FontBytes> file, int faceIndex, RenderingChoice rendering);

    ~LoadedFace();
    LoadedFace(const LoadedFace &) = delete;
    LoadedFace &operator=(const LoadedFace &) = delete;

    int FaceIndex() const { return m_faceIndex; }
    int FaceCount() const { return m_faceCount; }
    // What of the face a limit leaves undrawn, a sentence each; empty for
    // every real font.
    const QStringList &LeftOut() const { return m_leftOut; }

    // The engine's objects for one use at a time: held, no other thread
    // uses the face.
    class LockedEngine {
    public:
        FaceEngine &operator*() const { return *m_engine; }
        FaceEngine *operator->() const { return m_engine; }

    private:
        friend class LoadedFace;
        LockedEngine(std::mutex &lock, FaceEngine &engine) : m_guard(lock), m_engine(&engine) {}
        std::unique_lock<std::mutex> m_guard;
        FaceEngine *m_engine;
    };
    LockedEngine Lock() const { return LockedEngine(m_lock, *m_engine); }

private:
    LoadedFace() = default;

    int m_faceIndex = 0;
    int m_faceCount = 1;
    QStringList m_leftOut;
    mutable std::mutex m_lock;
    std::unique_ptr<FaceEngine> m_engine;
};

struct FaceLoad {
    std::shared_ptr<LoadedFace> face; // null when it could not be loaded
    QString error;                    // why not; empty when loaded
    // The file's bytes as read, for the other readers of the selection (its
    // names, its information): null only when the file could not be read.
    std::shared_ptr<const FontBytes> file;
};

} // namespace typeglass
