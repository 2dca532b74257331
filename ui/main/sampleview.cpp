#include "ui/main/sampleview.h"

#include <QLinearGradient>
#include <QPainter>

namespace typeglass {

namespace {
// The reason's text keeps this far from the frame.
constexpr int ReasonMargin = 4;

// The ground the sample engine draws on.
constexpr QRgb SampleGround = 0xFFFFFFFF;

// Whether any pixel of the image's last column differs from the ground: a
// letter goes on past the edge.
bool InkAtRightEdge(const QImage &image)
{
    const int right = image.width() - 1;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(right, y) != SampleGround)
            return true;
    }
    return false;
}
} // namespace

SampleView::SampleView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SampleView::ShowImage(QImage image, QPoint at, QString note)
{
    m_image = std::move(image);
    m_fadesOut = InkAtRightEdge(m_image);
    m_at = at;
    m_note = std::move(note);
    m_reason.clear();
    setAccessibleDescription(m_note);
    update();
}

int SampleView::NoteHeight() const
{
    return fontMetrics().height();
}

void SampleView::ShowReason(const QString &reason)
{
    m_image = QImage();
    m_fadesOut = false;
    m_note.clear();
    m_reason = reason;
    // What the frame says in place of a sample, for a screen reader too.
    setAccessibleDescription(reason);
    update();
}

void SampleView::Clear()
{
    m_image = QImage();
    m_fadesOut = false;
    m_note.clear();
    m_reason.clear();
    setAccessibleDescription({});
    update();
}

// The image's last pixels across pass from clear to its ground.
void SampleView::PaintFade(QPainter &painter, const QRect &imageRect)
{
    const QColor ground = QColor::fromRgba(SampleGround);
    QColor clear = ground;
    clear.setAlpha(0);
    const QRect fade(imageRect.right() + 1 - FadeWidth, imageRect.top(), FadeWidth, imageRect.height());
    QLinearGradient gradient(fade.topLeft(), fade.topRight());
    gradient.setColorAt(0, clear);
    gradient.setColorAt(1, ground);
    painter.fillRect(fade, gradient);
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
        if (m_fadesOut)
            PaintFade(painter, QRect(at, m_image.deviceIndependentSize().toSize()));
    }
    else if (!m_reason.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect().adjusted(ReasonMargin, ReasonMargin, -ReasonMargin, -ReasonMargin),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_reason);
    }
}

} // namespace typeglass
