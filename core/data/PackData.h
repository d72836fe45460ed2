#pragma once

#include "core/data/AccessoryId.h"
#include "core/data/CurrencyType.h"
#include "core/data/PurchaseData.h"
#include "platform/json/Describe.h"
#include "platform/runtime/Enum.h"

#include <string>
#include <vector>

namespace Kestrix::Data
{

// How a currency item of a pack counts its value.
enum class CurrencyRewardType
{
    Fixed = 0,      // the value itself
    Multiplier = 1, // the value times the current heart income per second
};
KX_ENUM(CurrencyRewardType, "Kestrix.Data.CurrencyRewardType", Fixed, Multiplier)

// Products granted with a pack: the first of possibleItems the player may still buy.
struct MtxPackItem
{
    std::vector<PurchaseData::Id> possibleItems;
    bool mustSatisfy = false;
};
KX_JSON_RECORD(MtxPackItem, "Kestrix.Data.MtxPackItem", possibleItems, mustSatisfy)

struct CurrencyPackItem
{
    CurrencyType currency = CurrencyType::Gems;
    CurrencyRewardType reward = CurrencyRewardType::Fixed;
    int value = 0;
    std::string nameToken;
    std::string descriptionToken;
    std::string icon; // sprite id
};
KX_JSON_RECORD(CurrencyPackItem, "Kestrix.Data.CurrencyPackItem", currency, reward, value, nameToken,
               descriptionToken, icon)

struct AccessoryPackItem
{
    Zoravel::Data::AccessoryId accessoryId = Zoravel::Data::AccessoryId::CowboyHat;
};
KX_JSON_RECORD(AccessoryPackItem, "Kestrix.Data.AccessoryPackItem", accessoryId)

struct BoostPackItem
{
    std::string boostId; // a boost of the game data
};
KX_JSON_RECORD(BoostPackItem, "Kestrix.Data.BoostPackItem", boostId)

// The contents of an offer pack kept in the game data: the starter pack and what consumable
// products grant.
struct PackData
{
    PurchaseData::Id id = PurchaseData::Id::BetterBundle1; // the product that sells it; None: sold for gems
    std::vector<MtxPackItem> mtxItems;
    std::vector<CurrencyPackItem> currencyItems;
    std::vector<AccessoryPackItem> accessoryItems;
    std::vector<BoostPackItem> boostItems;
    float discountFactor = 0.0f;
    std::string PackId;
    bool ShowDynamicItems = true;
    std::string BackgroundImageUrl;
    std::string IconImageUrl;
    int GemCost = 0;
    float DurationInHours = 0.0f;
    int MinXpLevel = 0;
    bool HideDiscountText = false;
};
KX_JSON_RECORD(PackData, "Kestrix.Data.PackData", id, mtxItems, currencyItems, accessoryItems, boostItems,
               discountFactor, PackId, ShowDynamicItems, BackgroundImageUrl, IconImageUrl, GemCost,
               DurationInHours, MinXpLevel, HideDiscountText)

} // namespace Kestrix::Data
