#include "ui/common/latestwork.h"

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
    m_slow.setInterval(SlowMilliseconds);
    connect(&m_slow, &QTimer::timeout, this, &LatestWork::Slow);
}

void LatestWork::Drop()
{
    m_work.CancelAll();
    m_pending = false;
    m_slow.stop();
}

void LatestWork::Started()
{
    m_pending = true;
    m_slow.start();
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
    m_slow.stop();
    emit Finished();
}

} // namespace typeglass
