// Work for a window on worker threads: items taken from one queue, in its
// order, by up to a given number of workers at once. A worker hands each
// result to the window's thread, where it arrives as a queued call unless
// its item was cancelled first; a cancelled item's work learns it when it
// asks, and stops there. The window's thread never waits on a worker. A
// worker its pool gives up (stuck inside one call) no longer counts: the
// queue starts another in its place and tells the item's owner.
#pragma once

#include "ui/common/workerpool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace typeglass {

// What the work on one item is told: whether it is cancelled, and how to
// hand a result to the window's thread.
class WorkTicket {
public:
    WorkTicket(std::shared_ptr<const std::atomic<std::uint64_t>> generation, std::shared_ptr<const std::atomic<bool>> cancelled,
               std::uint64_t mine);

    // Once true, it stays true; true too once the worker is given up.
    // Asking tells the pool that the work is still going on.
    bool Cancelled() const;
    // `deliver` runs on the window's thread, after what this worker handed
    // over before, unless the item is cancelled or the worker given up by then.
    void Hand(std::function<void()> deliver) const;
    template <typename Result>
    void Hand(Result result, std::function<void(Result)> deliver) const
    {
        auto held = std::make_shared<Result>(std::move(result));
        Hand([held, deliver = std::move(deliver)] { deliver(std::move(*held)); });
    }

private:
    std::shared_ptr<const std::atomic<std::uint64_t>> m_generation;
    std::uint64_t m_mine = 0;
    std::shared_ptr<const std::atomic<bool>> m_cancelled;
};

// Runs `job` on a worker of `pool`, `givenUp` on the pool's watch if the
// worker is given up inside it. The one place that chooses the threads the
// windows' work runs on.
void StartOnWorker(WorkerPool &pool, std::function<void()> job, std::function<void()> givenUp);

template <typename Item>
class WorkQueue {
public:
    // What a worker does with one item.
    using Work = std::function<void(const Item &, const WorkTicket &)>;
    // Whether two items stand for the same work.
    using Same = std::function<bool(const Item &, const Item &)>;
    // What the owner is told, on the window's thread, of an item whose
    // worker was given up, unless CancelAll came first.
    using GivenUp = std::function<void(const Item &)>;
    // No bound on the workers but the number of items.
    static constexpr int AnyNumberOfWorkers = 1 << 30;

    WorkQueue(int mostWorkers, Work work, GivenUp givenUp = {}, WorkerPool &pool = WorkerPool::Program())
        : m_state(std::make_shared<State>(mostWorkers, std::move(work), std::move(givenUp), pool))
    {
    }
    ~WorkQueue() { CancelAll(); }
    WorkQueue(const WorkQueue &) = delete;
    WorkQueue &operator=(const WorkQueue &) = delete;

    // The queue becomes `items`, but for those the same as an item being
    // worked on, which goes on; the items being worked on that are the same
    // as none of `items` are cancelled. An item worked on that is cancelled
    // already delivers nothing, so one the same as it is queued anew. With
    // no `same`, no two are the same.
    void Want(std::vector<Item> items, const Same &same = {})
    {
        const std::lock_guard guard(m_state->lock);
        m_state->queue.clear();
        const std::uint64_t generation = m_state->generation->load();
        const auto goesOn = [generation](const Taken &t) { return !t.cancelled->load() && t.generation == generation; };
        for (const Taken &taken : m_state->taken) {
            if (!same || !goesOn(taken) || std::ranges::none_of(items, [&](const Item &item) { return same(taken.item, item); }))
                taken.cancelled->store(true);
        }
        for (Item &item : items) {
            const bool taken = same && std::ranges::any_of(m_state->taken, [&](const Taken &t) { return goesOn(t) && same(t.item, item); });
            if (!taken)
                m_state->queue.push_back(std::move(item));
        }
        StartWorkers(m_state);
    }
    // Every item queued, worked on, or whose results are on their way.
    void CancelAll()
    {
        const std::lock_guard guard(m_state->lock);
        m_state->queue.clear();
        ++*m_state->generation;
    }

private:
    struct Taken {
        Item item;
        std::shared_ptr<std::atomic<bool>> cancelled;
        std::uint64_t generation = 0; // the queue's when it was taken
    };
    struct State {
        State(int most, Work work, GivenUp givenUp, WorkerPool &pool)
            : mostWorkers(most), work(std::move(work)), givenUp(std::move(givenUp)), pool(pool)
        {
        }
        const int mostWorkers;
        const Work work;
        const GivenUp givenUp;
        WorkerPool &pool;
        // Only the window's thread changes it, under the lock.
        const std::shared_ptr<std::atomic<std::uint64_t>> generation = std::make_shared<std::atomic<std::uint64_t>>(0);
        std::mutex lock;
        std::deque<Item> queue;
        std::vector<Taken> taken;
        int workers = 0;
    };

    // A worker for each item waiting or worked on, within the bound; each
    // takes items until the queue is empty. Called under the lock.
    static void StartWorkers(const std::shared_ptr<State> &state)
    {
        while (state->workers < state->mostWorkers && std::size_t(state->workers) < state->taken.size() + state->queue.size()) {
            ++state->workers;
            // The item the worker is on, for its owner should it be given up.
            auto current = std::make_shared<std::shared_ptr<std::atomic<bool>>>();
            StartOnWorker(
                state->pool, [state, current] { TakeItems(state, *current); }, [state, current] { GiveUp(state, *current); });
        }
    }
    static void TakeItems(const std::shared_ptr<State> &state, std::shared_ptr<std::atomic<bool>> &current)
    {
        for (;;) {
            Taken taken{Item(), std::make_shared<std::atomic<bool>>(false)};
            {
                const std::lock_guard guard(state->lock);
                if (WorkerPool::GivenUpHere())
                    return;
                if (state->queue.empty()) {
                    --state->workers;
                    return;
                }
                taken.item = std::move(state->queue.front());
                state->queue.pop_front();
                taken.generation = state->generation->load();
                state->taken.push_back(taken);
                current = taken.cancelled;
            }
            // The ticket's generation is the one the item was queued in:
            // a CancelAll since it was taken from the queue cancels it.
            const WorkTicket ticket(state->generation, taken.cancelled, taken.generation);
            state->work(taken.item, ticket);
            const std::lock_guard guard(state->lock);
            if (WorkerPool::GivenUpHere())
                return;
            std::erase_if(state->taken, [&](const Taken &t) { return t.cancelled == taken.cancelled; });
            current = nullptr;
        }
    }
    // The worker on `current` no longer counts: another takes its place,
    // and the item's owner is told.
    static void GiveUp(const std::shared_ptr<State> &state, const std::shared_ptr<std::atomic<bool>> &current)
    {
        const std::lock_guard guard(state->lock);
        --state->workers;
        const auto found = std::ranges::find_if(state->taken, [&](const Taken &t) { return t.cancelled == current; });
        if (found != state->taken.end()) {
            found->cancelled->store(true);
            if (state->givenUp) {
                const WorkTicket owner(state->generation, std::make_shared<std::atomic<bool>>(false), found->generation);
                owner.Hand([givenUp = state->givenUp, item = found->item] { givenUp(item); });
            }
            state->taken.erase(found);
        }
        StartWorkers(state);
    }

    std::shared_ptr<State> m_state;
};

} // namespace typeglass
