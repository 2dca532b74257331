#include "ui/sheet/rowdrawings.h"

#include "drawing/drawbudget.h"
#include "drawing/loadedface.h"
#include "drawing/renderings.h"

#include "fontfiles/bytesource.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <list>
#include <mutex>
#include <set>

namespace typeglass {

namespace {

// The faces loaded for the rows, the one used last first.
class LoadedFaces {
public:
    std::shared_ptr<LoadedFace> Find(const std::string &path, int face)
    {
        const auto found = std::ranges::find_if(m_entries, [&](const Entry &entry) { return entry.path == path && entry.face == face; });
        if (found == m_entries.end())
            return nullptr;
        m_entries.splice(m_entries.begin(), m_entries, found);
        return found->loaded;
    }
    // The bytes of a face of `path` loaded already: a collection's faces share them.
    std::shared_ptr<const FontBytes> BytesOf(const std::string &path) const
    {
        const auto found = std::ranges::find_if(m_entries, [&](const Entry &entry) { return entry.path == path; });
        return found == m_entries.end() ? nullptr : found->bytes;
    }
    void Keep(const std::string &path, int face, std::shared_ptr<LoadedFace> loaded, std::shared_ptr<const FontBytes> bytes)
    {
        m_entries.push_front({path, face, std::move(loaded), std::move(bytes)});
        while (m_entries.size() > 1 && (m_entries.size() > RowDrawings::MaxLoadedFaces || Bytes() > RowDrawings::MaxLoadedBytes))
            m_entries.pop_back();
    }
    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        std::string path;
        int face = 0;
        std::shared_ptr<LoadedFace> loaded;
        std::shared_ptr<const FontBytes> bytes;
    };

    // The bytes of the files kept, each file once.
    std::uint64_t Bytes() const
    {
        std::set<const FontBytes *> counted;
        std::uint64_t bytes = 0;
        for (const Entry &entry : m_entries) {
            if (entry.bytes && counted.insert(entry.bytes.get()).second)
                bytes += entry.bytes->size();
        }
        return bytes;
    }

    std::list<Entry> m_entries;
};

// The bytes of the files being read at once, unless one alone is larger:
// a screen of large collections is read a few files at a time.
constexpr std::uint64_t MaxReadingBytes = std::uint64_t(24) << 20;

// Workers at once: enough that a face taking its whole budget leaves the
// others drawing, few enough to leave the pool room for the window's other work.
int MostWorkers()
{
    return std::clamp(QThread::idealThreadCount() - 2, 2, 8);
}

} // namespace

struct RowDrawings::Shared {
    std::mutex lock;
    RenderingChoice rendering;
    // A new look or folder: what was asked before is no longer delivered.
    std::uint64_t generation = 0;
    RowLook look;
    std::deque<RowWanted> queue;
    struct Drawing {
        int row = 0;
        std::shared_ptr<std::atomic<bool>> stop;
    };
    std::vector<Drawing> drawing;
    int workers = 0;
    LoadedFaces faces;
    // The files being read for a face, their bytes, and the wait for them.
    std::set<std::string> reading;
    std::uint64_t readingBytes = 0;
    std::condition_variable read;

    void StopAll()
    {
        queue.clear();
        for (const Drawing &running : drawing)
            running.stop->store(true);
        read.notify_all();
    }
    DrawnRow Draw(const RowWanted &wanted, const RowLook &look, const std::atomic<bool> &stop);
};

// The face of `wanted`, from the loaded faces or loaded now (outside the
// lock: loading reads the file), and its line drawn. A file being read for
// another face is waited for, so that a collection's faces in view are read
// once rather than once by each worker.
DrawnRow RowDrawings::Shared::Draw(const RowWanted &wanted, const RowLook &look, const std::atomic<bool> &stop)
{
    std::shared_ptr<LoadedFace> face;
    std::shared_ptr<const FontBytes> bytes;
    {
        std::unique_lock guard(lock);
        read.wait(guard, [&] { return !reading.contains(wanted.path) || stop.load(); });
        // Stopped: what it would draw is not delivered.
        if (stop.load())
            return {};
        face = faces.Find(wanted.path, wanted.face);
        if (!face)
            bytes = faces.BytesOf(wanted.path);
    }
    if (!face) {
        std::uint64_t size = 0;
        if (!bytes) {
            std::error_code error;
            size = std::min<std::uint64_t>(std::filesystem::file_size(wanted.path, error), LargestFontFileSize);
            if (error)
                size = 0;
            std::unique_lock guard(lock);
            read.wait(guard, [&] { return readingBytes == 0 || readingBytes + size <= MaxReadingBytes || stop.load(); });
            if (stop.load())
                return {};
            reading.insert(wanted.path);
            readingBytes += size;
        }
        FaceLoad load = bytes ? LoadedFace::FromBytes(bytes, wanted.face, rendering)
                              : LoadedFace::FromFile(wanted.path, wanted.face, rendering);
        {
            const std::lock_guard guard(lock);
            if (!bytes) {
                reading.erase(wanted.path);
                readingBytes -= size;
            }
            if (load.face)
                faces.Keep(wanted.path, wanted.face, load.face, load.file);
        }
        read.notify_all();
        if (!load.face)
            return {QImage(), load.error, {}, {}};
        face = load.face;
    }
    DrawBudget budget([&stop] { return stop.load(); });
    SampleRendering line = RenderLine(*face, look.text, look.pixelSize, {}, {}, {look.width, false, {}, true}, budget);
    return {std::move(line.image), std::move(line.error), std::move(line.blankReason), face->Withheld() + line.notes};
}

RowDrawings::RowDrawings(RenderingChoice rendering, QObject *parent) : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->rendering = rendering;
}

RowDrawings::~RowDrawings()
{
    const std::lock_guard guard(m_shared->lock);
    ++m_shared->generation;
    m_shared->StopAll();
}

void RowDrawings::SetLook(const RowLook &look)
{
    if (look == m_look)
        return;
    m_look = look;
    m_drawn.clear();
    const std::lock_guard guard(m_shared->lock);
    ++m_shared->generation;
    m_shared->look = look;
    m_shared->StopAll();
}

void RowDrawings::Forget()
{
    m_drawn.clear();
    const std::lock_guard guard(m_shared->lock);
    ++m_shared->generation;
    m_shared->StopAll();
    m_shared->faces.Clear();
}

void RowDrawings::Want(const std::vector<RowWanted> &rows)
{
    {
        const std::lock_guard guard(m_shared->lock);
        m_shared->queue.clear();
        std::set<int> wanted;
        for (const RowWanted &row : rows) {
            wanted.insert(row.row);
            const bool running = std::ranges::any_of(m_shared->drawing, [&row](const Shared::Drawing &drawing) { return drawing.row == row.row; });
            if (!running && !m_drawn.contains(row.row))
                m_shared->queue.push_back(row);
        }
        for (const Shared::Drawing &drawing : m_shared->drawing) {
            if (!wanted.contains(drawing.row))
                drawing.stop->store(true);
        }
        m_shared->read.notify_all();
    }
    StartWorkers();
}

void RowDrawings::StartWorkers()
{
    const std::lock_guard guard(m_shared->lock);
    const auto shared = m_shared;
    const QPointer<RowDrawings> self(this);
    while (shared->workers < MostWorkers() && std::size_t(shared->workers) < shared->queue.size()) {
        ++shared->workers;
        QThreadPool::globalInstance()->start([shared, self] {
            for (;;) {
                RowWanted wanted;
                RowLook look;
                std::uint64_t generation = 0;
                const auto stop = std::make_shared<std::atomic<bool>>(false);
                {
                    const std::lock_guard taken(shared->lock);
                    if (shared->queue.empty()) {
                        --shared->workers;
                        return;
                    }
                    wanted = std::move(shared->queue.front());
                    shared->queue.pop_front();
                    look = shared->look;
                    generation = shared->generation;
                    shared->drawing.push_back({wanted.row, stop});
                }
                DrawnRow drawn = shared->Draw(wanted, look, *stop);
                {
                    const std::lock_guard taken(shared->lock);
                    std::erase_if(shared->drawing, [&stop](const Shared::Drawing &drawing) { return drawing.stop == stop; });
                }
                if (stop->load())
                    continue;
                auto result = std::make_shared<DrawnRow>(std::move(drawn));
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [self, generation, row = wanted.row, result] {
                        if (self)
                            self->Delivered(generation, row, std::move(*result));
                    },
                    Qt::QueuedConnection);
            }
        });
    }
}

void RowDrawings::Delivered(std::uint64_t generation, int row, DrawnRow drawn)
{
    // Only this thread changes the generation.
    if (generation != m_shared->generation)
        return;
    const qsizetype cost = drawn.image.sizeInBytes() / 1024 + 1;
    m_drawn.insert(row, new DrawnRow(std::move(drawn)), cost);
    emit RowDrawn(row);
}

} // namespace typeglass
