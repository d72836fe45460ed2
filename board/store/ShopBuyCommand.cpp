/*
 * Prices a store animal in hearts and carries out its purchase. Invoke works out the price, buys
 * when the balance covers it, then sends the analytics event and plays the tap. TryPurchase lays
 * the animal first, then takes the hearts and raises the saved purchase count, which
 * GetModifiedCost reads for the next price.
 */
#include "board/store/ShopBuyCommand.h"

#include "board/achievements/AchievementSignals.h"
#include "board/spawning/ITileSpawner.h"
#include "board/store/StoreItemView.h"
#include "core/analytics/DesignEvent.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/worlds/AnimalData.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/settings/IServerSettings.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/views/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace Kestrix::Views
{

float ShopBuyCommand::GetModifiedCost(const Zoravel::Data::AnimalData& itemData, SaveData::ISaveManager& saveData,
                                      const Zoravel::Debugging::DebugSettings& debugSettings,
                                      const Util::IServerSettings& serverSettings)
{
    const float base = debugSettings.FreeStoreItems ? 0.0f : itemData.CurrencyCost();
    // Purchase counts are kept by zero-based index, so level 5 is counted under 4.
    const int bought = saveData.PlayerData().GetPurchaseCount(itemData.Level - 1);
    if (bought < 1)
        return base;
    // As the engine's single-precision power: raised in double and rounded back to float first.
    const float rise = static_cast<float>(
        std::pow(static_cast<double>(serverSettings.AnimalStoreCostExponent()), static_cast<double>(bought)));
    // A base of 88573.5 with exponent 1.15 and two purchases gives 88573.5 x 1.3225, about
    // 117138.45.
    return base * rise;
}

void ShopBuyCommand::Invoke(const Zoravel::Data::AnimalData& data, StoreItemView& view)
{
    const float price = GetModifiedCost(data, s_.saveManager, s_.debugSettings, s_.serverSettings);
    // The comparison is inclusive: a balance equal to the price still buys and ends at zero.
    if (price <= s_.saveManager.PlayerData().CoinBalance)
        TryPurchase(data, view, price);
    s_.analytics.SendDesignEvent(Analytics::DesignEvent::AnimalPurchase, static_cast<std::int32_t>(data.Level));
    if (Engine::AudioSource* tap = s_.audioClips.tap.Get())
        tap->PlayOneShot(tap->clip());
}

void ShopBuyCommand::TryPurchase(const Zoravel::Data::AnimalData& data, StoreItemView& view, float price)
{
    // Room is checked before the balance is touched, so a full board costs nothing.
    if (!s_.tileSpawner.CanSpawn())
        return;
    const int index = data.Level - 1;
    s_.tileSpawner.SpawnTile(Engine::Vector3::zero(), index, true, Zoravel::Game::ContainerType::None);
    SaveData::IPlayerData& world = s_.saveManager.PlayerData();
    world.CoinBalance -= price;
    world.IncrementPurchaseCount(index);
    s_.saveManager.RequestSave();
    s_.signals.Fire(Achievement::AnimalPurchaseSignal{s_.saveManager.Settings().CurrentWorld(), index, 1});
    s_.sessionData.IncrementPurchaseCount(index);
    // The count has gone up by now, so the label gets the price of the next purchase, not the one
    // just paid.
    if (Engine::UI::Text* label = view.PriceLabel())
        label->SetText(s_.numberFormatter.ToKmb(
            GetModifiedCost(data, s_.saveManager, s_.debugSettings, s_.serverSettings), true, true));
    Engine::Debug::Log("Bought " + data.AnimalName);
}

} // namespace Kestrix::Views
