// The work one drawing may do: it stops between glyphs when its time is
// spent or when its result is no longer wanted.
#pragma once

#include "drawlimits.h"

#include <chrono>
#include <functional>

namespace typeglass {

class DrawBudget {
public:
    // `cancelled` tells whether the result is no longer wanted; none, always wanted.
    explicit DrawBudget(std::function<bool()> cancelled = {}, std::chrono::milliseconds allowed = limits::DrawingTime)
        : m_cancelled(std::move(cancelled)), m_deadline(std::chrono::steady_clock::now() + allowed)
    {
    }

    // Whether to stop now; once true, it stays true.
    bool Spent()
    {
        if (!m_spent && (std::chrono::steady_clock::now() >= m_deadline || IsCancelled()))
            m_spent = true;
        return m_spent;
    }
    bool IsCancelled() const { return m_cancelled && m_cancelled(); }

private:
    std::function<bool()> m_cancelled;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_spent = false;
};

} // namespace typeglass
