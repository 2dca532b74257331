// The sample frame: a black frame that shows the image the sample engine drew
// for it, below a note in the window's own font when the face is drawn with
// a line of its own, or in words why there is none, and nothing else. It paints every
// pixel it covers itself from what it holds, so that showing a new image
// repaints the frame alone, and a repaint reads no file. What it says in
// words (the reason, or the note) is its accessible description too.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

class QPainter;

namespace typeglass {

class SampleView final : public QWidget {
public:
    // A cut sample fades into its ground over this many pixels.
    static constexpr int FadeWidth = 16;

    explicit SampleView(QWidget *parent = nullptr);

    // Shows `image` with its top left corner at `at`, in this frame's
    // pixels; a `note` takes a line of the window's font above the image,
    // which moves down by that line.
    void ShowImage(QImage image, QPoint at, QString note = {});
    // The height of the line a note takes.
    int NoteHeight() const;
    // Shows `reason` in words inside the frame, in place of a sample.
    void ShowReason(const QString &reason);
    // Erases the frame's inside to the window's background.
    void Clear();

    const QImage &Image() const { return m_image; }
    const QString &Reason() const { return m_reason; }
    const QString &Note() const { return m_note; }
    // Whether the image was cut mid-letter at its right edge, and fades there.
    bool FadesOut() const { return m_fadesOut; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static void PaintFade(QPainter &painter, const QRect &imageRect);

    QImage m_image;
    QPoint m_at;
    QString m_reason;
    QString m_note;
    bool m_fadesOut = false;
};

} // namespace typeglass
