#pragma once

#include "board/worlds/IPlayerStats.h"
#include "platform/di/Deps.h"

namespace Kestrix::StandIns
{

// Stands in for the player statistics until they land: nothing is reported when a world opens.
class PlayerStatsStandIn final : public Zoravel::Game::IPlayerStats
{
public:
    using Interfaces = Di::Implements<Zoravel::Game::IPlayerStats>;
    using Inject = Di::Deps<>;

    void SendPlayerStats() override {}
};

} // namespace Kestrix::StandIns
