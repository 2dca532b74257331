// A font switch for tests: what is turned off, held in memory.
#pragma once

#include "fontswitch.h"

#include <algorithm>
#include <mutex>

namespace typeglass {

// The list is read and changed only under m_lock, so no thread sees it half changed.
class MemoryFontSwitch final : public FontSwitch {
public:
    std::string Location() const override { return "memory"; }
    Status TurnOff(const TurnedOffFont &font) override
    {
        const std::lock_guard guard(m_lock);
        if (std::find(m_off.begin(), m_off.end(), font) == m_off.end())
            m_off.push_back(font);
        return Status::Done();
    }
    Status TurnOn(const TurnedOffFont &font) override
    {
        const std::lock_guard guard(m_lock);
        // With a.ttf off whole, turning on its face 1 is refused. If face 1 also has an entry of
        // its own, that entry is erased and the face stays off through the whole file's.
        if (font.face && TurnsOff(m_off, font.file, *font.face) && std::find(m_off.begin(), m_off.end(), font) == m_off.end())
            return Status::Failed("the whole file is turned off");
        std::erase(m_off, font);
        return Status::Done();
    }
    bool IsTurnedOff(const std::string &file, std::uint32_t face) override
    {
        const std::lock_guard guard(m_lock);
        return TurnsOff(m_off, file, face);
    }
    TurnedOffFonts TurnedOff() override
    {
        const std::lock_guard guard(m_lock);
        // The caller gets a copy, which later changes do not touch.
        return {m_off, {}};
    }

private:
    std::mutex m_lock;
    std::vector<TurnedOffFont> m_off;
};

} // namespace typeglass
