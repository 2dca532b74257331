#include "ui/common/workqueue.h"

#include <QCoreApplication>

namespace typeglass {

WorkTicket::WorkTicket(std::shared_ptr<const std::atomic<std::uint64_t>> generation, std::shared_ptr<const std::atomic<bool>> cancelled,
                       std::uint64_t mine)
    : m_generation(std::move(generation)), m_mine(mine), m_cancelled(std::move(cancelled))
{
}

bool WorkTicket::Cancelled() const
{
    WorkerPool::StillWorking();
    return m_cancelled->load() || m_generation->load() != m_mine || WorkerPool::GivenUpHere();
}

void WorkTicket::Hand(std::function<void()> deliver) const
{
    if (WorkerPool::GivenUpHere())
        return;
    // The application object lives on the window's thread, and queued calls
    // from one thread arrive in the order they were made. The queue that
    // made this ticket cancels everything when it goes, on that thread, so
    // a call that finds its item not cancelled finds its owner alive.
    QCoreApplication *const application = QCoreApplication::instance();
    if (!application)
        return;
    QMetaObject::invokeMethod(
        application,
        [ticket = *this, deliver = std::move(deliver)] {
            if (!ticket.Cancelled())
                deliver();
        },
        Qt::QueuedConnection);
}

void StartOnWorker(WorkerPool &pool, std::function<void()> job, std::function<void()> givenUp)
{
    pool.Start(std::move(job), std::move(givenUp));
}

} // namespace typeglass
