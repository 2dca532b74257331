#include "ui/common/latestwork.h"

#include <algorithm>

namespace typeglass {

namespace {

// A drawing that takes longer than this says so.
constexpr int SlowMilliseconds = 150;

} // namespace

LatestWork::LatestWork(QObject *parent) : QObject(parent)
{
    m_slow.setSingleShot(true);
    connect(&m_slow, &QTimer::timeout, this, &LatestWork::SayWhetherSlow);
}

void LatestWork::Drop()
{
    m_work.CancelAll();
    m_pending = false;
}

void LatestWork::Started()
{
    m_pending = true;
    m_slowAt = QDeadlineTimer(SlowMilliseconds);
    if (!m_slow.isActive())
        m_slow.start(SlowMilliseconds);
}

void LatestWork::Delivered()
{
    m_pending = false;
    emit Finished();
}

// The timer ended: the newest request, still running, is slow once its own
// time is up; until then the timer waits for the rest of it.
void LatestWork::SayWhetherSlow()
{
    if (!m_pending)
        return;
    if (!m_slowAt.hasExpired()) {
        m_slow.start(int(std::max<qint64>(m_slowAt.remainingTime(), 1)));
        return;
    }
    emit Slow();
}

} // namespace typeglass
