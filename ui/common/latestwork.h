// Work for a window done on worker threads, of which only the newest counts:
// each request cancels the ones before it, whose results are dropped and
// whose drawings stop between glyphs once they learn it. The window's thread
// never waits: a result reaches it as a queued call, and a request still
// running after a moment says so, so that the window can show that it is
// drawing. A request whose worker is given up, stuck inside one call,
// says so instead of its result.
#pragma once

#include "ui/common/workqueue.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace typeglass {

class LatestWork final : public QObject {
    Q_OBJECT

public:
    // Tells a job whether a newer request, or Drop, has cancelled it.
    using Cancelled = std::function<bool()>;

    explicit LatestWork(QObject *parent = nullptr, WorkerPool &pool = WorkerPool::Program());

    // Runs `job` on a worker thread; `done` receives its result on this
    // object's thread, unless another Run or Drop came first.
    template <typename Result>
    void Run(std::function<Result(const Cancelled &)> job, std::function<void(Result)> done);
    // The same for a job that hands over parts of its work as it goes:
    // each part `job` passes to its reporter reaches `progress` on this
    // object's thread, in order and before `done`, unless another Run or
    // Drop came first.
    template <typename Part>
    using Reporter = std::function<void(Part)>;
    template <typename Part, typename Result>
    void RunReporting(std::function<Result(const Cancelled &, const Reporter<Part> &)> job,
                      std::function<void(Part)> progress, std::function<void(Result)> done);
    // Cancels every request still running.
    void Drop();
    bool Pending() const { return m_pending; }

signals:
    // The newest request has run for a while without its result.
    void Slow();
    // The newest request's result was handed over.
    void Finished();
    // The newest request's worker was given up inside one call: no result
    // will come, and what it worked on must not be used again.
    void GivenUp();

private:
    void Started();
    void Delivered();
    void WorkerGivenUp();
    void SayWhetherSlow();

    using Job = std::function<void(const WorkTicket &)>;
    // A cancelled job still running holds a worker of its own, so that it
    // never holds up the newest.
    WorkQueue<Job> m_work;
    // One timer serves requests that follow each other quickly: it is
    // started only when none runs, and when it ends it looks at the newest
    // request's deadline, so that a selection does not set a timer of its own.
    QTimer m_slow;
    QDeadlineTimer m_slowAt;
    bool m_pending = false;
};

template <typename Result>
void LatestWork::Run(std::function<Result(const Cancelled &)> job, std::function<void(Result)> done)
{
    RunReporting<int, Result>(
        [job = std::move(job)](const Cancelled &cancelled, const Reporter<int> &) { return job(cancelled); },
        [](int) {}, std::move(done));
}

template <typename Part, typename Result>
void LatestWork::RunReporting(std::function<Result(const Cancelled &, const Reporter<Part> &)> job,
                              std::function<void(Part)> progress, std::function<void(Result)> done)
{
    Started();
    m_work.CancelAll();
    // `this` is reached only on the window's thread, from a delivery that
    // finds its job not cancelled: this object is alive.
    m_work.Want({[this, job = std::move(job), progress = std::move(progress), done = std::move(done)](const WorkTicket &ticket) {
        if (ticket.Cancelled())
            return;
        const Cancelled cancelled = [ticket] { return ticket.Cancelled(); };
        const Reporter<Part> report = [ticket, progress](Part part) { ticket.Hand(std::move(part), progress); };
        ticket.Hand(job(cancelled, report), std::function<void(Result)>([this, done](Result result) {
                        Delivered();
                        done(std::move(result));
                    }));
    }});
}

} // namespace typeglass
