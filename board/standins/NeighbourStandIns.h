#pragma once

#include "board/butterflies/IButterflyBonus.h"
#include "board/worlds/INewBiomePopup.h"
#include "platform/di/Deps.h"

namespace Di
{
class Container;
}

// The least implementations of the board's butterfly frenzy and new-world popup that the
// progression and store features call on before these land.
namespace Zoravel::Game::StandIns
{

// The frenzy never starts.
class ButterflyBonusStandIn final : public IButterflyBonus
{
public:
    void ActivateBonusPeriod() override;
};

// New worlds are not celebrated yet; each one is only logged.
class NewBiomePopupStandIn final : public Views::INewBiomePopup
{
public:
    void ShowUnlock(WorldId world) override;
};

// Binds the stand-ins above in the world scene.
void InstallNeighbours(Di::Container& container);

} // namespace Zoravel::Game::StandIns
