/*
 * Sells animals for gems within a window of levels near the highest discovered one. ItemCostsGems
 * places an animal in that window, GetGemPrice reads its price, and TryPurchase checks room and
 * balance before it lays the container, takes the gems and records the purchase. Invoke refreshes
 * the store afterwards whether or not something was bought.
 */
#include "board/store/ShopGemsItemCommand.h"

#include "board/achievements/AchievementSignals.h"
#include "board/economy/GemRewardReason.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/purchases/IPurchasesView.h"
#include "board/spawning/ITileSpawner.h"
#include "board/store/StoreView.h"
#include "core/data/worlds/AnimalData.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Invariant.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace Kestrix::Views
{

namespace
{

// The entry at the index of a comma-separated list as a 16-bit number; none when the list is
// shorter or the entry is no such number. A negative price would pay the player for buying, so it
// does not fit either.
std::optional<int> Int16At(std::string_view list, int index)
{
    // Cuts one leading entry per round: for "2,3,7" and index 2 the list shrinks to "3,7" and then
    // to "7".
    for (int i = 0; i < index; ++i)
    {
        const std::size_t comma = list.find(',');
        if (comma == std::string_view::npos)
            return std::nullopt;
        list.remove_prefix(comma + 1);
    }
    // Without a further comma find gives npos, and substr then takes the rest as the last entry.
    const std::optional<std::int32_t> value = Engine::Invariant::TryParseInt32(list.substr(0, list.find(',')));
    if (!value || *value < 0 ||
        *value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return *value;
}

} // namespace

int ShopGemsItemCommand::GemPurchaseOffsetFromMax() const
{
    return s_.serverSettings.GemsItemStartingOffset();
}

int ShopGemsItemCommand::GemPurchasableAnimalCount() const
{
    return s_.serverSettings.GemPurchasableAnimalCount();
}

int ShopGemsItemCommand::GetGemPrice(const Zoravel::Data::AnimalData& itemData) const
{
    const std::string prices = s_.serverSettings.AnimalGemPrices();
    // A level below 1 has no entry, and this check keeps a negative index out of Int16At.
    if (itemData.Level >= 1)
        if (const std::optional<int> price = Int16At(prices, itemData.Level - 1))
            return *price;
    Engine::Debug::LogError("Could not parse gem price of animal using default");
    return 2 * itemData.Level;
}

int ShopGemsItemCommand::ItemCostsGems(const Zoravel::Data::AnimalData& itemData) const
{
    const int discovered = s_.saveManager.PlayerData().MaxUnlockLevel;
    // With an offset of 2, a count of 2 and a skip level of 50, discovery 10 starts at 10 - 2 + 1
    // = 9 and sells 9 and 10, while discovery 51 starts at 49 and sells 49 and 50.
    const int start =
        discovered - GemPurchaseOffsetFromMax() + (s_.serverSettings.StoreUnlockSkipLevel() >= discovered ? 1 : 0);
    const int level = itemData.Level;
    if (level < start || level >= start + GemPurchasableAnimalCount() || level >= discovered + 1 ||
        discovered < s_.serverSettings.GemPurchaseableAtAnimal())
        return 0;
    return level - start + 1;
}

void ShopGemsItemCommand::Invoke(const Zoravel::Data::AnimalData& itemData, StoreView& view)
{
    TryPurchase(itemData, view);
    view.Refresh();
}

void ShopGemsItemCommand::TryPurchase(const Zoravel::Data::AnimalData& itemData, StoreView& view)
{
    if (!s_.tileSpawner.CanSpawn())
    {
        Engine::Debug::LogWarning("Not enough space to purchase");
        return;
    }
    const int price = GetGemPrice(itemData);
    if (s_.saveManager.Settings().GemBalance < price)
    {
        view.Hide();
        s_.gemShop.FilterGems();
        s_.gemShop.QueueForDisplay();
        return;
    }
    const int index = itemData.Level - 1;
    s_.tileSpawner.SpawnTile(Engine::Vector3::zero(), index, true, Zoravel::Game::ContainerType::Free);
    // The payment is booked as a negative reward: at price 4 a balance of 5 becomes 1.
    s_.wallet.RewardGems(-price, Zoravel::Game::GemRewardReason::AnimalStorePurchase);
    // The same count drives the heart price, so a gem purchase makes the animal dearer for hearts
    // too.
    s_.saveManager.PlayerData().IncrementPurchaseCount(index);
    s_.saveManager.RequestSave();
    s_.signals.Fire(Achievement::AnimalPurchaseSignal{s_.saveManager.Settings().CurrentWorld(), index, 1});
    Engine::Debug::Log("Gems Bought " + itemData.AnimalName);
}

} // namespace Kestrix::Views
