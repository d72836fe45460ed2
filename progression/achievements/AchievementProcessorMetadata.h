/*
 * Holds the starting point of an achievement's counting, so that progress can later be worked out
 * as the counter now less the counter then. A processor looks for the snapshot kept under its
 * achievement's id and makes one only when none of its kind is there. The snapshot then lives in
 * the saved state, behind a common base that can be cloned and written as JSON. The plain kinds
 * hold one start value, the merge kind also fixes which level it counts, and the accessory kind
 * holds nothing.
 */
#pragma once

#include "platform/json/Describe.h"
#include "platform/runtime/TimeSpan.h"
#include "progression/achievements/AchievementTypeNames.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zoravel::Data
{
class IAnimalSet;
}

namespace Kestrix::SaveData
{
class AchievementState;
class IPlayerData;
} // namespace Kestrix::SaveData

// The progress snapshots kept in the achievement file, one per active achievement: the counter's
// value when the achievement became active. Each is stored with its kind.
namespace Kestrix::Achievement
{

// Declared only, since the snapshots take these records by reference; the full types are needed
// where the Initialize bodies read their fields.
class SpendAchievementData;
class WatchAdAchievementData;
class MergeAchievementData;
class BoostAchievementData;
class TotalMergeAchievementData;
class ButterflyAchievementData;
class BoostDurationAchievementData;
class DailyBonusAchievementData;
class OpenContainerAchievementData;
class BuyAchievementData;
class TotalActiveAccessoryAchievementData;

class IAchievementProcessorMetadata
{
public:
    // Snapshots are owned and deleted through this base, so the destructor has to be virtual.
    virtual ~IAchievementProcessorMetadata() = default;
    // The record holds its snapshots by value: a copy of the record copies them.
    virtual std::unique_ptr<IAchievementProcessorMetadata> Clone() const = 0;
};

// A snapshot for achievements of the record kind U; Initialize takes it from the counters.
template <class U>
class AchievementProcessorMetadataBase : public IAchievementProcessorMetadata
{
public:
    // The base processor calls this only on a snapshot it has just made. A kept one is used as it
    // stands: running this again would move the start up to the present counter and lose the
    // progress made since.
    virtual void Initialize(const SaveData::AchievementState& saveData, const U& achievementData) = 0;
};

// Makes a snapshot kind with a single start. The braces give StartValue zero until Initialize
// runs, and Clone copies the whole object through its own type, so a field added here is copied
// too. Initialize is only declared; each kind needs its own definition, which picks the counter.
#define KX_ACHIEVEMENT_METADATA(Name, Data, Value)                                                           \
    class Name final : public AchievementProcessorMetadataBase<Data>                                         \
    {                                                                                                        \
    public:                                                                                                  \
        Value StartValue{};                                                                                  \
        void Initialize(const SaveData::AchievementState& saveData, const Data& achievementData) override;   \
        std::unique_ptr<IAchievementProcessorMetadata> Clone() const override                                \
        {                                                                                                    \
            return std::make_unique<Name>(*this);                                                            \
        }                                                                                                    \
    }

// The start has the width of its counter: spending is counted in 64 bits, the kinds after it in
// int.
KX_ACHIEVEMENT_METADATA(SpendAchievementProcessorMetadata, SpendAchievementData, std::int64_t);
KX_ACHIEVEMENT_METADATA(WatchAdAchievementProcessorMetadata, WatchAdAchievementData, int);
KX_ACHIEVEMENT_METADATA(BoostAchievementProcessorMetadata, BoostAchievementData, int);
KX_ACHIEVEMENT_METADATA(TotalMergeAchievementProcessorMetadata, TotalMergeAchievementData, int);
KX_ACHIEVEMENT_METADATA(ButterflyAchievementProcessorMetadata, ButterflyAchievementData, int);
KX_ACHIEVEMENT_METADATA(DailyBonusAchievementProcessorMetadata, DailyBonusAchievementData, int);
KX_ACHIEVEMENT_METADATA(OpenContainerAchievementProcessorMetadata, OpenContainerAchievementData, int);
KX_ACHIEVEMENT_METADATA(BuyAchievementProcessorMetadata, BuyAchievementData, int);
// Boost time is kept as a span, not as whole hours, so a start in the middle of an hour loses
// nothing.
KX_ACHIEVEMENT_METADATA(BoostDurationAchievementProcessorMetadata, BoostDurationAchievementData,
                        Engine::TimeSpan);
#undef KX_ACHIEVEMENT_METADATA

// Fixes the level it counts, and that animal's name, when the achievement first becomes active.
class MergeAchievementProcessorMetadata final : public AchievementProcessorMetadataBase<MergeAchievementData>
{
public:
    // The highest unlocked level less the record's distance: 9 less 2 gives 7, which is index 6 in
    // the animal set. At zero or below no start value or name is taken.
    int AnimalLevelToMerge = 0; // 1-based, the merge signal's scale
    // Merges already counted for that level in the record's world when the level was fixed.
    int StartValue = 0;
    std::string AnimalName;
    // Stored with the rest, so that a later run with a higher unlocked level does not choose the
    // level again.
    bool IsInitialized = false;

    // Does nothing: the level needs the animals and the world's record, below.
    void Initialize(const SaveData::AchievementState&, const MergeAchievementData&) override {}
    // May be called at each activation: once IsInitialized is set it changes nothing.
    void Initialize(const SaveData::AchievementState& saveData, const MergeAchievementData& achievementData,
                    Zoravel::Data::IAnimalSet& animalSet, const SaveData::IPlayerData& playerData);
    std::unique_ptr<IAchievementProcessorMetadata> Clone() const override
    {
        return std::make_unique<MergeAchievementProcessorMetadata>(*this);
    }
};

// Counts what is worn now: nothing to keep.
class TotalActiveAccessoryAchievementProcessorMetadata final
    : public AchievementProcessorMetadataBase<TotalActiveAccessoryAchievementData>
{
public:
    // Empty, but needed: the base declares it pure, and the processor calls it for every kind it
    // makes.
    void Initialize(const SaveData::AchievementState&, const TotalActiveAccessoryAchievementData&) override {}
    std::unique_ptr<IAchievementProcessorMetadata> Clone() const override
    {
        return std::make_unique<TotalActiveAccessoryAchievementProcessorMetadata>(*this);
    }
};

// The merge kind names its level and its flag here besides the start. Without the flag in the
// file, a reloaded snapshot would look new and have its level and start fixed again.
KX_JSON_RECORD(SpendAchievementProcessorMetadata, TypeNames::SpendMetadata, StartValue)
KX_JSON_RECORD(WatchAdAchievementProcessorMetadata, TypeNames::WatchAdMetadata, StartValue)
KX_JSON_RECORD(BoostAchievementProcessorMetadata, TypeNames::BoostMetadata, StartValue)
KX_JSON_RECORD(TotalMergeAchievementProcessorMetadata, TypeNames::TotalMergeMetadata, StartValue)
KX_JSON_RECORD(ButterflyAchievementProcessorMetadata, TypeNames::ButterflyMetadata, StartValue)
KX_JSON_RECORD(DailyBonusAchievementProcessorMetadata, TypeNames::DailyBonusMetadata, StartValue)
KX_JSON_RECORD(OpenContainerAchievementProcessorMetadata, TypeNames::OpenContainerMetadata, StartValue)
KX_JSON_RECORD(BuyAchievementProcessorMetadata, TypeNames::BuyMetadata, StartValue)
KX_JSON_RECORD(BoostDurationAchievementProcessorMetadata, TypeNames::BoostDurationMetadata, StartValue)
KX_JSON_RECORD(MergeAchievementProcessorMetadata, TypeNames::MergeMetadata, AnimalLevelToMerge, StartValue,
               AnimalName, IsInitialized)
KX_JSON_RECORD(TotalActiveAccessoryAchievementProcessorMetadata, TypeNames::TotalActiveAccessoryMetadata)

// The closed list of snapshot kinds a file may hold (it also arrives by cloud restore).
constexpr auto KxJsonSubtypes(const IAchievementProcessorMetadata*)
{
    // A new kind has to be added here as well as given its record above, since the processor finds
    // its snapshot again by the concrete type.
    return Json::OneOf<IAchievementProcessorMetadata, SpendAchievementProcessorMetadata,
                       WatchAdAchievementProcessorMetadata, MergeAchievementProcessorMetadata,
                       BoostAchievementProcessorMetadata, TotalMergeAchievementProcessorMetadata,
                       ButterflyAchievementProcessorMetadata, BoostDurationAchievementProcessorMetadata,
                       DailyBonusAchievementProcessorMetadata, OpenContainerAchievementProcessorMetadata,
                       BuyAchievementProcessorMetadata, TotalActiveAccessoryAchievementProcessorMetadata>(
        TypeNames::Metadata);
}

} // namespace Kestrix::Achievement
