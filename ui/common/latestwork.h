// Work for a window done on worker threads, of which only the newest counts:
// each request overtakes the ones before it, whose results are dropped and
// whose drawings stop between glyphs once they learn it. The window's thread
// never waits: a result reaches it as an event, and a request still running
// after a moment says so, so that the window can show that it is drawing.
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace typeglass {

class LatestWork final : public QObject {
    Q_OBJECT

public:
    // Tells a job whether a newer request has overtaken it.
    using Overtaken = std::function<bool()>;

    explicit LatestWork(QObject *parent = nullptr);
    ~LatestWork() override;

    // Runs `job` on a worker thread; `done` receives its result on this
    // object's thread, unless another Run or Drop came first.
    template <typename Result>
    void Run(std::function<Result(const Overtaken &)> job, std::function<void(Result)> done);
    // The same for a job that hands over parts of its work as it goes:
    // each part `job` passes to its reporter reaches `progress` on this
    // object's thread, in order and before `done`, unless another Run or
    // Drop came first.
    template <typename Part>
    using Reporter = std::function<void(Part)>;
    template <typename Part, typename Result>
    void RunReporting(std::function<Result(const Overtaken &, const Reporter<Part> &)> job,
                      std::function<void(Part)> progress, std::function<void(Result)> done);
    // Drops every request still running.
    void Drop();
    bool Pending() const { return m_pending; }

signals:
    // The newest request has run for a while without its result.
    void Slow();
    // The newest request's result was handed over.
    void Finished();

private:
    void Started();
    void Delivered();

    std::shared_ptr<std::atomic<std::uint64_t>> m_generation = std::make_shared<std::atomic<std::uint64_t>>(0);
    QTimer m_slow;
    bool m_pending = false;
};

template <typename Result>
void LatestWork::Run(std::function<Result(const Overtaken &)> job, std::function<void(Result)> done)
{
    RunReporting<int, Result>(
        [job = std::move(job)](const Overtaken &overtaken, const Reporter<int> &) { return job(overtaken); },
        [](int) {}, std::move(done));
}

template <typename Part, typename Result>
void LatestWork::RunReporting(std::function<Result(const Overtaken &, const Reporter<Part> &)> job,
                              std::function<void(Part)> progress, std::function<void(Result)> done)
{
    const std::uint64_t mine = ++*m_generation;
    Started();
    const auto generation = m_generation;
    const QPointer<LatestWork> self(this);
    QThreadPool::globalInstance()->start([generation, mine, self, job = std::move(job), progress = std::move(progress),
                                          done = std::move(done)] {
        const Overtaken overtaken = [generation, mine] { return generation->load() != mine; };
        if (overtaken())
            return;
        // The application object lives on the window's thread; the
        // generation is checked there before this object is touched. Queued
        // calls from one thread arrive in the order they were made.
        const Reporter<Part> report = [generation, mine, self, progress](Part part) {
            auto shared = std::make_shared<Part>(std::move(part));
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [generation, mine, self, progress, shared] {
                    if (generation->load() == mine && self)
                        progress(std::move(*shared));
                },
                Qt::QueuedConnection);
        };
        auto result = std::make_shared<Result>(job(overtaken, report));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [generation, mine, self, done, result] {
                if (generation->load() != mine || !self)
                    return;
                self->Delivered();
                done(std::move(*result));
            },
            Qt::QueuedConnection);
    });
}

} // namespace typeglass
