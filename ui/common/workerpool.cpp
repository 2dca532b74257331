#include "ui/common/workerpool.h"

#include "fontfiles/bytesource.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace typeglass {

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t Now()
{
    return Clock::now().time_since_epoch().count();
}

struct Worker {
    // When the job last said it was working, or began.
    std::atomic<std::int64_t> lastSign = 0;
    std::atomic<bool> givenUp = false;
    bool busy = false;
    std::function<void()> givenUpCall;
};

// The worker the calling thread is, if any.
thread_local Worker *CurrentWorker = nullptr;

} // namespace

struct WorkerPool::State {
    State(int most, std::chrono::milliseconds giveUp) : mostThreads(most), giveUpAfter(giveUp) {}
    struct Job {
        std::function<void()> run;
        std::function<void()> givenUp;
    };
    const int mostThreads;
    const std::chrono::milliseconds giveUpAfter;
    std::mutex lock;
    std::condition_variable jobWaiting; // to idle workers
    std::condition_variable changed;    // to those waiting for the pool
    std::condition_variable watchWake;  // to the watch, once the pool ends
    std::deque<Job> jobs;
    std::vector<std::shared_ptr<Worker>> counted;
    int idle = 0;
    int givenUpInside = 0; // given up, still inside their job
    bool ending = false;
};

namespace {

using State = WorkerPool::State;

void StartThread(const std::shared_ptr<State> &state);

// Under the lock: a worker for each job waiting that no idle one takes.
void StartWanted(const std::shared_ptr<State> &state)
{
    while (state->jobs.size() > std::size_t(state->idle) && state->counted.size() < std::size_t(state->mostThreads))
        StartThread(state);
    state->jobWaiting.notify_one();
}

void RunWorker(const std::shared_ptr<State> &state, const std::shared_ptr<Worker> &worker)
{
    CurrentWorker = worker.get();
    std::unique_lock guard(state->lock);
    for (;;) {
        state->jobWaiting.wait(guard, [&] { return !state->jobs.empty() || state->ending; });
        if (state->jobs.empty()) {
            --state->idle;
            std::erase(state->counted, worker);
            state->changed.notify_all();
            return;
        }
        State::Job job = std::move(state->jobs.front());
        state->jobs.pop_front();
        --state->idle;
        worker->busy = true;
        worker->lastSign = Now();
        worker->givenUpCall = std::move(job.givenUp);
        guard.unlock();
        job.run();
        job = {};
        guard.lock();
        if (worker->givenUp) {
            // Its place was taken when it was given up.
            --state->givenUpInside;
            state->changed.notify_all();
            return;
        }
        worker->busy = false;
        worker->givenUpCall = {};
        ++state->idle;
        state->changed.notify_all();
    }
}

void StartThread(const std::shared_ptr<State> &state)
{
    auto worker = std::make_shared<Worker>();
    state->counted.push_back(worker);
    ++state->idle;
    std::thread([state, worker] { RunWorker(state, worker); }).detach();
}

// Under the lock: gives up the workers silent for too long, and starts
// their replacements; what their owners are told is returned.
std::vector<std::function<void()>> GiveUpSilent(const std::shared_ptr<State> &state)
{
    const std::int64_t tooOld = Now() - std::chrono::duration_cast<Clock::duration>(state->giveUpAfter).count();
    std::vector<std::function<void()>> told;
    const std::size_t before = state->counted.size();
    std::erase_if(state->counted, [&](const std::shared_ptr<Worker> &worker) {
        if (!worker->busy || worker->lastSign.load() > tooOld)
            return false;
        worker->givenUp = true;
        ++state->givenUpInside;
        if (worker->givenUpCall)
            told.push_back(std::exchange(worker->givenUpCall, {}));
        return true;
    });
    if (state->counted.size() != before) {
        StartWanted(state);
        state->changed.notify_all();
    }
    return told;
}

bool AnyBusy(const State &state)
{
    return std::ranges::any_of(state.counted, [](const std::shared_ptr<Worker> &worker) { return worker->busy; });
}

// Looks at the workers a few times within each give-up time, for as long
// as the pool lasts or a worker of it is inside a job.
void Watch(const std::shared_ptr<State> &state)
{
    std::unique_lock guard(state->lock);
    const auto period = std::max<std::chrono::milliseconds>(state->giveUpAfter / 4, std::chrono::milliseconds(1));
    while (!state->ending || AnyBusy(*state)) {
        state->watchWake.wait_for(guard, period);
        std::vector<std::function<void()>> told = GiveUpSilent(state);
        if (told.empty())
            continue;
        guard.unlock();
        for (const auto &tell : told)
            tell();
        guard.lock();
    }
}

} // namespace

WorkerPool::WorkerPool(int mostThreads, std::chrono::milliseconds giveUpAfter)
    : m_state(std::make_shared<State>(std::max(mostThreads, 1), giveUpAfter))
{
    // A job reading a large file from a slow disk is working, not stuck.
    SetReadProgressSignal(&WorkerPool::StillWorking);
    std::thread([state = m_state] { Watch(state); }).detach();
}

WorkerPool::~WorkerPool()
{
    Finish();
    const std::lock_guard guard(m_state->lock);
    m_state->ending = true;
    m_state->jobWaiting.notify_all();
    m_state->watchWake.notify_all();
}

void WorkerPool::Start(std::function<void()> job, std::function<void()> givenUp)
{
    const std::lock_guard guard(m_state->lock);
    m_state->jobs.push_back({std::move(job), std::move(givenUp)});
    StartWanted(m_state);
}

bool WorkerPool::WaitUntilIdle(std::chrono::milliseconds bound)
{
    std::unique_lock guard(m_state->lock);
    return m_state->changed.wait_for(guard, bound, [&] { return m_state->jobs.empty() && !AnyBusy(*m_state); });
}

bool WorkerPool::Finish()
{
    std::unique_lock guard(m_state->lock);
    // A job still queued is no one's any more: its owner has gone.
    m_state->jobs.clear();
    m_state->changed.wait(guard, [&] { return !AnyBusy(*m_state); });
    return m_state->givenUpInside == 0;
}

void WorkerPool::StillWorking()
{
    if (CurrentWorker)
        CurrentWorker->lastSign = Now();
}

bool WorkerPool::GivenUpHere()
{
    return CurrentWorker && CurrentWorker->givenUp;
}

WorkerPool &WorkerPool::Program()
{
    // As many threads as Qt's global pool would have, and no fewer than the
    // sheet's drawings use at once.
    static WorkerPool *const pool = new WorkerPool(std::max(QThread::idealThreadCount(), 8));
    return *pool;
}

} // namespace typeglass
