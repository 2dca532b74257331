// Threads of the program's own for the windows' work, never Qt's global
// pool, which Qt's own painting needs. A worker that stays inside one call
// long past any budget (a glyph a library never finishes) cannot be
// stopped, so it is given up: the pool stops counting it, a fresh worker
// takes its place, and the job's owner is told. The threads are detached:
// nothing ever joins a worker, so a given-up one never holds up the end of
// the program.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace typeglass {

class WorkerPool {
public:
    // A drawing stops after about a second (limits::DrawingTime) and asks
    // whether it is cancelled between glyphs, a few milliseconds apart. A
    // worker silent for five budgets is inside one call that is not coming
    // back; a loaded machine, or a sanitised build, still leaves a sound
    // call well inside that. The thumbnailer's processor limit is as long.
    static constexpr std::chrono::milliseconds GiveUpAfter{5000};

    // At most `mostThreads` counted workers at once.
    WorkerPool(int mostThreads, std::chrono::milliseconds giveUpAfter = GiveUpAfter);
    // Waits as Finish does, then lets the threads go.
    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    // Runs `job` on a worker, in the order started. When the worker is
    // given up inside it, `givenUp` runs on the pool's watch, which must
    // not wait on anything the job may hold.
    void Start(std::function<void()> job, std::function<void()> givenUp = {});
    // Waits until no counted worker is inside a job and none is queued, or
    // for `bound`; true when none is. A given-up worker is not waited for.
    bool WaitUntilIdle(std::chrono::milliseconds bound);
    // Waits until every counted worker is done or given up; true when no
    // thread is left inside a job, false when a given-up one still is.
    bool Finish();

    // Said by a job on a worker between its calls: it is still working.
    static void StillWorking();
    // Whether the calling thread is a worker its pool has given up: what it
    // does from now on is no one's.
    static bool GivenUpHere();

    // The pool the windows' work runs on, made at its first use. It is
    // never destroyed: a worker may outlive every window.
    static WorkerPool &Program();

    // What the pool and its threads share, which outlives the pool.
    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace typeglass
