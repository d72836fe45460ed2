/*
 * Puts new tiles on the board: it settles a tile's level and container, has the factory create it
 * and hands it to the board at a seat. A spawn of type -1 may be filled from one of two first-in,
 * first-out queues, busy-bee offers first, while other types leave both queues untouched. The
 * automatic container is chosen at creation, and a named container or an override replaces it once
 * the tile is on the board. Special deliveries skip the queues and the seat search, since the
 * caller brings the seat.
 */
#include "board/spawning/TileSpawner.h"

#include "board/butterflies/IButterflyBonusData.h"
#include "board/economy/IFreeCurrencyOffer.h"
#include "board/gifts/IGiftStrategy.h"
#include "board/gifts/IGiftStrategySelector.h"
#include "board/grid/ISnapGrid.h"
#include "board/grid/SnapResult.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/debug/DebugSettings.h"

#include <utility>

namespace Zoravel::Game
{

TileSpawner::TileSpawner(ISnapGrid& board, AnimalTile::Factory& tileFactory,
                         Kestrix::SaveData::ISaveManager& saveManager, IButterflyBonusData& frenzy,
                         Debugging::DebugSettings& debug, Gifts::IGiftStrategySelector& giftStrategies)
    : board_(board), tileFactory_(tileFactory), saveManager_(saveManager), frenzy_(frenzy), debug_(debug),
      giftStrategies_(giftStrategies)
{
}

bool TileSpawner::CanSpawn()
{
    return !board_.IsFull();
}

bool TileSpawner::CanSpawnFreeCurrencyOffer() const
{
    // An offer still waiting in the queue counts like one on the board, so a second cannot be
    // offered before the first has found its seat.
    return offers_.empty() && board_.ActiveFreeCurrencyOffers() == 0;
}

void TileSpawner::NextBundleOverride(std::shared_ptr<IFreeCurrencyOffer> offer)
{
    offers_.push_back(std::move(offer));
}

void TileSpawner::NextBundleOverride(int animalID)
{
    freeAnimals_.push_back(animalID);
}

ContainerType TileSpawner::AutomaticContainer(bool isPurchase) const
{
    // The first test that decides wins; the gift rules are asked only when none did.
    if (frenzy_.IsBonusActive() || isPurchase)
        return ContainerType::Egg;
    if (debug_.AlwaysGiftBundles || giftStrategies_.Select().ShouldSpawnGift())
        return ContainerType::Gift;
    return ContainerType::Egg;
}

void TileSpawner::SpawnSpecialDelivery(const SnapResult& result)
{
    AnimalTile& tile =
        tileFactory_.Create(saveManager_.Settings().MinBundle(), ContainerType::SpecialDelivery);
    board_.ApplyTile(tile, result);
}

void TileSpawner::SpawnTile(Engine::Vector3 position, int type, bool isPurchase, ContainerType containerType)
{
    enum class Taken
    {
        Nothing,
        Offer,
        FreeAnimal,
    };
    int level = type;
    ContainerType container = containerType;
    std::shared_ptr<IFreeCurrencyOffer> offer;
    Taken taken = Taken::Nothing;
    if (type == -1)
    {
        level = saveManager_.Settings().MinBundle();
        if (!offers_.empty())
        {
            // Read without popping, since the seat search below may still fail.
            offer = offers_.front();
            container = ContainerType::BusyBee;
            taken = Taken::Offer;
        }
        else if (!freeAnimals_.empty())
        {
            level = freeAnimals_.front();
            container = ContainerType::Free;
            taken = Taken::FreeAnimal;
        }
    }

    // The seat comes before the pop and the creation, so returning here leaves no unplaced tile
    // behind.
    const auto seat = board_.TryFindNearest(position, false);
    if (!seat)
        return;
    if (taken == Taken::Offer)
        offers_.pop_front();
    else if (taken == Taken::FreeAnimal)
        freeAnimals_.pop_front();

    // This runs even when the container is replaced below, so a free animal outside the frenzy
    // that is no purchase still asks the gift rules, unless the debug flag is set.
    AnimalTile& tile = tileFactory_.Create(level, AutomaticContainer(isPurchase));
    // Attached before the tile is applied, so the board already receives it with its offer.
    if (offer)
        tile.AddData(offer);
    board_.ApplyTile(tile, *seat);
    if (container != ContainerType::None)
    {
        tile.SetContainerType(container, true);
        // The board saved the tile as it dropped in; the record follows the new container.
        board_.SaveSlots();
    }
}

} // namespace Zoravel::Game
