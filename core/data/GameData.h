#pragma once

#include "core/data/AccessoryData.h"
#include "core/data/BoostData.h"
#include "core/data/CalendarDay.h"
#include "core/data/CurrencySpriteDictionary.h"
#include "core/data/EnvironmentConfig.h"
#include "core/data/PackData.h"
#include "core/data/PrizeTrackItem.h"
#include "core/data/PurchaseData.h"
#include "core/util/localization/Language.h"
#include "platform/json/Describe.h"
#include "platform/runtime/DateTime.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class AssetLoaders;
}

namespace Zoravel::Data
{

// The game's fixed economy constants and catalogues, one asset for the whole run, loaded from JSON
// (plain form) and read-only once loaded. The defaults are those of a newly created asset.
// Sprites are named by their id: the front end draws them.
class GameData
{
public:
    std::vector<CalendarDay> CalendarItems;
    std::vector<Kestrix::Data::PurchaseData> Purchases;
    std::vector<Kestrix::Data::BoostData> Boosts;
    std::vector<AccessoryData> Accessories;
    std::optional<Kestrix::Data::PackData> StarterPack;
    Engine::DateTime EventEndDate;
    std::vector<PrizeTrackItem> PrizeTrack;
    float GiftUnlockChance = 0.2f;
    float MoreGiftUnlockChance1 = 0.3f;
    float MoreGiftUnlockChance2 = 0.4f;
    float CurrencyMultiplier = 2.0f;
    float OfflineCurrencyGenerationFactor = 0.1f;
    float OfflineCurrencyGenerationMaxHours = 3.0f;
    int CurrencyMultiplierDurationInSeconds = 7200;
    int CurrencyMultiplierLimitInSeconds = 28800;
    int SpecialGiftDurationInSeconds = 7200;
    int MergeComboDurationMS = 3000;
    int StoreUnlockThreshold = 4;
    int CurrencyDoublerUnlockThreshold = 6;
    std::string PrivacyPolicyURL; // the shipped asset names the page
    std::vector<Kestrix::Config::EnvironmentConfig> EnvironmentConfigs;
    Kestrix::Localization::Language LanguageOverride = Kestrix::Localization::Language::Auto;
    int StarterPackUnlockAnimalLevel = 7;
    int ExplorerPackUnlockAnimalLevel = 12;
    int StarterPackTimeLimitInSeconds = 86400;
    Kestrix::Views::CurrencySpriteDictionary CurrencyIcons;
    std::string DownloadIcon;
    std::string GiftIcon;
    std::string GemsIcon;
    std::string DayIcon;
    std::string NightIcon;
    std::string CloudIcon;
    std::string CalendarIcon;
    std::string PartyPassIcon;

    // The first environment of that name (exact); throws std::out_of_range when none matches.
    const Kestrix::Config::EnvironmentConfig& GetEnvironmentConfig(std::string_view env) const;
    // The environment named "prod".
    const Kestrix::Config::EnvironmentConfig& GetEnvironmentConfig() const;
    // The first boost of that name (exact); throws std::out_of_range "No boost found with id: " + name.
    const Kestrix::Data::BoostData& GetBoostData(std::string_view name) const;
    // The first boost of that name, or null.
    const Kestrix::Data::BoostData* FindBoostData(std::string_view name) const;
    // The first accessory with the id, or null.
    const AccessoryData* GetAccessoryData(AccessoryId id) const;
};

constexpr auto KxJsonRecord(const GameData*)
{
    return Json::Record<GameData>(
        "Zoravel.Data.GameData", Json::Field("CalendarItems", &GameData::CalendarItems),
        Json::Field("Purchases", &GameData::Purchases), Json::Field("Boosts", &GameData::Boosts),
        Json::Field("Accessories", &GameData::Accessories),
        Json::Field("StarterPack", &GameData::StarterPack),
        Json::Field("EventEndDate", &GameData::EventEndDate),
        Json::Field("PrizeTrack", &GameData::PrizeTrack),
        Json::Field("GiftUnlockChance", &GameData::GiftUnlockChance),
        Json::Field("MoreGiftUnlockChance1", &GameData::MoreGiftUnlockChance1),
        Json::Field("MoreGiftUnlockChance2", &GameData::MoreGiftUnlockChance2),
        Json::Field("CurrencyMultiplier", &GameData::CurrencyMultiplier),
        Json::Field("OfflineCurrencyGenerationFactor", &GameData::OfflineCurrencyGenerationFactor),
        Json::Field("OfflineCurrencyGenerationMaxHours", &GameData::OfflineCurrencyGenerationMaxHours),
        Json::Field("CurrencyMultiplierDurationInSeconds", &GameData::CurrencyMultiplierDurationInSeconds),
        Json::Field("CurrencyMultiplierLimitInSeconds", &GameData::CurrencyMultiplierLimitInSeconds),
        Json::Field("SpecialGiftDurationInSeconds", &GameData::SpecialGiftDurationInSeconds),
        Json::Field("MergeComboDurationMS", &GameData::MergeComboDurationMS),
        Json::Field("StoreUnlockThreshold", &GameData::StoreUnlockThreshold),
        Json::Field("CurrencyDoublerUnlockThreshold", &GameData::CurrencyDoublerUnlockThreshold),
        Json::Field("PrivacyPolicyURL", &GameData::PrivacyPolicyURL),
        Json::Field("EnvironmentConfigs", &GameData::EnvironmentConfigs),
        Json::Field("LanguageOverride", &GameData::LanguageOverride),
        Json::Field("StarterPackUnlockAnimalLevel", &GameData::StarterPackUnlockAnimalLevel),
        Json::Field("ExplorerPackUnlockAnimalLevel", &GameData::ExplorerPackUnlockAnimalLevel),
        Json::Field("StarterPackTimeLimitInSeconds", &GameData::StarterPackTimeLimitInSeconds),
        Json::Field("CurrencyIcons", &GameData::CurrencyIcons),
        Json::Field("DownloadIcon", &GameData::DownloadIcon), Json::Field("GiftIcon", &GameData::GiftIcon),
        Json::Field("GemsIcon", &GameData::GemsIcon), Json::Field("DayIcon", &GameData::DayIcon),
        Json::Field("NightIcon", &GameData::NightIcon), Json::Field("CloudIcon", &GameData::CloudIcon),
        Json::Field("CalendarIcon", &GameData::CalendarIcon),
        Json::Field("PartyPassIcon", &GameData::PartyPassIcon));
}

// Lets Resources and asset bundles load the game data from its JSON text; a text that cannot be
// read throws std::runtime_error with the reason.
void RegisterGameDataLoader(Engine::AssetLoaders& loaders);

} // namespace Zoravel::Data
