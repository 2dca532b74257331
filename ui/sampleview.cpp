/*
 * Keeps one image and its place, and repaints the whole frame from them after each change.
 */
#include "sampleview.h"

#include <QPainter>

namespace typeglass {

SampleView::SampleView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SampleView::ShowImage(QImage image, QPoint at)
{
    m_image = std::move(image);
    m_at = at;
    update();
}

void SampleView::Clear()
{
    m_image = QImage();
    update();
}

void SampleView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(Qt::black);
    // drawRect's outline reaches one pixel past the rectangle's size, so one less keeps the right
    // and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!m_image.isNull())
        painter.drawImage(m_at, m_image);
}

} // namespace typeglass
