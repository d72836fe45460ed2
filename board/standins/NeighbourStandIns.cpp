#include "board/standins/NeighbourStandIns.h"

#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"

namespace Zoravel::Game::StandIns
{

void ButterflyBonusStandIn::ActivateBonusPeriod()
{
    Engine::Debug::Log("The butterfly frenzy is not available yet");
}

void NewBiomePopupStandIn::ShowUnlock(WorldId world)
{
    Engine::Debug::Log("The new-world celebration is not available yet: " + Engine::EnumToString(world));
}

void InstallNeighbours(Di::Container& container)
{
    container.Bind<IButterflyBonus>().To<ButterflyBonusStandIn>().AsSingle();
    container.Bind<Views::INewBiomePopup>().To<NewBiomePopupStandIn>().AsSingle();
}

} // namespace Zoravel::Game::StandIns
