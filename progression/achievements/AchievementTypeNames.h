/*
 * Gives compile-time names to the type strings used in saved and configured achievement data, so
 * that code refers to a constant instead of repeating a literal. The strings do not follow the C++
 * namespaces: AchievementRefresh, for example, is declared in Kestrix::Achievement but stored
 * under Kestrix.Data.Achievement. A C++ type can therefore be renamed or moved freely as long as
 * its string here stays the same. The constants are views of string literals, so they need no
 * initialization at start-up and never dangle.
 */
#pragma once

#include <string_view>

// The stored names ("$type" and map type names) of everything the achievement file and the
// achievement set hold, in one place: the saved record in Kestrix.SaveData, the data records in
// Kestrix.Data and Kestrix.Data.Achievement (their nested enumerations after a "+"), the progress
// snapshots and the status in Kestrix.Achievement. A saved file depends on these never changing.
namespace Kestrix::Achievement::TypeNames
{

// The saved record is the one name here with the SaveData prefix.
inline constexpr std::string_view State = "Kestrix.SaveData.AchievementState";

// The status is stored without the Data part, unlike the enumerations below it. Copying a
// neighbour's prefix would give a name that no existing file contains.
inline constexpr std::string_view Status = "Kestrix.Achievement.AchievementStatus";
inline constexpr std::string_view Refresh = "Kestrix.Data.Achievement.AchievementRefresh";
inline constexpr std::string_view Category = "Kestrix.Data.Achievement.AchievementCategory";
inline constexpr std::string_view RewardCurrency = "Kestrix.Data.Achievement.AchievementRewardCurrency";
inline constexpr std::string_view Type = "Kestrix.Data.Achievement.AchievementType";
inline constexpr std::string_view Id = "Kestrix.Data.Achievement.AchievementId";
// WatchAdAchievementData+WatchAdType is named beside its enumeration, with the stat signals.
inline constexpr std::string_view OpenContainerType =
    "Kestrix.Data.Achievement.OpenContainerAchievementData+OpenContainerType";
// The plus sign is part of the stored name and joins a nested type to the type around it. Writing
// a dot instead would make it a different name.
inline constexpr std::string_view BuyType = "Kestrix.Data.Achievement.BuyAchievementData+BuyType";

// The set and the base record sit directly in Kestrix.Data, while the concrete records below have
// the extra Achievement part.
inline constexpr std::string_view Set = "Kestrix.Data.AchievementSet";
inline constexpr std::string_view DataBase = "Kestrix.Data.AchievementDataBase";
inline constexpr std::string_view SpendData = "Kestrix.Data.Achievement.SpendAchievementData";
inline constexpr std::string_view WatchAdData = "Kestrix.Data.Achievement.WatchAdAchievementData";
inline constexpr std::string_view MergeData = "Kestrix.Data.Achievement.MergeAchievementData";
inline constexpr std::string_view BoostData = "Kestrix.Data.Achievement.BoostAchievementData";
inline constexpr std::string_view TotalMergeData = "Kestrix.Data.Achievement.TotalMergeAchievementData";
inline constexpr std::string_view ButterflyData = "Kestrix.Data.Achievement.ButterflyAchievementData";
inline constexpr std::string_view BoostDurationData = "Kestrix.Data.Achievement.BoostDurationAchievementData";
inline constexpr std::string_view DailyBonusData = "Kestrix.Data.Achievement.DailyBonusAchievementData";
inline constexpr std::string_view OpenContainerData = "Kestrix.Data.Achievement.OpenContainerAchievementData";
inline constexpr std::string_view BuyData = "Kestrix.Data.Achievement.BuyAchievementData";
inline constexpr std::string_view TotalActiveAccessoryData =
    "Kestrix.Data.Achievement.TotalActiveAccessoryAchievementData";

// Snapshot names pair with the data names above: SpendAchievementData goes with
// SpendAchievementProcessorMetadata, and so on for the other kinds. A new kind of achievement with
// saved progress needs an entry in both groups.
inline constexpr std::string_view Metadata = "Kestrix.Achievement.IAchievementProcessorMetadata";
inline constexpr std::string_view SpendMetadata = "Kestrix.Achievement.SpendAchievementProcessorMetadata";
inline constexpr std::string_view WatchAdMetadata = "Kestrix.Achievement.WatchAdAchievementProcessorMetadata";
inline constexpr std::string_view MergeMetadata = "Kestrix.Achievement.MergeAchievementProcessorMetadata";
inline constexpr std::string_view BoostMetadata = "Kestrix.Achievement.BoostAchievementProcessorMetadata";
inline constexpr std::string_view TotalMergeMetadata =
    "Kestrix.Achievement.TotalMergeAchievementProcessorMetadata";
inline constexpr std::string_view ButterflyMetadata =
    "Kestrix.Achievement.ButterflyAchievementProcessorMetadata";
inline constexpr std::string_view BoostDurationMetadata =
    "Kestrix.Achievement.BoostDurationAchievementProcessorMetadata";
inline constexpr std::string_view DailyBonusMetadata =
    "Kestrix.Achievement.DailyBonusAchievementProcessorMetadata";
inline constexpr std::string_view OpenContainerMetadata =
    "Kestrix.Achievement.OpenContainerAchievementProcessorMetadata";
inline constexpr std::string_view BuyMetadata = "Kestrix.Achievement.BuyAchievementProcessorMetadata";
inline constexpr std::string_view TotalActiveAccessoryMetadata =
    "Kestrix.Achievement.TotalActiveAccessoryAchievementProcessorMetadata";

} // namespace Kestrix::Achievement::TypeNames
