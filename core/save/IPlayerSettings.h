#pragma once

#include "core/data/AccessoryIdFwd.h"
#include "core/data/AccessoryLookup.h"
#include "core/data/BoostInventoryItem.h"
#include "core/data/NotificationStatus.h"
#include "core/data/PackType.h"
#include "core/data/PurchaseData.h"
#include "core/data/TutorialType.h"
#include "core/data/WorldId.h"
#include "core/data/WorldUnlockStrategyType.h"
#include "core/data/badges/WorldBadge.h"
#include "core/save/ActiveBoostItem.h"
#include "core/save/DailyDeliveryState.h"
#include "core/save/ISaveData.h"
#include "core/save/PlayerFlag.h"
#include "core/save/UserPromptStatus.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Guid.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Kestrix::SaveData
{

// The global record as features see it: everything not tied to one world. Features change it in
// place and ask the save manager for a settings save; nothing here writes a file. The current
// world changes only through SetCurrentWorld. PlayerSettings is the stored record.
class IPlayerSettings : public ISaveData
{
public:
    using ProductId = Data::PurchaseData::Id;

    Engine::Guid PlayerId; // for the cloud save
    Engine::Guid SurveyId; // towards in-game surveys
    bool SoundsOn = true;
    bool MusicOn = true;
    bool VibrationOn = true;
    bool UnlockedOtherBiome = false;
    Engine::DateTime FirstInstallTime;
    std::optional<std::string> FirstInstallVersion; // null until the privacy agreement
    // Nothing only when the file says null.
    std::optional<UserPromptStatus> PromptStatus = UserPromptStatus();
    Engine::DateTime LastPromptTime;
    Zoravel::Game::WorldId StartingWorld = Zoravel::Game::WorldId::None; // None until chosen
    bool AgreedToPrivacyPolicy = false;
    std::map<ProductId, bool> PurchaseStatus; // true when bought; an applied consumable goes back to false
    std::map<ProductId, Engine::DateTime> ActiveUpgradeTrialEndTimes;
    std::map<ProductId, int> UpgradeTrialUseCounts;
    Engine::DateTime LastProductTrialUse;
    std::int64_t TotalPlayTimeSeconds = 0;
    std::map<std::string, Data::BoostInventoryItem> BoostInventory; // by boost name
    std::vector<ActiveBoostItem> ActiveBoosts;
    std::map<Zoravel::Data::AccessoryId, int> AccessoryInventory;
    std::map<Zoravel::Data::AccessoryId, bool> AccessoriesUnlocked;
    std::map<Zoravel::Game::AccessoryLookup, Zoravel::Data::AccessoryId>
        AccessoriesActive; // the accessory each animal of each world wears
    int RetentionGiftsReceived = 0;
    std::map<ProductId, DailyDeliveryState> DailyDeliveries;
    bool AskedAboutCloudSave = false;
    bool CloudSaveEnabled = false;
    std::vector<std::string> analytics_user_ids;
    std::vector<std::string> advertising_ids;
    std::vector<std::string> device_ids;
    bool StarterPackOfferActive = false;
    Zoravel::Game::PackType StarterPackType = Zoravel::Game::PackType::Starter;
    Engine::DateTime StartPackOfferEndInSeconds;         // a date despite the name
    std::int64_t GemBalance = 0;                         // the premium currency
    std::vector<Data::NotificationStatus> Notifications; // red-dot counters
    std::map<PlayerFlag, bool> Flags;
    int NumberOfHoldAdsPrompted = 0;
    Engine::DateTime LastHoldAdPromptTime;
    std::int64_t MergePoints = 0;
    std::vector<Zoravel::Game::WorldId> UnlockedWorlds; // in unlock order
    std::map<Zoravel::Game::WorldId, std::int64_t>
        MergePointSnapShots;                               // merge points when a world's unlock began
    std::map<Zoravel::Game::WorldId, int> ExperienceLevel; // per-world copies of the world records' values
    std::map<Zoravel::Game::WorldId, int> MaxUnlockLevel;
    std::map<Zoravel::Game::WorldId, float> CoinBalance;
    Engine::DateTime LastCloudSave;
    std::string ActiveOfferId; // empty when none
    Engine::DateTime OfferEndDate;
    std::vector<std::string> PurchasedOfferIds;
    std::map<std::string, Engine::DateTime> ShownOfferIds;
    Engine::DateTime OfferStartDate;
    int AdRewardedCount = 0;
    std::optional<std::string> AdRewardClass;
    Engine::DateTime AdRewardRecordTime;
    int MTXCount = 0;
    float MTXTotal = 0.0f;
    std::optional<std::string> MTXClass;
    std::optional<std::string> UQ;
    Engine::DateTime MTXClassRecordTime;
    int CalendarDaysCollected = 0;
    Engine::DateTime LastCalendarCollected;
    std::map<Zoravel::Tutorial::TutorialType, int> TutorialProgress; // stored as "TutorialProgess"
    Zoravel::WorldUnlock::WorldUnlockStrategyType WorldUnlockStrategy =
        Zoravel::WorldUnlock::WorldUnlockStrategyType::None;
    Engine::DateTime LatestFeedEntry;
    std::map<Zoravel::Game::WorldId, Engine::DateTime> CompletedEvents;
    std::string ActiveSurveyId;
    Engine::DateTime SurveyEndDate;
    std::vector<std::string> CompletedSurveyIds;
    std::map<std::string, Engine::DateTime> ShownSurveyIds;
    Engine::DateTime SurveyStartDate;
    int MegaBundleDropAdWatchCount = 0;
    std::vector<int> CollectedReferralPrizes;
    std::optional<std::string> ReferralCode;
    std::optional<std::string> ClaimedReferralCode;
    bool ClaimedReferralBonus = false;
    Engine::DateTime ReferralTabFirstShown;
    std::optional<std::string> ReferralLinkShort; // links, as their text
    std::optional<std::string> ReferralLinkLong;
    std::vector<Zoravel::Badge::WorldBadge> WorldBadges;
    Engine::DateTime ReferralLastForceShow;
    bool BestBasketsEnabled = true;
    Engine::DateTime WorldSelectorOfferStart;
    Engine::DateTime AdPassOfferStart;

    Zoravel::Game::WorldId CurrentWorld() const { return currentWorld_; }
    // Logs "SetCurrentWorld: {0}" with the world's name.
    void SetCurrentWorld(Zoravel::Game::WorldId worldId);

    void MarkAsPurchased(ProductId id);
    // Sets the trial's end and counts one more use.
    void TrialUpgrade(ProductId id, Engine::DateTime endTime);
    // The product's flag goes back to false; its entry stays.
    void ClearItem(ProductId id);
    bool HasPurchasedItem(ProductId id) const;
    // A trial end later than the wall clock's now.
    bool IsTriallingItem(ProductId id) const;
    // Any purchase entry at all, cleared ones included.
    bool HasPurchasedAnyItem() const;
    // Any trial entry, expired or not.
    bool IsTriallingAnyItem() const;
    bool IsProductActive(ProductId id) const;
    // The lowest bundle level the bundle upgrades guarantee: 4 to 1, or 0 without one.
    int MinBundle() const;

    bool operator==(const IPlayerSettings&) const = default;

protected:
    IPlayerSettings() = default;
    IPlayerSettings(const IPlayerSettings&) = default;
    IPlayerSettings& operator=(const IPlayerSettings&) = default;
    IPlayerSettings(IPlayerSettings&&) = default;
    IPlayerSettings& operator=(IPlayerSettings&&) = default;
    ~IPlayerSettings() = default;

    Zoravel::Game::WorldId currentWorld_ = Zoravel::Game::WorldId::World1;
};

} // namespace Kestrix::SaveData
