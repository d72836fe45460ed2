#pragma once

#include "board/achievements/AchievementSignals.h"
#include "core/data/ContainerType.h"
#include "core/data/CurrencyType.h"
#include "core/data/DailyBonusData.h"
#include "core/data/WorldId.h"
#include "core/save/record/ISaveData.h"
#include "platform/json/CollectionCodec.h"
#include "platform/json/RecordCodec.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/TimeSpan.h"
#include "progression/achievements/AchievementEnums.h"
#include "progression/achievements/AchievementId.h"
#include "progression/achievements/AchievementProcessorMetadata.h"
#include "progression/achievements/AchievementTypeNames.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrix::Achievement
{

// The snapshots by achievement, each owned by the record; copying the record copies them.
class ProcessorMetadataMap : public std::map<AchievementId, std::unique_ptr<IAchievementProcessorMetadata>>
{
public:
    ProcessorMetadataMap() = default;
    ProcessorMetadataMap(ProcessorMetadataMap&&) = default;
    ProcessorMetadataMap& operator=(ProcessorMetadataMap&&) = default;
    ProcessorMetadataMap(const ProcessorMetadataMap& other) : map() { CopyFrom(other); }
    ProcessorMetadataMap& operator=(const ProcessorMetadataMap& other)
    {
        if (this != &other)
        {
            clear();
            CopyFrom(other);
        }
        return *this;
    }

private:
    void CopyFrom(const ProcessorMetadataMap& other)
    {
        for (const auto& [id, metadata] : other)
            emplace(id, metadata ? metadata->Clone() : nullptr);
    }
};

} // namespace Kestrix::Achievement

namespace Kestrix::SaveData
{

// "Kestrix.SaveData.AchievementState0.json": the statistics the achievements count, every status
// seen so far, the refresh stamps and the progress snapshots. Counters only grow, except the worn
// accessories. An id without a status counts as Locked.
class AchievementState final : public Record::ISaveData<AchievementState>
{
public:
    using AchievementId = Achievement::AchievementId;
    using AchievementStatus = Achievement::AchievementStatus;
    using AchievementRefresh = Achievement::AchievementRefresh;

    AchievementState() { LastSaveTime = Engine::DateTime::Now(); }

    std::map<Achievement::WatchAdType, int> AdRewardCounts;
    int ButterfliesCaught = 0;
    Engine::TimeSpan BoostHoursUsed; // the length of every boost activated
    std::map<Zoravel::Game::ContainerType, int> ContainerOpenCounts;
    std::map<std::string, int> AnimalMergeCounts; // by animal key
    std::map<std::string, int> BoostsUsed;        // by boost name and by multiplier key
    std::map<Data::DailyBonusType, int> DailyBonusCounts;
    std::map<std::string, int> AnimalPuchaseCounts; // by animal key
    std::map<Data::CurrencyType, std::int64_t> CurrencySpendCounts;
    std::map<std::string, int> ActiveAccessoryCounts; // by accessory key
    std::map<AchievementRefresh, Engine::DateTime> LastAchievementRefresh;
    std::map<AchievementId, AchievementStatus> AchievementStatuses;
    std::map<AchievementId, Engine::DateTime> LastAchievementStatusUpdate;
    Achievement::ProcessorMetadataMap AchievementProcessorMetadata;

    // Stores the status and stamps it with the local now: every status change goes through here.
    void SetAchievementStatus(AchievementId id, AchievementStatus status);
    // Locked for an id without an entry.
    AchievementStatus GetAchievementStatus(AchievementId id) const;
    // In map order.
    std::vector<AchievementId> GetAchievementIdsWithStatus(AchievementStatus status) const;
    void RefreshSnapshot(AchievementRefresh refresh);
    // A period never refreshed first gets the smallest date-time, stored.
    Engine::DateTime GetLastRefresh(AchievementRefresh refresh);

    // "World1:3"; level 0 is the world's total, None:0 the total of all worlds.
    static std::string AnimalKey(Zoravel::Game::WorldId worldId, int level);
    // "World2:Total", or the accessory's name; None:Total counts all worlds.
    static std::string AccessoryKey(Zoravel::Game::WorldId worldId, std::string_view accessory);
    static std::string AccessoryKey(Zoravel::Game::WorldId worldId, Zoravel::Data::AccessoryId accessory);
    static constexpr std::string_view TotalAccessories = "Total";
};

constexpr auto KxJsonRecord(const AchievementState*)
{
    using T = AchievementState;
    return Json::Record<T>(
        Achievement::TypeNames::State, Json::Field("LastSaveTime", &T::LastSaveTime),
        Json::Field("Version", &T::Version), Json::Field("AdRewardCounts", &T::AdRewardCounts),
        Json::Field("ButterfliesCaught", &T::ButterfliesCaught),
        Json::Field("BoostHoursUsed", &T::BoostHoursUsed),
        Json::Field("ContainerOpenCounts", &T::ContainerOpenCounts),
        Json::Field("AnimalMergeCounts", &T::AnimalMergeCounts), Json::Field("BoostsUsed", &T::BoostsUsed),
        Json::Field("DailyBonusCounts", &T::DailyBonusCounts),
        Json::Field("AnimalPuchaseCounts", &T::AnimalPuchaseCounts),
        Json::Field("CurrencySpendCounts", &T::CurrencySpendCounts),
        Json::Field("ActiveAccessoryCounts", &T::ActiveAccessoryCounts),
        Json::Field("LastAchievementRefresh", &T::LastAchievementRefresh),
        Json::Field("AchievementStatuses", &T::AchievementStatuses),
        Json::Field("LastAchievementStatusUpdate", &T::LastAchievementStatusUpdate),
        Json::Field("AchievementProcessorMetadata", &T::AchievementProcessorMetadata));
}

} // namespace Kestrix::SaveData

namespace Json
{

// The snapshots as a map of their kinds; an entry of a kind not in the closed list (or one that
// does not read) is left out with a warning, so the rest of the file still loads and that
// achievement takes a new snapshot.
template <>
struct Codec<Kestrix::Achievement::ProcessorMetadataMap>
{
    using Map = Kestrix::Achievement::ProcessorMetadataMap;
    using Base = std::map<Kestrix::Achievement::AchievementId,
                          std::unique_ptr<Kestrix::Achievement::IAchievementProcessorMetadata>>;
    using Value = std::unique_ptr<Kestrix::Achievement::IAchievementProcessorMetadata>;

    static const std::string& TypeName() { return Codec<Base>::TypeName(); }
    static void Write(Writer& w, const Map& value) { Codec<Base>::Write(w, value); }
    static void Read(const Reader& r, std::size_t at, Map& value);
};

} // namespace Json
