#pragma once

#include "platform/runtime/DateTime.h"

#include <string>

namespace Zoravel::Game
{

// Running boosts of one multiplier taken together, earliest first: they chain, so the group ends
// after all their durations. Computed when asked, never saved.
struct StackedBoost
{
    int Multiplier = 0;
    Engine::DateTime StartTime;
    Engine::DateTime EndTime;
    std::string Icon; // sprite id
    // Only the boost screen's row of the permanent double-hearts upgrade sets it.
    bool IsPermanent = false;
};

} // namespace Zoravel::Game
