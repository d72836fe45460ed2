#include "board/standins/NeighbourStandIns.h"

#include "board/economy/BoostViewSignals.h"
#include "core/data/BoostData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"

namespace Zoravel::Game::StandIns
{

void BuyBoostCommandStandIn::AddBoostToInventory(const Kestrix::Data::BoostData& boost)
{
    auto& inventory = saveManager_.Settings().BoostInventory;
    auto [entry, added] = inventory.try_emplace(boost.Name, boost, 1);
    if (!added)
        ++entry->second.Qty;
    // A bought or won boost must survive a closed app.
    saveManager_.RequestSaveSettings();
    signals_.Fire(Views::UpdateInventorySignal{});
}

void BuyBoostCommandStandIn::ShowBoostPurchase(const Kestrix::Data::BoostData& boost, bool)
{
    Engine::Debug::Log("The boost celebration is not available yet: " + boost.Name);
}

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
    container.Bind<Commands::IBuyBoostCommand>().To<BuyBoostCommandStandIn>().AsSingle();
    container.Bind<IButterflyBonus>().To<ButterflyBonusStandIn>().AsSingle();
    container.Bind<Views::INewBiomePopup>().To<NewBiomePopupStandIn>().AsSingle();
}

} // namespace Zoravel::Game::StandIns
