// The sheet's rows drawn, each in its own face, off the window's thread
// through the drawing layer, with its limits and a budget per row. The rows
// wanted (those in view and about a screen ahead) are drawn nearest first,
// on several workers at once, so that a face that takes its whole budget
// holds up one worker and no other row. A newer wish cancels what the older
// asked for: rows no longer wanted are dropped from the queue, and those
// being drawn stop between glyphs. Drawn rows are kept in a cache bounded by their images'
// bytes, the faces loaded for them in a small cache of their own, bounded
// by count and by the bytes of their files; a collection's faces share
// their file's bytes. Each row is drawn with the line ChooseSampleLine
// gives its face for the look's text, with the look's features and axis
// values. A row whose worker is given up, stuck
// inside one call, shows why, its face is never used again, and the rows
// after it are drawn by the worker that takes its place.
#pragma once

#include "ui/common/workqueue.h"
#include "ui/sheet/sheetfaces.h"

#include "drawing/renderings.h"
#include "platform/renderingsettings.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace typeglass {

// What every row is drawn with.
struct RowLook {
    QString text;
    int pixelSize = 0; // the em square
    int width = 0;     // of the drawn line, in pixels
    // Features turned on and axis values, for every face that has them;
    // each face takes a value clamped into its own range.
    QList<FeatureSetting> features;
    QList<AxisSetting> axes;
    DrawColours colours{}; // the window's text on its ground
    // Device pixels to a pixel of the window: a line is drawn in device
    // pixels, so that a scaled screen shows the face's own rasterisation.
    qreal scale = 1;

    bool operator==(const RowLook &) const = default;
};

struct RowWanted {
    int row = 0;
    std::string path;
    int face = 0;
    // The face's facts, to choose its line from; null when not read yet,
    // and the line is chosen from the file's bytes.
    std::shared_ptr<const SheetFace> facts;
};

struct DrawnRow {
    QImage image;        // null when the row could not be drawn
    // Why the row shows a line of the face's own rather than the look's
    // text (ChooseSampleLine); empty when it shows the text.
    QString note;
    QString reason;      // why not, in words
    QString blankReason; // why the line drawn shows nothing, in words; empty when it shows ink
    QStringList notes;   // what the limits left out, a sentence each
};

class RowDrawings final : public QObject {
    Q_OBJECT

public:
    explicit RowDrawings(RenderingChoice rendering, QObject *parent = nullptr, WorkerPool &pool = WorkerPool::Program());
    ~RowDrawings() override;

    // Drawings kept at most, by their images' bytes.
    static constexpr qsizetype MaxDrawnKiB = 24 * 1024;
    // Faces kept loaded at most, and the bytes of their files.
    static constexpr std::size_t MaxLoadedFaces = 24;
    static constexpr std::uint64_t MaxLoadedBytes = std::uint64_t(24) << 20;

    // A new look forgets every drawing.
    void SetLook(const RowLook &look);
    const RowLook &Look() const { return m_look; }
    // Another folder: forgets every drawing and every loaded face.
    void Forget();
    // The rows wanted now, nearest first; the drawn ones among them are
    // passed over.
    void Want(const std::vector<RowWanted> &rows);
    // Row `row` as drawn with the current look; null when not drawn yet.
    const DrawnRow *Find(int row) const { return m_drawn.object(row); }

signals:
    void RowDrawn(int row);

private:
    class Faces;
    // A row to draw, with the look it is drawn in.
    struct RowToDraw {
        RowWanted wanted;
        RowLook look;
    };
    void Delivered(int row, DrawnRow drawn);
    void GivenUp(const RowWanted &row);

    std::shared_ptr<Faces> m_faces;
    RowLook m_look;
    QCache<int, DrawnRow> m_drawn{MaxDrawnKiB};
    WorkQueue<RowToDraw> m_work;
};

} // namespace typeglass
