/*
 * Fills the store with one pooled row per animal on offer and keeps the rows in step with the
 * player's progress and balance. Refresh rebuilds the list and its click handlers, which pass the
 * animal on to the purchase commands or start an advert; Update redoes the panels, the delivery
 * countdown and affordability. Construct has to run first: until it sets services_, Refresh does
 * nothing and Update stops after its base call. The lock, free and gem states are not part of
 * Update, so a change in progress reaches them through Refresh or ApplyAllStatus.
 */
#include "board/store/StoreView.h"

#include "board/economy/IExperienceTracker.h"
#include "board/grid/ISnapGrid.h"
#include "board/grid/SnapResult.h"
#include "board/spawning/ITileSpawner.h"
#include "board/store/ShopBuyCommand.h"
#include "board/store/ShopFreeItemCommand.h"
#include "board/store/ShopGemsItemCommand.h"
#include "core/analytics/DesignEvent.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/settings/IServerSettings.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/ads/IInterstitialController.h"
#include "core/util/ads/RewardedButtonLayoutSettings.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace Kestrix::Views
{

using Util::Ads::AdPlacementType;
using Util::Ads::Mediation::AdErrorState;
using Util::Ads::Mediation::AdSignals;

void StoreView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(std::move(services));
}

void StoreView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void StoreView::Start()
{
    HookButtons();
    Refresh();
}

void StoreView::HookButtons()
{
    if (CloseButton && !close_.Connected())
        close_ = CloseButton->onClick().Add(
            [this]
            {
                Hide();
                services_->interstitials.InsertInterstitialIfNecessary(AdPlacementType::CloseStoreViewInterstitial, {});
            });
    if (SpecialDeliveryButton && !special_.Connected())
        special_ = SpecialDeliveryButton->onClick().Add([this] { SpecialDelivery(); });
}

void StoreView::OnEnable()
{
    AbstractQueuedView::OnEnable();
    if (services_)
        Update();
}

void StoreView::Show()
{
    Refresh();
    const Services& s = *services_;
    s.analytics.SendDesignEvent(Analytics::DesignEvent::ShowAnimalCatalogView);
    s.sessionData.SetStoreViewOpenCount(s.sessionData.StoreViewOpenCount() + 1);
    s.sessionData.PurchaseCountsFromLastStoreVisit().clear();
    AbstractQueuedView::Show();
}

void StoreView::Refresh()
{
    if (!services_)
        return;
    HookButtons();
    // Last row first: the pool hands its rows back last-in first-out, so each animal gets the row
    // object it had, and a reference to a row (the tutorial's highlight, a scripted press) stays
    // on its animal across a refresh.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    {
        services_->rows.Despawn(*it->second);
        it->second->transform().SetParent(nullptr, false);
    }
    items_.clear();
    // These connections tie a row to its former animal. They go with the rows, which may come back
    // from the pool for another animal.
    rowClicks_.clear();
    LoadItemsFromGameData();
    UpdatePurchaseAvailability();
    ApplyAllStatus();
}

void StoreView::LoadItemsFromGameData()
{
    const Services& s = *services_;
    const int bundleLevel = s.saveManager.Settings().MinBundle();
    for (Zoravel::Data::AnimalData* animal : s.animals.All())
    {
        // With MinBundle at 3, levels 1 to 4 are left out (4 - 1 <= 3) and level 5 is the first
        // that can be on offer.
        if (!animal->ShowInStore || animal->Level - 1 <= bundleLevel)
            continue;
        StoreItemView& row = s.rows.Spawn(animal->AnimalName, animal->Sprite);
        // A pooled row still holds its former level, and the status methods below compare against
        // it.
        row.level = animal->Level;
        if (ScrollViewContainer)
            row.transform().SetParent(ScrollViewContainer.Get(), false);
        row.transform().SetLocalScale(Engine::Vector3::one());
        if (Engine::UI::Text* price = row.PriceLabel())
            price->SetText(s.numberFormatter.ToKmb(
                ShopBuyCommand::GetModifiedCost(*animal, s.saveManager, s.debugSettings, s.serverSettings), true,
                true));
        row.ResetEventActions();
        // The handlers refer to the animal's own record, not to the loop variable, so the animal
        // set must keep its objects alive while the rows are connected.
        const Zoravel::Data::AnimalData& data = *animal;
        rowClicks_.push_back(row.OnBuyClick().Add([this, &data](StoreItemView& r) { HandleBuyClick(data, r); }));
        rowClicks_.push_back(row.OnFreeClick().Add([this, &data](StoreItemView& r) { HandleFreeClick(data, r); }));
        rowClicks_.push_back(row.OnGemsClick().Add([this, &data](StoreItemView&) { HandleGemsClick(data); }));
        rowClicks_.push_back(row.OnUnlockItemClick().Add([this, &data](StoreItemView&) { HandleUnlockItem(data); }));
        ApplyFreeStatus(row);
        ApplyGemStatus(data, row);
        items_.emplace_back(animal, &row);
    }
}

void StoreView::ApplyAllStatus()
{
    for (auto& [animal, row] : items_)
    {
        // The lock state comes first because ApplyGemStatus may replace it with the advert unlock;
        // in the other order SetLocked or SetUnlocked would hide the unlock button again.
        ApplyLockStatus(*row);
        ApplyFreeStatus(*row);
        ApplyGemStatus(*animal, *row);
    }
}

void StoreView::ApplyLockStatus(StoreItemView& row) const
{
    const Services& s = *services_;
    const int discovered = s.saveManager.PlayerData().MaxUnlockLevel;
    // Past the skip level one more discovery is needed. With StoreUnlockSkipLevel 5, discovery
    // level 5 unlocks rows up to level 3 (5 >= 3 + 2), level 6 still stops at 3 (6 >= 3 + 2 + 1),
    // and level 7 opens level 4.
    const int skip = s.serverSettings.StoreUnlockSkipLevel() < discovered ? 1 : 0;
    if (discovered >= row.level + 2 + skip)
        row.SetUnlocked();
    else
        row.SetLocked(discovered);
}

void StoreView::ApplyFreeStatus(StoreItemView& row) const
{
    const Services& s = *services_;
    const int discovered = s.saveManager.PlayerData().MaxUnlockLevel;
    // One level qualifies at a time: at discovery level 10 with an offset of 1 it is level 7, as
    // 10 - 1 == 7 + 2.
    const bool freeRow = discovered - s.freeCommand.FreePurchaseOffsetFromMax() == row.level + 2;
    const bool videoOffered =
        s.buttonLayouts.GetLayout(Zoravel::UI::RewardedButtonType::FreeStoreItem) !=
        Zoravel::UI::RewardedButtonLayout::NoVideo;
    row.ShowFreeButton(freeRow && videoOffered && s.freeCommand.FreePurchaseAvailable());
}

void StoreView::ApplyGemStatus(const Zoravel::Data::AnimalData& animal, StoreItemView& row) const
{
    const Services& s = *services_;
    const int place = s.gemsCommand.ItemCostsGems(animal);
    if (place == 0)
    {
        row.ShowGemsButton(false, 0);
        return;
    }
    if (place == 1 && s.serverSettings.AdWatchForStoreUnlocks())
    {
        row.ShowGemsButton(false, 0);
        // An advert watched for level 7 stores 7, so the row of level 7 passes (7 < 7 is false)
        // and gets its buy button, while a row of level 8 would still ask for an advert. Either
        // branch overrides a lock set before.
        if (s.saveManager.PlayerData().AdWatchStoreUnlockLevel < row.level)
            row.ShowPartialUnlock();
        else
            row.SetUnlocked();
        return;
    }
    row.ShowGemsButton(true, s.gemsCommand.GetGemPrice(animal));
}

void StoreView::UpdatePurchaseAvailability()
{
    const Services& s = *services_;
    const SaveData::IPlayerData& world = s.saveManager.PlayerData();
    for (auto& [animal, row] : items_)
    {
        // A cost equal to the balance is affordable. An unaffordable row is dimmed only when
        // discovery is at least two levels ahead: with MaxUnlockLevel 8, levels up to 6 dim and
        // level 7 keeps its present look.
        if (ShopBuyCommand::GetModifiedCost(*animal, s.saveManager, s.debugSettings, s.serverSettings) <=
            world.CoinBalance)
            row->SetButtonInteractive(true);
        else if (world.MaxUnlockLevel >= row->level + 2)
            row->SetButtonInteractive(false);
    }
}

void StoreView::Update()
{
    AbstractQueuedView::Update();
    if (!services_)
        return;
    const Services& s = *services_;
    if (SpacePanel)
        SpacePanel->SetActive(!s.tileSpawner.CanSpawn());
    if (UnlockSpaceButton)
        UnlockSpaceButton->SetActive(s.experience.ExtendedLevelsAvailable() &&
                                     s.experience.CurrentLevel() < s.board.MaxPlatforms());
    UpdateSpecialDelivery();
    UpdatePurchaseAvailability();
    onUpdate_.Invoke();
}

void StoreView::UpdateSpecialDelivery()
{
    const Services& s = *services_;
    const double elapsed = (s.time.Now() - s.saveManager.PlayerData().LastSpecialDelivery).TotalSeconds();
    const int duration = s.gameData.SpecialGiftDurationInSeconds;
    const bool available = elapsed >= duration;
    if (SpecialOn)
        SpecialOn->SetActive(available);
    if (SpecialOff)
        SpecialOff->SetActive(!available);
    if (available || !SpecialCountdown)
        return;
    const Engine::TimeSpan remaining = Engine::TimeSpan::FromSeconds(duration - elapsed);
    // The label is rewritten only when the whole second changes. With a duration of 3600 and
    // 3590.4 seconds elapsed, 9.6 remain, so second is 9 and the text stays 00:00:09 until less
    // than 9 seconds are left.
    const long long second = static_cast<long long>(std::floor(remaining.TotalSeconds()));
    if (second == shownCountdown_)
        return;
    shownCountdown_ = second;
    // Eight characters stay within the text's own storage: no allocation while the store is open.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", remaining.Hours(), remaining.Minutes(),
                  remaining.Seconds());
    SpecialCountdown->SetText(text);
}

void StoreView::SpecialDelivery()
{
    const Services& s = *services_;
    // With no room for a tile nothing happens and the wait is not restarted, so the delivery stays
    // available.
    if (!s.tileSpawner.CanSpawn())
        return;
    if (const std::optional<Zoravel::Game::SnapResult> slot = s.board.TryFindNearest(Engine::Vector3::zero(), false))
    {
        s.analytics.SendDesignEvent(Analytics::DesignEvent::SpecialDelivery);
        s.tileSpawner.SpawnSpecialDelivery(*slot);
    }
    s.saveManager.PlayerData().LastSpecialDelivery = s.time.Now();
}

void StoreView::HandleBuyClick(const Zoravel::Data::AnimalData& animal, StoreItemView& row)
{
    services_->buyCommand.Invoke(animal, row);
    // The balance may have changed, so the affordability of all rows is worked out again now
    // instead of at the next frame.
    Update();
}

void StoreView::HandleFreeClick(const Zoravel::Data::AnimalData& animal, StoreItemView& row)
{
    services_->freeCommand.Invoke(animal, row, *this);
}

void StoreView::HandleGemsClick(const Zoravel::Data::AnimalData& animal)
{
    services_->gemsCommand.Invoke(animal, *this);
}

void StoreView::HandleUnlockItem(const Zoravel::Data::AnimalData& animal)
{
    const Services& s = *services_;
    // The answer handler reads the animal from here, so it is set before anything can answer.
    // Subscribing likewise comes before the request, or an answer sent while Fire runs would be
    // missed.
    unlockingData_ = &animal;
    unlockAnswer_ = s.signals.Subscribe<AdSignals::VideoCompleted>(
        [this](const AdSignals::VideoCompleted& answer)
        {
            OnUnlockVideoCompleted(answer.type == AdPlacementType::UnlockStoreItem && answer.grantReward &&
                                   answer.error == AdErrorState::None);
        });
    s.signals.Fire(AdSignals::TryShowRewardedVideo{AdPlacementType::UnlockStoreItem});
}

void StoreView::OnUnlockVideoCompleted(bool granted)
{
    // One answer ends the wait, and the next press subscribes again. Without a reward the saved
    // level and the rows stay as they are.
    unlockAnswer_.Disconnect();
    if (!granted || unlockingData_ == nullptr)
        return;
    const Services& s = *services_;
    SaveData::IPlayerData& world = s.saveManager.PlayerData();
    world.AdWatchStoreUnlockLevel = unlockingData_->Level;
    s.saveManager.RequestSave();
    // Runs after the new level is stored, because ApplyGemStatus compares the rows against it to
    // swap the unlock button for the buy button.
    ApplyAllStatus();
    s.analytics.LogEvent("AdUnlockStoreItem", {{"Value", std::to_string(world.AdWatchStoreUnlockLevel)}});
}

} // namespace Kestrix::Views
