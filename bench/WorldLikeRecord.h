/*
 * Defines plain data that a benchmark can hand to the JSON code: nested slot entries, maps keyed
 * by an enum and by integers, numbers, flags and dates. The describing macros sit beside the types
 * they name, and the outer record relies on the enum and slot being described above it. A static
 * factory builds a fixed record with no random or clock input, so repeated runs start from equal
 * data.
 */
#pragma once

#include "platform/json/Describe.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Enum.h"

#include <cstdint>
#include <map>

// A record shaped like a world's save: about thirty scalar members, dates, and a board of 50
// slots, for measuring the save path.
namespace Bench
{

enum class PurchaseId
{
    BetterBundle1,
    BetterBundle2,
    NoAds,
};
KX_ENUM(PurchaseId, "Kestrix.Data.PurchaseData+Id", BetterBundle1, BetterBundle2, NoAds)

struct Slot
{
    int Type = 0;
    int ContainerType = 0;
};
// The macro takes member names as written, so renaming a member means changing this list as well.
KX_JSON_RECORD(Slot, "Zoravel.SaveData.TileData", Type, ContainerType)

struct WorldLikeRecord
{
    std::map<PurchaseId, bool> PurchaseStatus;
    int Version = 0, SpawnerTaps = 0, NewUnlockDismissedCount = 0, MergeCount = 0, OpenedBundleCount = 0;
    int TutorialProgress = 0;
    bool TutorialActive = true, NewBiomeClicked = false;
    float CoinBalance = 0;
    int ExperienceLevel = 1, ExperiencePoints = 0, MaxLevelMerges = 0;
    Engine::DateTime LastSaveTime, LastExitTime, LastMergeTime;
    int MergeComboCount = 0;
    std::map<int, Slot> Slots;
    int MaxUnlockLevel = 0;
    Engine::DateTime LastCurrencyMultplier, CurrencyMultiplierEndTime, LastSpecialDelivery, LastBonusGiftTime;
    float IncrementalGrindCurrency = 0;
    std::int64_t TotalPlayTimeSeconds = 0;
    bool PurchasedPartyPass = false;
    std::map<int, int> PurchaseCounts;
    int FreePurchasesThisLevel = 0;
    Engine::DateTime DailyAdWatchForPlatformTime;
    int DailyAdWatchForPlatform = 0, AdWatchExperienceLevel = 0, AdWatchStoreUnlockLevel = 0;
    bool HasRequestedReview = false, HasRequestedNotifications = true;

    // A busy mid-game world: every slot filled, a few purchases, real dates and balances.
    static WorldLikeRecord Busy()
    {
        WorldLikeRecord record;
        // Types cycle through 1 to 12 and container types through 0 to 2, so slot 13 gets type 2
        // and container type 1. The braces fill Slot by position, so swapping its two members
        // would silently swap these values.
        for (int i = 0; i < 50; ++i)
            record.Slots[i] = Slot{1 + i % 12, i % 3};
        // Keys 0 to 11 get counts 0 to 33, the first being a present entry with a zero count.
        for (int i = 0; i < 12; ++i)
            record.PurchaseCounts[i] = i * 3;
        record.PurchaseStatus[PurchaseId::NoAds] = true;
        // A float near this size steps by 0.125, so the stored balance is 1234567.875.
        record.CoinBalance = 1234567.89f;
        record.IncrementalGrindCurrency = 0.125f;
        record.TotalPlayTimeSeconds = 987654;
        record.LastSaveTime = Engine::DateTime(2024, 7, 1, 12, 0, 0, Engine::DateTimeKind::Local);
        // Differs in form from the save time by its extra 250 argument; the end time below differs
        // by being Utc. The five dates not set here keep their default value.
        record.LastExitTime = Engine::DateTime(2024, 7, 1, 11, 59, 59, 250, Engine::DateTimeKind::Local);
        record.CurrencyMultiplierEndTime = Engine::DateTime(2024, 7, 2, 0, 0, 0, Engine::DateTimeKind::Utc);
        return record;
    }
};
// Lists every member in declaration order; a new member has to be added here too to be described.
KX_JSON_RECORD(WorldLikeRecord, "Kestrix.SaveData.PlayerData", PurchaseStatus, Version, SpawnerTaps,
               NewUnlockDismissedCount, MergeCount, OpenedBundleCount, TutorialProgress, TutorialActive,
               NewBiomeClicked, CoinBalance, ExperienceLevel, ExperiencePoints, MaxLevelMerges, LastSaveTime,
               LastExitTime, LastMergeTime, MergeComboCount, Slots, MaxUnlockLevel, LastCurrencyMultplier,
               CurrencyMultiplierEndTime, LastSpecialDelivery, LastBonusGiftTime, IncrementalGrindCurrency,
               TotalPlayTimeSeconds, PurchasedPartyPass, PurchaseCounts, FreePurchasesThisLevel,
               DailyAdWatchForPlatformTime, DailyAdWatchForPlatform, AdWatchExperienceLevel,
               AdWatchStoreUnlockLevel, HasRequestedReview, HasRequestedNotifications)

} // namespace Bench
