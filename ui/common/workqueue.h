// Work for a window on worker threads: items taken from one queue, in its
// order, by up to a given number of workers at once. A worker hands each
// result to the window's thread, where it arrives as a queued call unless
// its item was cancelled first; a cancelled item's work learns it when it
// asks, and stops there. The window's thread never waits on a worker.
#pragma once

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

    // Once true, it stays true.
    bool Cancelled() const;
    // `deliver` runs on the window's thread, after what this worker handed
    // over before, unless the item is cancelled by then.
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

// Runs `job` on a worker thread. The one place that chooses the threads
// the windows' work runs on.
void StartOnWorker(std::function<void()> job);

template <typename Item>
class WorkQueue {
public:
    // What a worker does with one item.
    using Work = std::function<void(const Item &, const WorkTicket &)>;
    // Whether two items stand for the same work.
    using Same = std::function<bool(const Item &, const Item &)>;
    // No bound on the workers but the number of items.
    static constexpr int AnyNumberOfWorkers = 1 << 30;

    WorkQueue(int mostWorkers, Work work) : m_state(std::make_shared<State>(mostWorkers, std::move(work))) {}
    ~WorkQueue() { CancelAll(); }
    WorkQueue(const WorkQueue &) = delete;
    WorkQueue &operator=(const WorkQueue &) = delete;

    // The queue becomes `items`, but for those the same as an item being
    // worked on, which goes on; the items being worked on that are the same
    // as none of `items` are cancelled. With no `same`, no two are the same.
    void Want(std::vector<Item> items, const Same &same = {})
    {
        const std::lock_guard guard(m_state->lock);
        m_state->queue.clear();
        for (Item &item : items) {
            const bool taken = same && std::ranges::any_of(m_state->taken, [&](const Taken &t) { return same(t.item, item); });
            if (!taken)
                m_state->queue.push_back(std::move(item));
        }
        for (const Taken &taken : m_state->taken) {
            if (!same || std::ranges::none_of(items, [&](const Item &item) { return same(taken.item, item); }))
                taken.cancelled->store(true);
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
    };
    struct State {
        State(int most, Work work) : mostWorkers(most), work(std::move(work)) {}
        const int mostWorkers;
        const Work work;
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
            StartOnWorker([state] { TakeItems(*state); });
        }
    }
    static void TakeItems(State &state)
    {
        for (;;) {
            Taken taken{Item(), std::make_shared<std::atomic<bool>>(false)};
            std::uint64_t generation = 0;
            {
                const std::lock_guard guard(state.lock);
                if (state.queue.empty()) {
                    --state.workers;
                    return;
                }
                taken.item = std::move(state.queue.front());
                state.queue.pop_front();
                state.taken.push_back(taken);
                generation = state.generation->load();
            }
            // The ticket's generation is the one the item was queued in:
            // a CancelAll since it was taken from the queue cancels it.
            const WorkTicket ticket(state.generation, taken.cancelled, generation);
            state.work(taken.item, ticket);
            const std::lock_guard guard(state.lock);
            std::erase_if(state.taken, [&](const Taken &t) { return t.cancelled == taken.cancelled; });
        }
    }

    std::shared_ptr<State> m_state;
};

} // namespace typeglass
