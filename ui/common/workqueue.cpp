#include "ui/common/workqueue.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace typeglass {

WorkTicket::WorkTicket(std::shared_ptr<const std::atomic<std::uint64_t>> generation, std::shared_ptr<const std::atomic<bool>> cancelled,
                       std::uint64_t mine)
    : m_generation(std::move(generation)), m_mine(mine), m_cancelled(std::move(cancelled))
{
}

bool WorkTicket::Cancelled() const
{
    return m_cancelled->load() || m_generation->load() != m_mine;
}

void WorkTicket::Hand(std::function<void()> deliver) const
{
    // The application object lives on the window's thread, and queued calls
    // from one thread arrive in the order they were made. The queue that
    // made this ticket cancels everything when it goes, on that thread, so
    // a call that finds its item not cancelled finds its owner alive.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [ticket = *this, deliver = std::move(deliver)] {
            if (!ticket.Cancelled())
                deliver();
        },
        Qt::QueuedConnection);
}

void StartOnWorker(std::function<void()> job)
{
    QThreadPool::globalInstance()->start(std::move(job));
}

} // namespace typeglass
