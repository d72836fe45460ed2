#pragma once

#include "board/butterflies/IButterflyBonus.h"
#include "board/economy/IBuyBoostCommand.h"
#include "board/worlds/INewBiomePopup.h"
#include "platform/di/Deps.h"

namespace Di
{
class Container;
class SignalBus;
} // namespace Di

namespace Kestrix::SaveData
{
class ISaveManager;
}

// The least implementations of the board's boosts, butterfly frenzy and new-world popup that the
// progression and store features call on before these land. Each acts, for its caller, as the
// service does: a boost lands in the inventory.
namespace Zoravel::Game::StandIns
{

// Boosts land in the inventory; the purchase celebration only says so in the log.
class BuyBoostCommandStandIn final : public Commands::IBuyBoostCommand
{
public:
    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, Di::SignalBus&>;
    BuyBoostCommandStandIn(Kestrix::SaveData::ISaveManager& saveManager, Di::SignalBus& signals)
        : saveManager_(saveManager), signals_(signals)
    {
    }

    void AddBoostToInventory(const Kestrix::Data::BoostData& boost) override;
    void ShowBoostPurchase(const Kestrix::Data::BoostData& boost, bool autoDismiss) override;

private:
    Kestrix::SaveData::ISaveManager& saveManager_;
    Di::SignalBus& signals_;
};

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
