// A font switch for tests: what is turned off, held in memory.
#pragma once

#include "fontswitch.h"

#include <algorithm>

namespace typeglass {

class MemoryFontSwitch final : public FontSwitch {
public:
    std::string Location() const override { return "memory"; }
    Status TurnOff(const TurnedOffFont &font) override
    {
        if (std::find(m_off.begin(), m_off.end(), font) == m_off.end())
            m_off.push_back(font);
        return Status::Done();
    }
    Status TurnOn(const TurnedOffFont &font) override
    {
        if (font.face && TurnsOff(m_off, font.file, *font.face) && std::find(m_off.begin(), m_off.end(), font) == m_off.end())
            return Status::Failed("the whole file is turned off");
        std::erase(m_off, font);
        return Status::Done();
    }
    bool IsTurnedOff(const std::string &file, std::uint32_t face) override { return TurnsOff(m_off, file, face); }
    TurnedOffFonts TurnedOff() override { return {m_off, {}}; }

private:
    std::vector<TurnedOffFont> m_off;
};

} // namespace typeglass
