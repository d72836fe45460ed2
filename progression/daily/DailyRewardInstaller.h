#pragma once

#include "platform/di/Installer.h"

namespace Zoravel::Game::DailyReward
{

// The world scene's daily rewards: the awarders of each prize type, the two reward flows and the
// selector between them, the card bonus view with its cards, and the calendar with its tiles and
// its collect command.
class DailyRewardInstaller final : public Di::Installer
{
public:
    void InstallBindings(Di::Container& container) override;

    // The calendar's own part: its signal, its view, its command and its tiles.
    static void InstallCalendarBindings(Di::Container& container);
};

} // namespace Zoravel::Game::DailyReward
