// The work one drawing may do: it stops between glyphs when its time is
// spent or when a newer request has overtaken it.
#pragma once

#include "drawlimits.h"

#include <chrono>
#include <functional>

namespace typeglass {

class DrawBudget {
public:
    // `overtaken` tells whether the result is no longer wanted; none, always wanted.
    explicit DrawBudget(std::function<bool()> overtaken = {}, std::chrono::milliseconds allowed = limits::DrawingTime)
        : m_overtaken(std::move(overtaken)), m_deadline(std::chrono::steady_clock::now() + allowed)
    {
    }

    // Whether to stop now; once true, it stays true.
    bool Spent()
    {
        if (!m_spent && (std::chrono::steady_clock::now() >= m_deadline || Overtaken()))
            m_spent = true;
        return m_spent;
    }
    bool Overtaken() const { return m_overtaken && m_overtaken(); }

private:
    std::function<bool()> m_overtaken;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_spent = false;
};

} // namespace typeglass
