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

void SampleView::ShowImage(QImage image, QPoint at, QString note)
{
    m_image = std::move(image);
    m_at = at;
    m_note = std::move(note);
    m_reason.clear();
    update();
}

int SampleView::NoteHeight() const
{
    return fontMetrics().height();
}

void SampleView::ShowReason(const QString &reason)
{
    m_image = QImage();
    m_note.clear();
    m_reason = reason;
    update();
}

void SampleView::Clear()
{
    m_image = QImage();
    m_note.clear();
    m_reason.clear();
    update();
}

void SampleView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!m_image.isNull()) {
        const QRect inside = rect().adjusted(1, 1, -1, -1);
        painter.setClipRect(inside);
        QPoint at = m_at;
        if (!m_note.isEmpty()) {
            const QRect line(inside.left() + ReasonMargin, m_at.y(), inside.width() - 2 * ReasonMargin, NoteHeight());
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(m_note, Qt::ElideRight, line.width()));
            at.ry() += NoteHeight();
        }
        painter.drawImage(at, m_image);
    }
    else if (!m_reason.isEmpty())
        painter.drawText(rect().adjusted(ReasonMargin, ReasonMargin, -ReasonMargin, -ReasonMargin),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_reason);
}

} // namespace typeglass
