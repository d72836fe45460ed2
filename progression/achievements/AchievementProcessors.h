#pragma once

#include "core/save/record/ISaveManager.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementProcessorMetadata.h"
#include "progression/achievements/AchievementState.h"
#include "progression/achievements/IAchievementProcessor.h"

#include <cstdint>
#include <string>

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Data
{
class IAnimalSet;
}

// The eleven progress rules: each reads one counter of the record, less the value it had when
// the achievement became active, against the record's target.
namespace Kestrix::Achievement
{

using AchievementSaveManager = SaveData::Record::ISaveManager<SaveData::AchievementState>;

// T the snapshot kind, U the achievement record kind.
template <class T, class U>
class AchievementProcessorBase : public IAchievementProcessor
{
public:
    AchievementProcessorBase(AchievementSaveManager& saveData, const U& achievementData)
        : saveData(saveData), achievementData(achievementData)
    {
    }

    IAchievementProcessorMetadata* GetMetadata() override { return achievementMetadata; }

    // A saved snapshot of another kind (the record's kind changed between versions) is taken as
    // missing.
    void Initialize() override
    {
        auto& snapshots = saveData.Data().AchievementProcessorMetadata;
        auto found = snapshots.find(achievementData.AchievementId);
        T* kept = found != snapshots.end() ? dynamic_cast<T*>(found->second.get()) : nullptr;
        if (kept == nullptr)
        {
            auto made = std::make_unique<T>();
            made->Initialize(saveData.Data(), achievementData);
            kept = made.get();
            snapshots.insert_or_assign(achievementData.AchievementId, std::move(made));
        }
        achievementMetadata = kept;
    }

    void Destroy() override
    {
        achievementMetadata = nullptr;
        saveData.Data().AchievementProcessorMetadata.erase(achievementData.AchievementId);
    }

protected:
    AchievementSaveManager& saveData;
    const U& achievementData;
    T* achievementMetadata = nullptr; // owned by the record's snapshot map
};

// The counters the rules read, shared with the snapshots that take their start from them.
namespace Counters
{
std::int64_t Spend(const SaveData::AchievementState& state, const SpendAchievementData& data);
int WatchAd(const SaveData::AchievementState& state, const WatchAdAchievementData& data);
int Boost(const SaveData::AchievementState& state, const BoostAchievementData& data);
int Butterflies(const SaveData::AchievementState& state);
int DailyBonus(const SaveData::AchievementState& state, const DailyBonusAchievementData& data);
int OpenContainer(const SaveData::AchievementState& state, const OpenContainerAchievementData& data);
int Count(const std::map<std::string, int>& counts, const std::string& key);
} // namespace Counters

// A counter read at one key, fixed when the processor is made.
template <class T, class U>
class KeyedProcessor : public AchievementProcessorBase<T, U>
{
public:
    KeyedProcessor(AchievementSaveManager& saveData, const U& data,
                   std::map<std::string, int> SaveData::AchievementState::*counts, std::string key,
                   int target)
        : AchievementProcessorBase<T, U>(saveData, data), counts_(counts), key_(std::move(key)),
          target_(target)
    {
    }

    bool IsCompleted() override { return Used() >= target_; }
    void GetProgress(std::int64_t& current, std::int64_t& max) override
    {
        current = Used();
        max = target_;
    }

private:
    std::int64_t Used() const
    {
        const int start = this->achievementMetadata != nullptr ? this->achievementMetadata->StartValue : 0;
        return static_cast<std::int64_t>(Counters::Count(this->saveData.Data().*counts_, key_)) - start;
    }

    std::map<std::string, int> SaveData::AchievementState::*counts_;
    std::string key_;
    int target_;
};

// A counter read by a function of the record.
template <class T, class U, auto Read, auto Target>
class CounterProcessor final : public AchievementProcessorBase<T, U>
{
public:
    using AchievementProcessorBase<T, U>::AchievementProcessorBase;

    bool IsCompleted() override { return Used() >= this->achievementData.*Target; }
    void GetProgress(std::int64_t& current, std::int64_t& max) override
    {
        current = Used();
        max = this->achievementData.*Target;
    }

private:
    std::int64_t Used() const
    {
        const std::int64_t start =
            this->achievementMetadata != nullptr ? this->achievementMetadata->StartValue : 0;
        return static_cast<std::int64_t>(Read(this->saveData.Data(), this->achievementData)) - start;
    }
};

namespace Detail
{
inline int ReadButterflies(const SaveData::AchievementState& state, const ButterflyAchievementData&)
{
    return Counters::Butterflies(state);
}
} // namespace Detail

using SpendAchievementProcessor = CounterProcessor<SpendAchievementProcessorMetadata, SpendAchievementData,
                                                   &Counters::Spend, &SpendAchievementData::SpendAmount>;
using WatchAdAchievementProcessor =
    CounterProcessor<WatchAdAchievementProcessorMetadata, WatchAdAchievementData, &Counters::WatchAd,
                     &WatchAdAchievementData::Amount>;
using BoostAchievementProcessor = CounterProcessor<BoostAchievementProcessorMetadata, BoostAchievementData,
                                                   &Counters::Boost, &BoostAchievementData::NumberOfBoosts>;
using ButterflyAchievementProcessor =
    CounterProcessor<ButterflyAchievementProcessorMetadata, ButterflyAchievementData,
                     &Detail::ReadButterflies, &ButterflyAchievementData::NumberOfButterfliesToCatch>;
using DailyBonusAchievementProcessor =
    CounterProcessor<DailyBonusAchievementProcessorMetadata, DailyBonusAchievementData, &Counters::DailyBonus,
                     &DailyBonusAchievementData::Amount>;
using OpenContainerAchievementProcessor =
    CounterProcessor<OpenContainerAchievementProcessorMetadata, OpenContainerAchievementData,
                     &Counters::OpenContainer, &OpenContainerAchievementData::OpenCount>;

// Merges in the record's world (all worlds for None).
class TotalMergeAchievementProcessor final
    : public KeyedProcessor<TotalMergeAchievementProcessorMetadata, TotalMergeAchievementData>
{
public:
    TotalMergeAchievementProcessor(AchievementSaveManager& saveData, const TotalMergeAchievementData& data);
};

// Animals bought in the record's world (all worlds for None).
class BuyAchievementProcessor final
    : public KeyedProcessor<BuyAchievementProcessorMetadata, BuyAchievementData>
{
public:
    BuyAchievementProcessor(AchievementSaveManager& saveData, const BuyAchievementData& data);
};

// Merges of one animal level, fixed at the first activation from the world's highest animal.
class MergeAchievementProcessor final
    : public AchievementProcessorBase<MergeAchievementProcessorMetadata, MergeAchievementData>
{
public:
    MergeAchievementProcessor(AchievementSaveManager& saveData, const MergeAchievementData& data,
                              Zoravel::Data::IAnimalSet& animalSet, SaveData::ISaveManager& playerData);

    void Initialize() override;
    bool IsCompleted() override;
    void GetProgress(std::int64_t& current, std::int64_t& max) override;

private:
    std::int64_t Used() const;

    Zoravel::Data::IAnimalSet& animalSet_;
    SaveData::ISaveManager& playerData_;
    std::string key_;
};

// Boost time used since activation, shown in percent of the target.
class BoostDurationAchievementProcessor final
    : public AchievementProcessorBase<BoostDurationAchievementProcessorMetadata, BoostDurationAchievementData>
{
public:
    using AchievementProcessorBase::AchievementProcessorBase;

    bool IsCompleted() override;
    void GetProgress(std::int64_t& current, std::int64_t& max) override;

private:
    Engine::TimeSpan Used() const;
};

// Accessories worn now in the record's world (all worlds for None): no snapshot.
class TotalActiveAccessoryAchievementProcessor final
    : public AchievementProcessorBase<TotalActiveAccessoryAchievementProcessorMetadata,
                                      TotalActiveAccessoryAchievementData>
{
public:
    TotalActiveAccessoryAchievementProcessor(AchievementSaveManager& saveData,
                                             const TotalActiveAccessoryAchievementData& data);

    bool IsCompleted() override;
    void GetProgress(std::int64_t& current, std::int64_t& max) override;

private:
    std::string key_;
};

} // namespace Kestrix::Achievement
