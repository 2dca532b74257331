// The sample frame: a black frame that shows the image the sample engine drew
// for it, and nothing else. It paints every pixel it covers itself, so that
// showing a new image repaints the frame alone, not the window beneath.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace typeglass {

class SampleView final : public QWidget {
public:
    explicit SampleView(QWidget *parent = nullptr);

    // Shows `image` with its top left corner at `at`, in this frame's pixels.
    void ShowImage(QImage image, QPoint at);
    // Erases the frame's inside to the window's background.
    void Clear();

    const QImage &Image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QPoint m_at;
};

} // namespace typeglass
