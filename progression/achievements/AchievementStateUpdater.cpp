/*
 * Turns stat signals from the bus into running counts in the achievement record. Initialize
 * connects each signal to its increment method, which changes the record at once and sets
 * saveNeeded_. Tick looks at that flag no more often than the save interval allows, then shows the
 * record to listeners, asks for a save and clears the flag. Counting from the bus needs Initialize
 * first and ends with Dispose.
 */
#include "progression/achievements/AchievementStateUpdater.h"

#include "core/util/lifecycle/ITimeProvider.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "progression/achievements/AchievementState.h"

#include <fmt/format.h>

namespace Kestrix::Achievement
{

namespace
{
using Zoravel::Game::WorldId;

// try_emplace stores the amount under a new key and leaves an existing entry alone, so only then
// is it added: 5 on a missing key gives 5, and 2 more gives 7. An amount of 0 still creates the
// entry.
template <class Map, class Key>
void IncrementStatInt(Map& map, const Key& key, int amount = 1)
{
    auto [entry, added] = map.try_emplace(key, amount);
    if (!added)
        entry->second += amount;
}

// The 64-bit twin, for amounts such as 3'000'000'000 that do not fit in an int.
template <class Map, class Key>
void IncrementStatLong(Map& map, const Key& key, std::int64_t amount)
{
    auto [entry, added] = map.try_emplace(key, amount);
    if (!added)
        entry->second += amount;
}

// The animal, its world's total and the total of all worlds. Level 0 is the world's total
// itself: such an event adds to each total once.
void IncrementAnimalCounts(std::map<std::string, int>& counts, WorldId world, int level, int amount)
{
    // Without this test a level 0 event would add to the world's key twice. A merge at level 4 in
    // World2 adds to World2:4, World2:0 and None:0.
    if (level != 0)
        IncrementStatInt(counts, SaveData::AchievementState::AnimalKey(world, level), amount);
    IncrementStatInt(counts, SaveData::AchievementState::AnimalKey(world, 0), amount);
    IncrementStatInt(counts, SaveData::AchievementState::AnimalKey(WorldId::None, 0), amount);
}
} // namespace

AchievementStateUpdater::AchievementStateUpdater(
    SaveData::Record::ISaveManager<SaveData::AchievementState>& achievementData, Di::SignalBus& signals,
    Util::ITimeProvider& time)
    : achievementData_(achievementData), signals_(signals), time_(time)
{
}

void AchievementStateUpdater::Initialize()
{
    // The handlers capture this, so the updater must stay at its address while they are connected.
    subscriptions_ = {
        signals_.Subscribe<OpenContainerSignal>([this](const auto& s) { IncrementContainerOpenCount(s); }),
        signals_.Subscribe<CurrencySpendSignal>([this](const auto& s) { IncrementCurrencySpendCount(s); }),
        signals_.Subscribe<AnimalMergeSignal>([this](const auto& s) { IncrementAnimalMergeCounts(s); }),
        signals_.Subscribe<AnimalPurchaseSignal>([this](const auto& s) { IncrementAnimalPurchaseCounts(s); }),
        signals_.Subscribe<ActiveAccessorySignal>([this](const auto& s)
                                                  { IncrementActiveAccessoryCounts(s); }),
        signals_.Subscribe<BoostsUsedSignal>([this](const auto& s) { IncrementBoostsUsedCount(s); }),
        signals_.Subscribe<DailyBonusSignal>([this](const auto& s) { IncrementDailyBonusCounts(s); }),
        signals_.Subscribe<AdRewardCountsSignal>([this](const auto& s) { IncrementAdRewardCounts(s); }),
        signals_.Subscribe<ButterfliesCaughtSignal>([this](const auto& s) { IncrementButterfliesCaught(s); }),
    };
}

// Stops only the counting: saveNeeded_ keeps its value, so a later Tick would still pass on what
// was counted before.
void AchievementStateUpdater::Dispose()
{
    for (auto& subscription : subscriptions_)
        subscription.Disconnect();
}

void AchievementStateUpdater::Tick()
{
    SaveAchievementStateIfNecessary();
}

void AchievementStateUpdater::SaveAchievementStateIfNecessary()
{
    const float now = time_.GameTime();
    if (now - lastCheck_ < AchievementStateSaveInterval)
        return;
    // Moves on even when there is nothing to save, so the interval runs from check to check and
    // not from the change: after an idle check at 3.0, a count at 3.5 waits for a tick at 6.0 or
    // later.
    lastCheck_ = now;
    if (!saveNeeded_)
        return;
    // Listeners go first, so that what they change in the record is there when the save is
    // requested.
    stateChanged_.Invoke(achievementData_.Data());
    achievementData_.RequestSave();
    saveNeeded_ = false;
}

void AchievementStateUpdater::IncrementContainerOpenCount(const OpenContainerSignal& signal)
{
    IncrementStatInt(achievementData_.Data().ContainerOpenCounts, signal.Type, signal.Amount);
    saveNeeded_ = true;
}

void AchievementStateUpdater::IncrementCurrencySpendCount(const CurrencySpendSignal& signal)
{
    IncrementStatLong(achievementData_.Data().CurrencySpendCounts, signal.Type, signal.Amount);
    saveNeeded_ = true;
}

void AchievementStateUpdater::IncrementAnimalMergeCounts(const AnimalMergeSignal& signal)
{
    // Logs only; the event is still counted, into the totals alone.
    if (signal.Level == 0)
        Engine::Debug::Log("Animal level 0 is reserved for the total merge count");
    IncrementAnimalCounts(achievementData_.Data().AnimalMergeCounts, signal.WorldId, signal.Level,
                          signal.Amount);
    saveNeeded_ = true;
}

void AchievementStateUpdater::IncrementAnimalPurchaseCounts(const AnimalPurchaseSignal& signal)
{
    if (signal.Level == 0)
        Engine::Debug::Log("Animal level 0 is reserved for the total purchase count");
    IncrementAnimalCounts(achievementData_.Data().AnimalPuchaseCounts, signal.WorldId, signal.Level,
                          signal.Amount);
    saveNeeded_ = true;
}

void AchievementStateUpdater::IncrementActiveAccessoryCounts(const ActiveAccessorySignal& signal)
{
    auto& counts = achievementData_.Data().ActiveAccessoryCounts;
    using State = SaveData::AchievementState;
    // The amount may be negative: 1 and then -1 leaves the accessory's entry at 0 rather than
    // removing it, and both totals follow.
    IncrementStatInt(counts, State::AccessoryKey(signal.WorldId, signal.Id), signal.Amount);
    IncrementStatInt(counts, State::AccessoryKey(signal.WorldId, State::TotalAccessories), signal.Amount);
    IncrementStatInt(counts, State::AccessoryKey(WorldId::None, State::TotalAccessories), signal.Amount);
    saveNeeded_ = true;
}

void AchievementStateUpdater::IncrementBoostsUsedCount(const BoostsUsedSignal& signal)
{
    SaveData::AchievementState& state = achievementData_.Data();
    // One boost adds 1 under its name and 1 under its multiplier, such as 10x, in the same map, so
    // the map's values add up to twice the number of boosts.
    IncrementStatInt(state.BoostsUsed, signal.Data.Name);
    IncrementStatInt(state.BoostsUsed, fmt::format("{}x", signal.Data.Multiplier));
    state.BoostHoursUsed += signal.Data.Duration();
    saveNeeded_ = true;
}

void AchievementStateUpdater::IncrementDailyBonusCounts(const DailyBonusSignal& signal)
{
    auto& counts = achievementData_.Data().DailyBonusCounts;
    IncrementStatInt(counts, signal.Type);
    IncrementStatInt(counts, Data::DailyBonusType::Any);
    saveNeeded_ = true;
}

void AchievementStateUpdater::IncrementAdRewardCounts(const AdRewardCountsSignal& signal)
{
    IncrementStatInt(achievementData_.Data().AdRewardCounts, signal.AdType, signal.Amount);
    saveNeeded_ = true;
}

void AchievementStateUpdater::IncrementButterfliesCaught(const ButterfliesCaughtSignal& signal)
{
    achievementData_.Data().ButterfliesCaught += signal.Amount;
    saveNeeded_ = true;
}

} // namespace Kestrix::Achievement
