#pragma once

#include "board/butterflies/IButterflyBonus.h"
#include "platform/di/Deps.h"

namespace Di
{
class Container;
}

// The least implementation of the board's butterfly frenzy that the progression and store
// features call on before it lands.
namespace Zoravel::Game::StandIns
{

// The frenzy never starts.
class ButterflyBonusStandIn final : public IButterflyBonus
{
public:
    void ActivateBonusPeriod() override;
};

// Binds the stand-in above in the world scene.
void InstallNeighbours(Di::Container& container);

} // namespace Zoravel::Game::StandIns
