#pragma once

#include "core/save/IPlayerData.h"
#include "platform/json/Describe.h"

#include <map>

namespace Kestrix::SaveData
{

// The stored record of one world: "data.json" for the first world, "data" + id + ".json" for the
// others. A new record starts at experience level 1 with the tutorial active and an empty board.
class PlayerData final : public IPlayerData
{
public:
    // Purchase flags kept per world by early builds; a global data fix copies them out.
    std::map<Data::PurchaseData::Id, bool> PurchaseStatus;

    PlayerData();

    bool HasPurchasedItem(Data::PurchaseData::Id id) const override;

    bool operator==(const PlayerData&) const = default;
};

KX_JSON_RECORD(PlayerData, "Kestrix.SaveData.PlayerData", PurchaseStatus, Version, SpawnerTaps,
               NewUnlockDismissedCount, MergeCount, OpenedBundleCount, TutorialProgress, TutorialActive,
               NewBiomeClicked, CoinBalance, ExperienceLevel, ExperiencePoints, MaxLevelMerges, LastSaveTime,
               LastExitTime, LastMergeTime, MergeComboCount, Slots, MaxUnlockLevel, LastCurrencyMultplier,
               CurrencyMultiplierEndTime, LastSpecialDelivery, LastBonusGiftTime, IncrementalGrindCurrency,
               TotalPlayTimeSeconds, PurchasedPartyPass, PurchaseCounts, FreePurchasesThisLevel,
               DailyAdWatchForPlatformTime, DailyAdWatchForPlatform, AdWatchExperienceLevel,
               AdWatchStoreUnlockLevel, HasRequestedReview, HasRequestedNotifications)

} // namespace Kestrix::SaveData
