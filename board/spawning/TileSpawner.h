#pragma once

#include "board/grid/AnimalTile.h"
#include "board/spawning/ITileSpawner.h"
#include "platform/di/Deps.h"

#include <deque>
#include <memory>

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Debugging
{
struct DebugSettings;
}

namespace Zoravel::Gifts
{
class IGiftStrategySelector;
}

namespace Zoravel::Game
{

class IButterflyBonusData;
class IFreeCurrencyOffer;
class ISnapGrid;

// The one way new tiles reach the board. A default bundle (type -1) is of the minimum bundle
// level, unless a queued busy-bee offer or a queued free animal takes its place; an override
// leaves its queue only once a seat has been found for it, so a full board keeps it waiting.
class TileSpawner final : public ITileSpawner
{
public:
    using Interfaces = Di::Implements<ITileSpawner>;
    using Inject = Di::Deps<ISnapGrid&, AnimalTile::Factory&, Kestrix::SaveData::ISaveManager&,
                            IButterflyBonusData&, Debugging::DebugSettings&, Gifts::IGiftStrategySelector&>;

    TileSpawner(ISnapGrid& board, AnimalTile::Factory& tileFactory,
                Kestrix::SaveData::ISaveManager& saveManager, IButterflyBonusData& frenzy,
                Debugging::DebugSettings& debug, Gifts::IGiftStrategySelector& giftStrategies);

    bool CanSpawn() override;
    void SpawnSpecialDelivery(const SnapResult& result) override;
    void SpawnTile(Engine::Vector3 position, int type, bool isPurchase, ContainerType containerType) override;

    // No busy-bee offer queued and none on the board.
    bool CanSpawnFreeCurrencyOffer() const;
    // Queues a busy-bee offer for the next default bundle; it wins over a queued free animal.
    void NextBundleOverride(std::shared_ptr<IFreeCurrencyOffer> offer);
    // Queues a free animal of that level for the next default bundle.
    void NextBundleOverride(int animalID);

    std::size_t QueuedOffers() const { return offers_.size(); }
    std::size_t QueuedFreeAnimals() const { return freeAnimals_.size(); }

private:
    ContainerType AutomaticContainer(bool isPurchase) const;

    ISnapGrid& board_;
    AnimalTile::Factory& tileFactory_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    IButterflyBonusData& frenzy_;
    Debugging::DebugSettings& debug_;
    Gifts::IGiftStrategySelector& giftStrategies_;
    std::deque<std::shared_ptr<IFreeCurrencyOffer>> offers_;
    std::deque<int> freeAnimals_;
};

} // namespace Zoravel::Game
