/*
 * Answers a request for the butterfly frenzy with a log line and binds that answer as the
 * container's single IButterflyBonus.
 */
#include "board/standins/NeighbourStandIns.h"

#include "platform/di/Container.h"
#include "platform/engine/Debug.h"

namespace Zoravel::Game::StandIns
{

void ButterflyBonusStandIn::ActivateBonusPeriod()
{
    Engine::Debug::Log("The butterfly frenzy is not available yet");
}

void InstallNeighbours(Di::Container& container)
{
    container.Bind<IButterflyBonus>().To<ButterflyBonusStandIn>().AsSingle();
}

} // namespace Zoravel::Game::StandIns
