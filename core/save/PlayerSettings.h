/*
 * Gives the global settings record its concrete type and its JSON form. The class adds
 * construction, comparison and one member to what it inherits from IPlayerSettings, and
 * KxJsonRecord pairs each JSON key with a pointer to the member that holds its value. The methods
 * of the base class work on the same members that the table lists, so there is no separate copy to
 * keep in step. A new stored member needs a declaration and a Field line in the table.
 */
#pragma once

#include "core/data/AccessoryId.h" // the saved maps store the accessories by name
#include "core/save/IPlayerSettings.h"
#include "platform/json/Describe.h"

namespace Kestrix::SaveData
{

// The stored global record, "settings.json". A new record has two fresh random ids, the first
// world current and no starting world yet.
class PlayerSettings final : public IPlayerSettings
{
public:
    // The one data member this class declares itself; the others named in KxJsonRecord are
    // inherited. Its Field line keeps it part of the stored form.
    Engine::DateTime ExplorerPackOfferEndInSeconds; // stored, read by nothing

    // LoadWithMigration makes a new record with emplace(), which takes no arguments, so a record
    // type used there has to be default constructible. What this constructor and the member
    // initializers set is the state a new record starts with. Each call draws its own ids, so two
    // records built in a row do not share them.
    PlayerSettings();

    // Compares the inherited part first and then the member declared here. A member added to this
    // class joins the comparison by itself, but it joins the stored form only through a Field
    // line, so a forgotten line can show up as a difference between a record and its reread copy.
    bool operator==(const PlayerSettings&) const = default;

private:
    // Lets the table below name currentWorld_, which other code reaches through CurrentWorld() and
    // SetCurrentWorld(). The return type is deduced, so a call compiles only where the body has
    // already been seen; the body therefore has to stay in this header.
    friend constexpr auto KxJsonRecord(const PlayerSettings*);
};

// The pointer is never read: its type alone selects this overload, so a null pointer is enough to
// call it. Being constexpr, the function is implicitly inline, and the header can be included in
// many source files without clashing definitions.
constexpr auto KxJsonRecord(const PlayerSettings*)
{
    // The keys are the file format: after a key is changed, values in files already written are no
    // longer found under it, while a member can be renamed freely as long as its key stays. Two
    // keys differ from their members: "CurrentWorld" stands for currentWorld_, and
    // "TutorialProgess" for TutorialProgress, a spelling that must be kept. CurrentWorld is
    // described by its member and not by its setter, so the check that it names a real world is
    // made separately, in KeepInRange.
    return Json::Record<PlayerSettings>(
        "Kestrix.SaveData.PlayerSettings", Json::Field("PlayerId", &PlayerSettings::PlayerId),
        Json::Field("SurveyId", &PlayerSettings::SurveyId), Json::Field("Version", &PlayerSettings::Version),
        Json::Field("SoundsOn", &PlayerSettings::SoundsOn), Json::Field("MusicOn", &PlayerSettings::MusicOn),
        Json::Field("VibrationOn", &PlayerSettings::VibrationOn),
        Json::Field("UnlockedOtherBiome", &PlayerSettings::UnlockedOtherBiome),
        Json::Field("FirstInstallTime", &PlayerSettings::FirstInstallTime),
        Json::Field("FirstInstallVersion", &PlayerSettings::FirstInstallVersion),
        Json::Field("PromptStatus", &PlayerSettings::PromptStatus),
        Json::Field("LastPromptTime", &PlayerSettings::LastPromptTime),
        Json::Field("CurrentWorld", &PlayerSettings::currentWorld_),
        Json::Field("StartingWorld", &PlayerSettings::StartingWorld),
        Json::Field("AgreedToPrivacyPolicy", &PlayerSettings::AgreedToPrivacyPolicy),
        Json::Field("PurchaseStatus", &PlayerSettings::PurchaseStatus),
        Json::Field("ActiveUpgradeTrialEndTimes", &PlayerSettings::ActiveUpgradeTrialEndTimes),
        Json::Field("UpgradeTrialUseCounts", &PlayerSettings::UpgradeTrialUseCounts),
        Json::Field("LastProductTrialUse", &PlayerSettings::LastProductTrialUse),
        Json::Field("TotalPlayTimeSeconds", &PlayerSettings::TotalPlayTimeSeconds),
        Json::Field("BoostInventory", &PlayerSettings::BoostInventory),
        Json::Field("ActiveBoosts", &PlayerSettings::ActiveBoosts),
        Json::Field("AccessoryInventory", &PlayerSettings::AccessoryInventory),
        Json::Field("AccessoriesUnlocked", &PlayerSettings::AccessoriesUnlocked),
        Json::Field("AccessoriesActive", &PlayerSettings::AccessoriesActive),
        Json::Field("RetentionGiftsReceived", &PlayerSettings::RetentionGiftsReceived),
        Json::Field("DailyDeliveries", &PlayerSettings::DailyDeliveries),
        Json::Field("AskedAboutCloudSave", &PlayerSettings::AskedAboutCloudSave),
        Json::Field("CloudSaveEnabled", &PlayerSettings::CloudSaveEnabled),
        Json::Field("analytics_user_ids", &PlayerSettings::analytics_user_ids),
        Json::Field("advertising_ids", &PlayerSettings::advertising_ids),
        Json::Field("device_ids", &PlayerSettings::device_ids),
        Json::Field("StarterPackOfferActive", &PlayerSettings::StarterPackOfferActive),
        Json::Field("StarterPackType", &PlayerSettings::StarterPackType),
        Json::Field("StartPackOfferEndInSeconds", &PlayerSettings::StartPackOfferEndInSeconds),
        Json::Field("ExplorerPackOfferEndInSeconds", &PlayerSettings::ExplorerPackOfferEndInSeconds),
        Json::Field("GemBalance", &PlayerSettings::GemBalance),
        Json::Field("Notifications", &PlayerSettings::Notifications),
        Json::Field("Flags", &PlayerSettings::Flags),
        Json::Field("NumberOfHoldAdsPrompted", &PlayerSettings::NumberOfHoldAdsPrompted),
        Json::Field("LastHoldAdPromptTime", &PlayerSettings::LastHoldAdPromptTime),
        Json::Field("MergePoints", &PlayerSettings::MergePoints),
        Json::Field("UnlockedWorlds", &PlayerSettings::UnlockedWorlds),
        Json::Field("MergePointSnapShots", &PlayerSettings::MergePointSnapShots),
        Json::Field("ExperienceLevel", &PlayerSettings::ExperienceLevel),
        Json::Field("MaxUnlockLevel", &PlayerSettings::MaxUnlockLevel),
        Json::Field("CoinBalance", &PlayerSettings::CoinBalance),
        Json::Field("LastCloudSave", &PlayerSettings::LastCloudSave),
        Json::Field("ActiveOfferId", &PlayerSettings::ActiveOfferId),
        Json::Field("OfferEndDate", &PlayerSettings::OfferEndDate),
        Json::Field("PurchasedOfferIds", &PlayerSettings::PurchasedOfferIds),
        Json::Field("ShownOfferIds", &PlayerSettings::ShownOfferIds),
        Json::Field("OfferStartDate", &PlayerSettings::OfferStartDate),
        Json::Field("AdRewardedCount", &PlayerSettings::AdRewardedCount),
        Json::Field("AdRewardClass", &PlayerSettings::AdRewardClass),
        Json::Field("AdRewardRecordTime", &PlayerSettings::AdRewardRecordTime),
        Json::Field("MTXCount", &PlayerSettings::MTXCount),
        Json::Field("MTXTotal", &PlayerSettings::MTXTotal),
        Json::Field("MTXClass", &PlayerSettings::MTXClass), Json::Field("UQ", &PlayerSettings::UQ),
        Json::Field("MTXClassRecordTime", &PlayerSettings::MTXClassRecordTime),
        Json::Field("CalendarDaysCollected", &PlayerSettings::CalendarDaysCollected),
        Json::Field("LastCalendarCollected", &PlayerSettings::LastCalendarCollected),
        Json::Field("TutorialProgess", &PlayerSettings::TutorialProgress),
        Json::Field("WorldUnlockStrategy", &PlayerSettings::WorldUnlockStrategy),
        Json::Field("LatestFeedEntry", &PlayerSettings::LatestFeedEntry),
        Json::Field("CompletedEvents", &PlayerSettings::CompletedEvents),
        Json::Field("ActiveSurveyId", &PlayerSettings::ActiveSurveyId),
        Json::Field("SurveyEndDate", &PlayerSettings::SurveyEndDate),
        Json::Field("CompletedSurveyIds", &PlayerSettings::CompletedSurveyIds),
        Json::Field("ShownSurveyIds", &PlayerSettings::ShownSurveyIds),
        Json::Field("SurveyStartDate", &PlayerSettings::SurveyStartDate),
        Json::Field("MegaBundleDropAdWatchCount", &PlayerSettings::MegaBundleDropAdWatchCount),
        Json::Field("CollectedReferralPrizes", &PlayerSettings::CollectedReferralPrizes),
        Json::Field("ReferralCode", &PlayerSettings::ReferralCode),
        Json::Field("ClaimedReferralCode", &PlayerSettings::ClaimedReferralCode),
        Json::Field("ClaimedReferralBonus", &PlayerSettings::ClaimedReferralBonus),
        Json::Field("ReferralTabFirstShown", &PlayerSettings::ReferralTabFirstShown),
        Json::Field("ReferralLinkShort", &PlayerSettings::ReferralLinkShort),
        Json::Field("ReferralLinkLong", &PlayerSettings::ReferralLinkLong),
        Json::Field("WorldBadges", &PlayerSettings::WorldBadges),
        Json::Field("ReferralLastForceShow", &PlayerSettings::ReferralLastForceShow),
        Json::Field("BestBasketsEnabled", &PlayerSettings::BestBasketsEnabled),
        Json::Field("WorldSelectorOfferStart", &PlayerSettings::WorldSelectorOfferStart),
        Json::Field("AdPassOfferStart", &PlayerSettings::AdPassOfferStart));
}

} // namespace Kestrix::SaveData
