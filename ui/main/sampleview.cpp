#include "ui/main/sampleview.h"

#include <QPainter>

namespace typeglass {

namespace {
// The reason's text keeps this far from the frame.
constexpr int ReasonMargin = 4;
} // namespace

SampleView::SampleView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SampleView::ShowImage(QImage image, QPoint at)
{
    m_image = std::move(image);
    m_at = at;
    m_reason.clear();
    update();
}

void SampleView::ShowReason(const QString &reason)
{
    m_image = QImage();
    m_reason = reason;
    update();
}

void SampleView::Clear()
{
    m_image = QImage();
    m_reason.clear();
    update();
}

void SampleView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!m_image.isNull())
        painter.drawImage(m_at, m_image);
    else if (!m_reason.isEmpty())
        painter.drawText(rect().adjusted(ReasonMargin, ReasonMargin, -ReasonMargin, -ReasonMargin),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_reason);
}

} // namespace typeglass
