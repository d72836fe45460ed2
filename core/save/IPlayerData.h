#pragma once

#include "core/data/PurchaseData.h"
#include "core/save/ISaveData.h"
#include "core/save/TileData.h"
#include "platform/runtime/DateTime.h"

#include <cstdint>
#include <map>

namespace Kestrix::SaveData
{

// The saved state of one world as features see it: they change it in place and ask the save
// manager for a save. PlayerData is the stored record.
class IPlayerData : public ISaveData
{
public:
    Engine::DateTime LastSaveTime; // stamped by the save manager before every write
    Engine::DateTime LastExitTime;
    Engine::DateTime LastMergeTime;
    int MergeComboCount = 0;
    float CoinBalance = 0.0f; // hearts
    int ExperienceLevel = 1;
    int ExperiencePoints = 0;
    int MaxLevelMerges = 0;
    std::map<int, Zoravel::SaveData::TileData> Slots; // slot index → tile
    int MaxUnlockLevel = 0;
    std::map<int, int> PurchaseCounts;      // animal level − 1 → animals of that level bought
    Engine::DateTime LastCurrencyMultplier; // spelt as stored; read only by a data fix
    Engine::DateTime CurrencyMultiplierEndTime;
    Engine::DateTime LastSpecialDelivery;
    int TutorialProgress = 0; // 0 to 5 the current step, 6 finished
    bool TutorialActive = true;
    bool NewBiomeClicked = false;
    int OpenedBundleCount = 0;
    int MergeCount = 0;
    int NewUnlockDismissedCount = 0;
    int SpawnerTaps = 0;
    bool HasRequestedReview = false;
    bool HasRequestedNotifications = true;
    int FreePurchasesThisLevel = 0;
    Engine::DateTime LastBonusGiftTime;
    float IncrementalGrindCurrency = 0.0f;
    std::int64_t TotalPlayTimeSeconds = 0;
    bool PurchasedPartyPass = false;
    Engine::DateTime DailyAdWatchForPlatformTime;
    int DailyAdWatchForPlatform = 0;
    int AdWatchExperienceLevel = 0;
    int AdWatchStoreUnlockLevel = 0;

    // The count stored under the index, 0 when there is none.
    int GetPurchaseCount(int index) const;
    void IncrementPurchaseCount(int index);
    // The purchase flag kept per world by early builds, false when there is none.
    virtual bool HasPurchasedItem(Data::PurchaseData::Id id) const = 0;

    bool operator==(const IPlayerData&) const = default;

protected:
    IPlayerData() = default;
    IPlayerData(const IPlayerData&) = default;
    IPlayerData& operator=(const IPlayerData&) = default;
    IPlayerData(IPlayerData&&) = default;
    IPlayerData& operator=(IPlayerData&&) = default;
    ~IPlayerData() = default;
};

} // namespace Kestrix::SaveData
