#include "ui/common/latestwork.h"

#include <algorithm>

namespace typeglass {

namespace {

// A drawing that takes longer than this says so.
constexpr int SlowMilliseconds = 150;

} // namespace

// `this` is reached only from a call that finds its request not
// cancelled: the queue cancels everything when this object goes.
LatestWork::LatestWork(QObject *parent, WorkerPool &pool)
    : QObject(parent),
      m_work(
          WorkQueue<Job>::AnyNumberOfWorkers, [](const Job &job, const WorkTicket &ticket) { job(ticket); },
          [this](const Job &) { WorkerGivenUp(); }, pool)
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

void LatestWork::WorkerGivenUp()
{
    m_pending = false;
    m_slow.stop();
    emit GivenUp();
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
