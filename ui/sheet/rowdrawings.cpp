#include "ui/sheet/rowdrawings.h"

#include "drawing/drawbudget.h"
#include "drawing/facereasons.h"
#include "drawing/loadedface.h"
#include "drawing/renderings.h"

#include "fontfiles/bytesource.h"
#include "texts/sampleline.h"

#include <QThread>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace typeglass {

namespace {

// The faces loaded for the rows, the one used last first.
class LoadedFaces {
public:
    // The face loaded and its file's bytes; none when not loaded.
    std::optional<FaceLoad> Find(const std::string &path, int face)
    {
        const auto found = std::ranges::find_if(m_entries, [&](const Entry &entry) { return entry.path == path && entry.face == face; });
        if (found == m_entries.end())
            return std::nullopt;
        m_entries.splice(m_entries.begin(), m_entries, found);
        return FaceLoad{found->loaded, {}, found->bytes};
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
    void Forget(const std::string &path, int face)
    {
        std::erase_if(m_entries, [&](const Entry &entry) { return entry.path == path && entry.face == face; });
    }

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

// The faces loaded for the rows, shared by the workers. A file being read
// for another face is waited for, so that a collection's faces in view are
// read once rather than once by each worker, and a face whose file would
// take the files being read past MaxReadingBytes waits its turn.
class RowDrawings::Faces {
public:
    explicit Faces(RenderingChoice rendering) : m_rendering(rendering) {}

    // The face of `wanted`, from the loaded faces or loaded now (outside
    // the lock: loading reads the file); nothing when cancelled first.
    std::optional<FaceLoad> Find(const RowWanted &wanted, const WorkTicket &ticket);
    // The workers waiting learn whether they are cancelled.
    void Wake()
    {
        // Through the lock: a worker between its check and its wait cannot
        // miss the call.
        {
            const std::lock_guard guard(m_lock);
        }
        m_read.notify_all();
    }
    void Clear()
    {
        const std::lock_guard guard(m_lock);
        m_loaded.Clear();
    }
    // A face whose worker was given up may be held by it for good; a file
    // it was reading no longer holds the others up.
    void Forget(const RowWanted &wanted)
    {
        {
            const std::lock_guard guard(m_lock);
            m_loaded.Forget(wanted.path, wanted.face);
            if (const auto reading = m_reading.find(wanted.path); reading != m_reading.end()) {
                m_readingBytes -= reading->second;
                m_reading.erase(reading);
            }
        }
        m_read.notify_all();
    }

private:
    const RenderingChoice m_rendering;
    std::mutex m_lock;
    LoadedFaces m_loaded;
    // Waits under `guard` until `ready`, saying meanwhile that the worker
    // is waiting rather than stuck.
    template <typename Ready>
    void WaitFor(std::unique_lock<std::mutex> &guard, Ready ready)
    {
        while (!ready())
            m_read.wait_for(guard, std::chrono::milliseconds(500));
    }

    // The files being read for a face, with their bytes, and the wait for them.
    std::map<std::string, std::uint64_t> m_reading;
    std::uint64_t m_readingBytes = 0;
    std::condition_variable m_read;
};

std::optional<FaceLoad> RowDrawings::Faces::Find(const RowWanted &wanted, const WorkTicket &ticket)
{
    std::shared_ptr<const FontBytes> bytes;
    {
        std::unique_lock guard(m_lock);
        WaitFor(guard, [&] { return !m_reading.contains(wanted.path) || ticket.Cancelled(); });
        if (ticket.Cancelled())
            return std::nullopt;
        if (auto loaded = m_loaded.Find(wanted.path, wanted.face))
            return loaded;
        bytes = m_loaded.BytesOf(wanted.path);
    }
    std::uint64_t size = 0;
    if (!bytes) {
        std::error_code error;
        size = std::min<std::uint64_t>(std::filesystem::file_size(wanted.path, error), LargestFontFileSize);
        if (error)
            size = 0;
        std::unique_lock guard(m_lock);
        WaitFor(guard, [&] { return m_readingBytes == 0 || m_readingBytes + size <= MaxReadingBytes || ticket.Cancelled(); });
        if (ticket.Cancelled())
            return std::nullopt;
        m_reading.emplace(wanted.path, size);
        m_readingBytes += size;
    }
    FaceLoad load = bytes ? LoadedFace::FromBytes(bytes, wanted.face, m_rendering) : LoadedFace::FromFile(wanted.path, wanted.face, m_rendering);
    // Given up meanwhile: Forget has undone what this reading held.
    if (WorkerPool::GivenUpHere())
        return std::nullopt;
    {
        const std::lock_guard guard(m_lock);
        if (const auto reading = m_reading.find(wanted.path); !bytes && reading != m_reading.end()) {
            m_readingBytes -= reading->second;
            m_reading.erase(reading);
        }
        if (load.face)
            m_loaded.Keep(wanted.path, wanted.face, load.face, load.file);
    }
    m_read.notify_all();
    return load;
}

namespace {

// The line a row is drawn with: chosen from the facts read, else from the
// file's bytes; an empty text draws nothing, and so chooses nothing.
SampleLine LineOf(const RowWanted &wanted, const FaceLoad &load, const QString &text)
{
    if (text.isEmpty())
        return {text, {}, SampleLine::Source::SampleText};
    if (wanted.facts && wanted.facts->characters)
        return ChooseSampleLine(*wanted.facts->characters, wanted.facts->ownSampleText, text);
    if (load.file)
        return ChooseSampleLine(*load.file, std::uint32_t(wanted.face), text);
    return {text, {}, SampleLine::Source::SampleText};
}

// A row drawn in its face, with a budget of its own.
DrawnRow Draw(const RowWanted &wanted, const FaceLoad &load, const RowLook &look, const WorkTicket &ticket)
{
    if (!load.face)
        return {QImage(), {}, load.error, {}, {}};
    SampleLine chosen = LineOf(wanted, load, look.text);
    DrawBudget budget([&ticket] { return ticket.Cancelled(); });
    SampleRendering line = RenderLine(*load.face, chosen.text, look.pixelSize * look.scale, look.features, look.axes,
                                      {int(std::ceil(look.width * look.scale)), false, look.colours, true}, budget);
    line.image.setDevicePixelRatio(look.scale);
    return {std::move(line.image), std::move(chosen.note), std::move(line.error), std::move(line.blankReason),
            load.face->LeftOut() + line.notes};
}

} // namespace

// `this` is reached only on the window's thread, from a delivery whose row
// is not cancelled: this object is alive.
RowDrawings::RowDrawings(RenderingChoice rendering, QObject *parent, WorkerPool &pool)
    : QObject(parent), m_faces(std::make_shared<Faces>(rendering)),
      m_work(
          MostWorkers(),
          [this, faces = m_faces](const RowToDraw &row, const WorkTicket &ticket) {
              const std::optional<FaceLoad> load = faces->Find(row.wanted, ticket);
              if (!load)
                  return;
              ticket.Hand(Draw(row.wanted, *load, row.look, ticket), std::function<void(DrawnRow)>([this, at = row.wanted.row](DrawnRow drawn) {
                              Delivered(at, std::move(drawn));
                          }));
          },
          [this](const RowToDraw &row) { GivenUp(row.wanted); }, pool)
{
}

RowDrawings::~RowDrawings()
{
    m_work.CancelAll();
    m_faces->Wake();
}

void RowDrawings::SetLook(const RowLook &look)
{
    if (look == m_look)
        return;
    m_look = look;
    m_drawn.clear();
    m_work.CancelAll();
    m_faces->Wake();
}

void RowDrawings::Forget()
{
    m_drawn.clear();
    m_work.CancelAll();
    m_faces->Wake();
    m_faces->Clear();
}

void RowDrawings::Want(const std::vector<RowWanted> &rows)
{
    std::vector<RowToDraw> wanted;
    for (const RowWanted &row : rows) {
        if (!m_drawn.contains(row.row))
            wanted.push_back({row, m_look});
    }
    m_work.Want(std::move(wanted), [](const RowToDraw &a, const RowToDraw &b) { return a.wanted.row == b.wanted.row; });
    m_faces->Wake();
}

// Kept as drawn, so that the row is not asked for again.
void RowDrawings::GivenUp(const RowWanted &row)
{
    m_faces->Forget(row);
    Delivered(row.row, {QImage(), {}, reasons::NeverFinished(), {}, {}});
}

void RowDrawings::Delivered(int row, DrawnRow drawn)
{
    const qsizetype cost = drawn.image.sizeInBytes() / 1024 + 1;
    m_drawn.insert(row, new DrawnRow(std::move(drawn)), cost);
    emit RowDrawn(row);
}

} // namespace typeglass
