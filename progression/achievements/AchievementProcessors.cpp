/*
 * Reads the achievement counters, takes the snapshots' starting values from them and carries out
 * the rules that need more than the header's templates. A snapshot and its processor must read the
 * same counter under the same key, because progress is the difference of the two readings.
 * Initialize comes first: it attaches the snapshot, and for merges it also settles the key. The
 * processors keep no progress of their own, so each query reflects the saved state at that moment.
 */
#include "progression/achievements/AchievementProcessors.h"

#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

#include <cmath>

namespace Kestrix::Achievement
{

using SaveData::AchievementState;

namespace Counters
{

namespace
{
// Looks up with find, which works on a const map and adds no entry. A counter that was never
// raised has no key and reads as zero, so callers need no check of their own.
template <class Map, class Key>
auto ValueAt(const Map& map, const Key& key) -> typename Map::mapped_type
{
    const auto found = map.find(key);
    return found != map.end() ? found->second : typename Map::mapped_type{};
}
} // namespace

// Stays in 64 bits throughout; the other readers return int and are widened by the processors.
std::int64_t Spend(const AchievementState& state, const SpendAchievementData& data)
{
    return ValueAt(state.CurrencySpendCounts, data.Currency);
}

int WatchAd(const AchievementState& state, const WatchAdAchievementData& data)
{
    return ValueAt(state.AdRewardCounts, data.AdType);
}

int Boost(const AchievementState& state, const BoostAchievementData& data)
{
    return ValueAt(state.BoostsUsed, data.BoostName);
}

int Butterflies(const AchievementState& state)
{
    return state.ButterfliesCaught;
}

int DailyBonus(const AchievementState& state, const DailyBonusAchievementData& data)
{
    return ValueAt(state.DailyBonusCounts, data.BonusType);
}

// Bundles are the eggs, free bundles and new animals; baskets the gifts and special deliveries.
int OpenContainer(const AchievementState& state, const OpenContainerAchievementData& data)
{
    using Zoravel::Game::ContainerType;
    // A container kind covers several counters, which are added up on each read. With 2 eggs, 1
    // free bundle and 4 gifts opened, Bundle gives 3 and Basket gives 4.
    const auto& counts = state.ContainerOpenCounts;
    switch (data.Container)
    {
    case OpenContainerAchievementData::OpenContainerType::Bundle:
        return ValueAt(counts, ContainerType::Egg) + ValueAt(counts, ContainerType::Free) +
               ValueAt(counts, ContainerType::NewAnimal);
    case OpenContainerAchievementData::OpenContainerType::Basket:
        return ValueAt(counts, ContainerType::Gift) + ValueAt(counts, ContainerType::SpecialDelivery);
    }
    // Reached only by a value outside the two cases. The snapshot and the processor then both read
    // 0, so progress stays at 0, and the error is logged at each read.
    Engine::Debug::LogError("Unsupported container type: " + Engine::EnumToString(data.Container));
    return 0;
}

// Gives the header's templates a way to the lookup above, which is private to this source.
int Count(const std::map<std::string, int>& counts, const std::string& key)
{
    return ValueAt(counts, key);
}

} // namespace Counters

// The snapshots: the counter now.
void SpendAchievementProcessorMetadata::Initialize(const AchievementState& saveData,
                                                   const SpendAchievementData& data)
{
    // Uses the same reader that the processor is built with. If the two differed, the subtraction
    // would mix unrelated counters.
    StartValue = Counters::Spend(saveData, data);
}
void WatchAdAchievementProcessorMetadata::Initialize(const AchievementState& saveData,
                                                     const WatchAdAchievementData& data)
{
    StartValue = Counters::WatchAd(saveData, data);
}
void BoostAchievementProcessorMetadata::Initialize(const AchievementState& saveData,
                                                   const BoostAchievementData& data)
{
    StartValue = Counters::Boost(saveData, data);
}
void TotalMergeAchievementProcessorMetadata::Initialize(const AchievementState& saveData,
                                                        const TotalMergeAchievementData& data)
{
    // Level 0 stands for the total over all levels: World2 gives the key "World2:0". The
    // processor's constructor builds the same key.
    StartValue = Counters::Count(saveData.AnimalMergeCounts, AchievementState::AnimalKey(data.WorldId, 0));
}
void ButterflyAchievementProcessorMetadata::Initialize(const AchievementState& saveData,
                                                       const ButterflyAchievementData&)
{
    // One counter for the whole game, so the record has nothing to choose by.
    StartValue = Counters::Butterflies(saveData);
}
void DailyBonusAchievementProcessorMetadata::Initialize(const AchievementState& saveData,
                                                        const DailyBonusAchievementData& data)
{
    StartValue = Counters::DailyBonus(saveData, data);
}
void OpenContainerAchievementProcessorMetadata::Initialize(const AchievementState& saveData,
                                                           const OpenContainerAchievementData& data)
{
    StartValue = Counters::OpenContainer(saveData, data);
}
void BuyAchievementProcessorMetadata::Initialize(const AchievementState& saveData,
                                                 const BuyAchievementData& data)
{
    // Takes the purchase total under the same level 0 key that BuyAchievementProcessor reads.
    StartValue = Counters::Count(saveData.AnimalPuchaseCounts, AchievementState::AnimalKey(data.WorldId, 0));
}
void BoostDurationAchievementProcessorMetadata::Initialize(const AchievementState& saveData,
                                                           const BoostDurationAchievementData&)
{
    StartValue = saveData.BoostHoursUsed;
}

void MergeAchievementProcessorMetadata::Initialize(const AchievementState& saveData,
                                                   const MergeAchievementData& achievementData,
                                                   Zoravel::Data::IAnimalSet& animalSet,
                                                   const SaveData::IPlayerData& playerData)
{
    // The processor calls this at each activation, also with a snapshot loaded from the save.
    // Returning here keeps the first level and start even though the player has unlocked more
    // since.
    if (IsInitialized)
        return;
    // With a highest level of 9 and a distance of 2 this gives level 7; with 3 and 3 it gives 0,
    // and the branch below takes no start.
    AnimalLevelToMerge = playerData.MaxUnlockLevel - achievementData.DistanceFromMaxUnlockedAnimal;
    if (AnimalLevelToMerge <= 0)
    {
        Engine::Debug::LogError(Engine::Format("Tried to get info on animal {0}, which would be an error: "
                                               "leaving as default. This usually happens "
                                               "when testing and debug level up without ever merging",
                                               AnimalLevelToMerge - 1));
    }
    else
    {
        // A saved world past the end of its animal set keeps the name empty.
        if (AnimalLevelToMerge - 1 < animalSet.Size())
            AnimalName = animalSet.GetAnimal(AnimalLevelToMerge - 1).AnimalName;
        // The key holds the level, so only merges of that level count: level 7 in World1 reads
        // "World1:7".
        StartValue =
            Counters::Count(saveData.AnimalMergeCounts,
                            AchievementState::AnimalKey(achievementData.WorldId, AnimalLevelToMerge));
    }
    // Set on both paths, so a level that came out at zero or below is not worked out again later.
    IsInitialized = true;
}

// The key and target are copied here, when the processor is made; KeyedProcessor does the counting
// with them.
TotalMergeAchievementProcessor::TotalMergeAchievementProcessor(AchievementSaveManager& saveData,
                                                               const TotalMergeAchievementData& data)
    : KeyedProcessor(saveData, data, &AchievementState::AnimalMergeCounts,
                     AchievementState::AnimalKey(data.WorldId, 0), data.NumberOfMerges)
{
}

BuyAchievementProcessor::BuyAchievementProcessor(AchievementSaveManager& saveData,
                                                 const BuyAchievementData& data)
    : KeyedProcessor(saveData, data, &AchievementState::AnimalPuchaseCounts,
                     AchievementState::AnimalKey(data.WorldId, 0), data.NumberOfPurchases)
{
}

// Only keeps the references; the level is settled in Initialize. The animal set and the player's
// save must outlive the processor.
MergeAchievementProcessor::MergeAchievementProcessor(AchievementSaveManager& saveData,
                                                     const MergeAchievementData& data,
                                                     Zoravel::Data::IAnimalSet& animalSet,
                                                     SaveData::ISaveManager& playerData)
    : AchievementProcessorBase(saveData, data), animalSet_(animalSet), playerData_(playerData)
{
}

void MergeAchievementProcessor::Initialize()
{
    // Must come first: it finds or makes the snapshot that the next two lines use. For a new one,
    // the two-argument Initialize it calls does nothing.
    AchievementProcessorBase::Initialize();
    achievementMetadata->Initialize(saveData.Data(), achievementData, animalSet_, playerData_.PlayerData());
    // Built from the snapshot's level, not from the player's present one, and rebuilt at each
    // activation because the key itself is not saved.
    key_ = AchievementState::AnimalKey(achievementData.WorldId, achievementMetadata->AnimalLevelToMerge);
}

std::int64_t MergeAchievementProcessor::Used() const
{
    // There is no snapshot before Initialize or after Destroy, and without one there is no start
    // to count from.
    if (achievementMetadata == nullptr)
        return 0;
    // Widened before subtracting, so the difference is taken in 64 bits. A counter of 6 with a
    // start of 4 gives 2.
    return static_cast<std::int64_t>(Counters::Count(saveData.Data().AnimalMergeCounts, key_)) -
           achievementMetadata->StartValue;
}

bool MergeAchievementProcessor::IsCompleted()
{
    return Used() >= achievementData.NumberOfMerges;
}

void MergeAchievementProcessor::GetProgress(std::int64_t& current, std::int64_t& max)
{
    // Not capped at the target: merges made after completion still raise current above max.
    current = Used();
    max = achievementData.NumberOfMerges;
}

Engine::TimeSpan BoostDurationAchievementProcessor::Used() const
{
    // Without a snapshot the whole recorded boost time counts, unlike the merge rule, which then
    // reports 0.
    const Engine::TimeSpan start =
        achievementMetadata != nullptr ? achievementMetadata->StartValue : Engine::TimeSpan::Zero();
    return saveData.Data().BoostHoursUsed - start;
}

bool BoostDurationAchievementProcessor::IsCompleted()
{
    // Compares the spans themselves and not the shown percent, so rounding cannot affect
    // completion. A target of zero is met at once, since no time used already equals it.
    return Used() >= achievementData.Duration();
}

// A target of no length is complete from the start: 100 of 100.
void BoostDurationAchievementProcessor::GetProgress(std::int64_t& current, std::int64_t& max)
{
    max = 100;
    const Engine::TimeSpan used = Used();
    // Minutes as a double keep fractions of an hour: 30 of 120 minutes gives 25, and 180 of 120
    // gives 150, uncapped. Truncation keeps 119.5 of 120 minutes at 99, so 100 is not shown early.
    // The check below also keeps a zero target out of the division.
    const double target = achievementData.Duration().TotalMinutes();
    if (target <= 0.0)
        current = 100;
    else if (used <= Engine::TimeSpan::Zero())
        current = 0;
    else
        current = static_cast<std::int64_t>(std::trunc(used.TotalMinutes() / target * 100.0));
}

// The key names the world's total over its accessories, such as "World1:Total", and stays fixed
// for the processor's life.
TotalActiveAccessoryAchievementProcessor::TotalActiveAccessoryAchievementProcessor(
    AchievementSaveManager& saveData, const TotalActiveAccessoryAchievementData& data)
    : AchievementProcessorBase(saveData, data),
      key_(AchievementState::AccessoryKey(data.WorldId, AchievementState::TotalAccessories))
{
}

bool TotalActiveAccessoryAchievementProcessor::IsCompleted()
{
    // No start is subtracted, so accessories worn before activation count, and the answer turns
    // back to false if the count falls below the target.
    return Counters::Count(saveData.Data().ActiveAccessoryCounts, key_) >=
           achievementData.NumberOfActiveAccessories;
}

void TotalActiveAccessoryAchievementProcessor::GetProgress(std::int64_t& current, std::int64_t& max)
{
    // The plain count, which may be above max.
    current = Counters::Count(saveData.Data().ActiveAccessoryCounts, key_);
    max = achievementData.NumberOfActiveAccessories;
}

} // namespace Kestrix::Achievement
