#include "sampleview.h"

#include <QPainter>

namespace typeglass {

TSampleView::TSampleView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSampleView::ShowImage(QImage image, QPoint at)
{
    m_image = std::move(image);
    m_at = at;
    update();
}

void TSampleView::Clear()
{
    m_image = QImage();
    update();
}

void TSampleView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!m_image.isNull())
        painter.drawImage(m_at, m_image);
}

} // namespace typeglass
