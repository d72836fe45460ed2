/*
 * Decides which products can be tried, starts trials through the advert command and ends them,
 * while end times, use counts and the last use live in the player settings. TrialProduct hands
 * over to the command, which calls back into OnTrialSuccess to store the trial, show the side tab
 * and announce it. Initialize clears what ended earlier and picks up a trial still running; from
 * then on Tick looks for ended trials, refreshes the red dot and updates the countdown. Since
 * endings are found by polling, a trial counts as active until the next check after its end time.
 */
#include "monetisation/store/UpgradeTrialManager.h"

#include "board/purchases/ICatalogItem.h"
#include "board/purchases/ShopSignals.h"
#include "core/data/GameData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/NotificationsData.h"
#include "core/settings/IServerSettings.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/views/IconSprite.h"
#include "core/views/tabs/ITabManager.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

#include <vector>

namespace Zoravel::Game
{

namespace
{
using Kestrix::Views::TabId;
} // namespace

UpgradeTrialManager::UpgradeTrialManager(Kestrix::Util::IServerSettings& remote,
                                         Kestrix::SaveData::ISaveManager& saveManager, const Data::GameData& gameData,
                                         Kestrix::Views::ITabManager& tabs, Kestrix::Data::NotificationsData& notifications, Di::SignalBus& signals,
                                         Kestrix::Util::ITimeProvider& time, Commands::UpgradeTrialCommand& command)
    : remote_(remote), saveManager_(saveManager), gameData_(gameData), tabs_(tabs),
      notifications_(notifications), signals_(signals), time_(time), command_(command)
{
    ReadRemote();
    // An update changes the cool-down at once, even for a trial already used, but a running trial
    // keeps the end time stored when it started.
    remoteUpdated_ = remote_.OnSettingsUpdated().Add([this](Kestrix::Util::IServerSettings&) { ReadRemote(); });
}

void UpgradeTrialManager::ReadRemote()
{
    enabled_ = remote_.ProductTrialsEnabled();
    durationMinutes_ = remote_.ProductTrialDurationInMinutes();
    cooldownMinutes_ = remote_.ProductTrialCooldownInMinutes();
}

const Kestrix::Data::PurchaseData* UpgradeTrialManager::DataOf(ProductId id) const
{
    for (const Kestrix::Data::PurchaseData& data : gameData_.Purchases)
        if (data.PurchaseId == id)
            return &data;
    // Null for an id that has no purchase entry; callers test for it.
    return nullptr;
}

int UpgradeTrialManager::MaxTrials(ProductId id) const
{
    const Kestrix::Data::PurchaseData* data = DataOf(id);
    // A product without a purchase entry gets no trials, so it can never be offered.
    return data != nullptr ? data->MaxTrials : 0;
}

int UpgradeTrialManager::DurationInMinutes() const
{
    return durationMinutes_;
}

bool UpgradeTrialManager::CoolDownOver() const
{
    // The comparison is strict: with 1440 minutes and a last use at 09:00, the next trial opens
    // just after 09:00 the following day, not at 09:00 itself.
    return enabled_ &&
           saveManager_.Settings().LastProductTrialUse.AddMinutes(cooldownMinutes_) < Engine::DateTime::Now();
}

bool UpgradeTrialManager::HasTrialLeft(ProductId productId) const
{
    const Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    if (IsTrialActive(productId))
        return false;
    const auto used = settings.UpgradeTrialUseCounts.find(productId);
    // No stored count means no trial used. With MaxTrials 1, a missing entry gives 0 < 1 and
    // passes; a count of 1 fails.
    return (used != settings.UpgradeTrialUseCounts.end() ? used->second : 0) < MaxTrials(productId);
}

bool UpgradeTrialManager::IsTrialAvailable(ProductId productId) const
{
    return CoolDownOver() && HasTrialLeft(productId);
}

bool UpgradeTrialManager::IsTrialActive(ProductId productId) const
{
    return saveManager_.Settings().ActiveUpgradeTrialEndTimes.contains(productId);
}

bool UpgradeTrialManager::AnyTrialAvailable() const
{
    // The switch and the cool-down hold for every product alike: read the clock once.
    if (!CoolDownOver())
        return false;
    for (const Kestrix::Data::PurchaseData& data : gameData_.Purchases)
        if (HasTrialLeft(data.PurchaseId))
            return true;
    return false;
}

void UpgradeTrialManager::TrialProduct(const Kestrix::Store::ICatalogItem& catalogItem)
{
    const ProductId id = catalogItem.PurchaseId();
    const Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    const auto used = settings.UpgradeTrialUseCounts.find(id);
    // Checked before the advert plays, so that nobody watches one for a product that is bought, on
    // trial or used up.
    if (settings.HasPurchasedItem(id) || IsTrialActive(id) ||
        (used != settings.UpgradeTrialUseCounts.end() ? used->second : 0) >= MaxTrials(id))
        return;
    command_.Invoke(catalogItem, [this](ProductId started) { OnTrialSuccess(started); });
}

void UpgradeTrialManager::OnTrialSuccess(ProductId purchaseId)
{
    Engine::Debug::Log(Engine::Format("Trial started: {0}", Engine::EnumToString(purchaseId)));
    Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    const Engine::DateTime now = Engine::DateTime::Now();
    // The end time and the last use must both be stored before UpdateRedDot below, which reads
    // them through AnyTrialAvailable.
    settings.TrialUpgrade(purchaseId, now.AddMinutes(DurationInMinutes()));
    settings.LastProductTrialUse = now;
    // Without a purchase entry the trial still starts and is saved; it just gets no tab.
    if (const Kestrix::Data::PurchaseData* data = DataOf(purchaseId))
        ShowTab(*data);
    UpdateRedDot();
    saveManager_.RequestSaveSettings();
    // Fired last, so subscribers find the settings, the tab and the red dot already up to date.
    signals_.Fire(TrialStartedSignal{purchaseId});
}

void UpgradeTrialManager::ProcessExpiredTrials()
{
    Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    const Engine::DateTime now = Engine::DateTime::Now();
    // Ended ids are gathered first because erasing from the map inside the loop over it would
    // invalidate the loop's iterator.
    std::vector<ProductId> ended;
    for (const auto& [id, end] : settings.ActiveUpgradeTrialEndTimes)
        if (end < now || settings.HasPurchasedItem(id))
            ended.push_back(id);
    for (ProductId id : ended)
    {
        Engine::Debug::Log(Engine::Format("Trial expired: {0}", Engine::EnumToString(id)));
        // Erased before the signal, so a subscriber that asks IsTrialActive gets false.
        settings.ActiveUpgradeTrialEndTimes.erase(id);
        signals_.Fire(TrialEndedSignal{id});
    }
    if (!ended.empty())
        saveManager_.RequestSaveSettings();
}

void UpgradeTrialManager::ShowTab(const Kestrix::Data::PurchaseData& data)
{
    tabs_.ShowTab(TabId::UpgradeTrial);
    tabs_.SetTabImage(TabId::UpgradeTrial, Kestrix::Views::IconSprite(data.Icon));
    // The full length is only a starting value: Tick replaces it with the real remainder, which is
    // shorter for a trial picked up after a restart.
    tabs_.SetTimeRemaining(TabId::UpgradeTrial, Engine::TimeSpan::FromMinutes(DurationInMinutes()));
    // ShowTab runs again when the tab moves to another trial, so the old handler is cleared before
    // one is added.
    tabs_.ClearClickHandler(TabId::UpgradeTrial);
    tabs_.AddClickHandler(TabId::UpgradeTrial,
                          [this] { signals_.Fire(Kestrix::Views::ShowUpgradeShopSignal{}); });
    // Tick follows this id; None means that no tab is shown.
    tabId_ = data.PurchaseId;
}

void UpgradeTrialManager::HideTab()
{
    tabs_.ClearClickHandler(TabId::UpgradeTrial);
    tabs_.HideTab(TabId::UpgradeTrial);
    tabId_ = ProductId::None;
}

void UpgradeTrialManager::UpdateRedDot()
{
    // Set only on a change: each change asks for a settings save.
    const int count = AnyTrialAvailable() ? 1 : 0;
    if (notifications_.GetStatus(Kestrix::Data::NotificationType::UpgradeTrialAvailable).Count == count)
        return;
    notifications_.SetCount(Kestrix::Data::NotificationType::UpgradeTrialAvailable, count);
}

void UpgradeTrialManager::Tick()
{
    const float now = time_.GameTime();
    // Both timers start at the lowest float, so the first Tick runs both checks whatever the game
    // time is.
    if (now - lastCheck_ > checkInterval)
    {
        ProcessExpiredTrials();
        lastCheck_ = now;
    }
    if (now - lastRedDot_ > upgradeTrialAvailableCheckInterval)
    {
        UpdateRedDot();
        lastRedDot_ = now;
    }
    const auto& running = saveManager_.Settings().ActiveUpgradeTrialEndTimes;
    if (tabId_ == ProductId::None)
        return;
    if (running.empty())
        return HideTab();
    auto followed = running.find(tabId_);
    if (followed == running.end())
    {
        // The followed trial ended while another runs: follow the first running one, as at start.
        if (const Kestrix::Data::PurchaseData* data = DataOf(running.begin()->first))
            ShowTab(*data);
        // ShowTab has changed tabId_, so the end time is looked up again. If the first running
        // trial has no purchase entry, tabId_ is unchanged, the lookup fails and the countdown is
        // left alone.
        followed = running.find(tabId_);
        if (followed == running.end())
            return;
    }
    tabs_.SetTimeRemaining(TabId::UpgradeTrial, followed->second - Engine::DateTime::Now());
}

void UpgradeTrialManager::Initialize()
{
    // Must come before the choice below, or the tab could follow a trial that ended while the game
    // was closed.
    ProcessExpiredTrials();
    const auto& running = saveManager_.Settings().ActiveUpgradeTrialEndTimes;
    if (!running.empty())
        if (const Kestrix::Data::PurchaseData* data = DataOf(running.begin()->first))
            ShowTab(*data);
}

} // namespace Zoravel::Game
