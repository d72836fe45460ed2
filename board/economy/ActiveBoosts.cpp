/*
 * Works out the income multiplier and the remaining time from the saved boosts, the doubler's end
 * time and the owned upgrade. The queries go through Groups, which sorts the saved list in place
 * and folds it into one entry per multiplier, while Tick drives the expiry check that removes
 * finished boosts and clears a passed doubler. Activation and expiry request both saves, for the
 * settings and for the player data.
 */
#include "board/economy/ActiveBoosts.h"

#include "board/achievements/AchievementSignals.h"
#include "board/economy/BoostViewSignals.h"
#include "core/data/BoostData.h"
#include "core/data/GameData.h"
#include "core/data/PurchaseData.h"
#include "core/save/ActiveBoostItem.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"

#include <algorithm>

namespace Zoravel::Game
{

namespace
{

using Kestrix::SaveData::ActiveBoostItem;
using ProductId = Kestrix::Data::PurchaseData::Id;

// Both the doubler and the upgrade double the income.
constexpr int DoublerMultiplier = 2;

// A stable sort in place that needs no buffer: the saved list is short and nearly always sorted
// already, so it is one pass in the steady case.
void SortByActivation(std::vector<ActiveBoostItem>& items)
{
    // Insertion sort: an item moves left only past strictly later ones, so boosts with equal times
    // keep their saved order.
    for (std::size_t i = 1; i < items.size(); ++i)
    {
        std::size_t j = i;
        while (j > 0 && items[j].ActivationTime < items[j - 1].ActivationTime)
        {
            std::swap(items[j], items[j - 1]);
            --j;
        }
    }
}

} // namespace

ActiveBoosts::ActiveBoosts(Kestrix::SaveData::ISaveManager& saveManager, Data::GameData& gameData,
                           Di::SignalBus& signals, Kestrix::Util::ITimeProvider& time)
    : saveManager_(saveManager), gameData_(gameData), signals_(signals), time_(time)
{
}

const Kestrix::Data::BoostData* ActiveBoosts::Definition(std::string_view name)
{
    if (const Kestrix::Data::BoostData* data = gameData_.FindBoostData(name))
        return data;
    // Groups looks names up on each call, so without this set an unknown name would flood the log.
    if (warned_.find(name) == warned_.end())
    {
        warned_.emplace(name);
        Engine::Debug::LogWarning("No boost found with id: " + std::string(name) + "; it counts nothing");
    }
    return nullptr;
}

void ActiveBoosts::Activate(const Kestrix::Data::BoostData& data)
{
    auto& settings = saveManager_.Settings();
    settings.ActiveBoosts.push_back(ActiveBoostItem{data.Name, Engine::DateTime::Now()});
    // A boost missing from the inventory still starts; there is just nothing to take.
    auto entry = settings.BoostInventory.find(data.Name);
    if (entry != settings.BoostInventory.end())
        entry->second.Qty -= 1;
    // Fired between taking the boost and dropping its entry, so during the signal a used-up boost
    // is still listed, with a quantity of 0.
    signals_.Fire(Kestrix::Achievement::BoostsUsedSignal{data});
    if (entry != settings.BoostInventory.end() && entry->second.Qty == 0)
        settings.BoostInventory.erase(entry);
    saveManager_.RequestSave();
    saveManager_.RequestSaveSettings();
}

// The result refers to groups_, which the next call clears and refills; StackedMultipliers
// therefore hands out a copy.
const std::vector<StackedBoost>& ActiveBoosts::Groups()
{
    auto& items = saveManager_.Settings().ActiveBoosts;
    SortByActivation(items);
    groups_.clear();
    for (const ActiveBoostItem& item : items)
    {
        const Kestrix::Data::BoostData* data = Definition(item.Name);
        if (data == nullptr)
            continue;
        auto group = std::find_if(groups_.begin(), groups_.end(),
                                  [&](const StackedBoost& g) { return g.Multiplier == data->Multiplier; });
        if (group != groups_.end())
        {
            // Boosts of one multiplier run one after another, so a later one adds its length to
            // the end and its own activation time does not count. A 60-minute 2x from 9:55
            // followed by two of 5 minutes ends at 11:05.
            group->EndTime += data->Duration();
            continue;
        }
        StackedBoost& opened = groups_.emplace_back();
        opened.Multiplier = data->Multiplier;
        opened.StartTime = item.ActivationTime;
        opened.EndTime = item.ActivationTime + data->Duration();
        opened.Icon = data->Icon;
        opened.IsPermanent = false;
    }
    return groups_;
}

std::vector<StackedBoost> ActiveBoosts::StackedMultipliers()
{
    return Groups();
}

bool ActiveBoosts::PermanentDoubleHeartsActive()
{
    return saveManager_.Settings().IsProductActive(ProductId::DoubleHearts);
}

bool ActiveBoosts::AdMultiplierActive()
{
    const Engine::TimeSpan left =
        saveManager_.PlayerData().CurrencyMultiplierEndTime - Engine::DateTime::Now();
    // Owning the upgrade switches the doubler off, which is why TotalMultiplier can add both terms
    // and still count at most one of them. A cleared end time lies far in the past and reads as
    // inactive.
    return left.TotalSeconds() > 0.0 && !PermanentDoubleHeartsActive();
}

int ActiveBoosts::TotalMultiplier()
{
    const bool permanent = PermanentDoubleHeartsActive();
    const bool doubler = AdMultiplierActive();
    int sum = 0;
    for (const StackedBoost& group : Groups())
        sum += group.Multiplier;
    // The parts are added, not multiplied: a 2x and a 3x group with the doubler give 2 + 5 = 7. A
    // sum of 0 becomes 1, so that plain income is not wiped out.
    const int total = (doubler ? DoublerMultiplier : 0) + sum + (permanent ? DoublerMultiplier : 0);
    return total == 0 ? 1 : total;
}

Engine::TimeSpan ActiveBoosts::TimeRemaining()
{
    const std::vector<StackedBoost>& groups = Groups();
    const Engine::DateTime now = Engine::DateTime::Now();
    if (!groups.empty())
        return groups.back().EndTime - now;
    // Reached only without groups. The upgrade has no end and gives the largest span; otherwise
    // the doubler's time is returned as it is, negative once it has passed.
    if (PermanentDoubleHeartsActive())
        return Engine::TimeSpan::MaxValue();
    return saveManager_.PlayerData().CurrencyMultiplierEndTime - now;
}

int ActiveBoosts::BoostMultiplier(const ActiveBoostItem& item)
{
    const Kestrix::Data::BoostData* data = Definition(item.Name);
    return data != nullptr ? data->Multiplier : 0;
}

int ActiveBoosts::ActivationTime(const ActiveBoostItem& x, const ActiveBoostItem& y)
{
    if (x.ActivationTime < y.ActivationTime)
        return -1;
    return x.ActivationTime > y.ActivationTime ? 1 : 0;
}

void ActiveBoosts::Tick()
{
    const float now = time_.GameTime();
    // lastExpiryCheck_ starts at the lowest float, so the first tick checks at once and removes
    // what ran out while the game was closed.
    if (now - lastExpiryCheck_ > ExpiryCheckSeconds)
    {
        CheckExpiry();
        lastExpiryCheck_ = now;
    }
}

void ActiveBoosts::CheckExpiry()
{
    auto& items = saveManager_.Settings().ActiveBoosts;
    const auto removed = std::remove_if(items.begin(), items.end(),
                                        [this](const ActiveBoostItem& item) { return IsBoostExpired(item); });
    // Has to be read before the erase, which invalidates the iterator.
    const bool anyRemoved = removed != items.end();
    items.erase(removed, items.end());
    const bool doublerExpired = IsAdBoostExpired();
    // Stops here in the usual case, so a check that finds nothing costs no signal and no save.
    if (!anyRemoved && !doublerExpired)
        return;
    signals_.Fire(Views::UpdateActiveBoostsSignal{});
    if (doublerExpired)
        saveManager_.PlayerData().CurrencyMultiplierEndTime = Engine::DateTime::MinValue();
    Engine::Debug::Log("Expired boosts");
    saveManager_.RequestSaveSettings();
    saveManager_.RequestSave();
}

bool ActiveBoosts::IsAdBoostExpired()
{
    const Engine::DateTime end = saveManager_.PlayerData().CurrencyMultiplierEndTime;
    // MinValue marks a doubler that was already cleared. Without that test it would count as
    // expired on each check, and the signal and both saves would repeat about every second.
    return end < Engine::DateTime::Now() && end != Engine::DateTime::MinValue();
}

bool ActiveBoosts::IsBoostExpired(const ActiveBoostItem& boost)
{
    const Kestrix::Data::BoostData* data = Definition(boost.Name);
    if (data == nullptr)
        return false;
    // The end itself counts as over: a 5-minute boost started at 10:00 goes at 10:05 sharp. Its
    // own times decide, not the group's chained end, so the group gets shorter when its first
    // boost is removed.
    return Engine::DateTime::Now() >= boost.ActivationTime + data->Duration();
}

void ActiveBoosts::ExpireFree()
{
    saveManager_.PlayerData().CurrencyMultiplierEndTime = Engine::DateTime::Now();
}

} // namespace Zoravel::Game
