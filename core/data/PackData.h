/*
 * Stores offer packs and their items as plain records, described for JSON and read through the
 * interfaces of IPackData.h. PackData owns its item lists by value; its list methods build vectors
 * of interface pointers into them, while its text getters return references to the members. The
 * pack must outlive these pointers and references, and its lists must not be resized while the
 * pointers are in use. CurrencyPackItem also serves the prize tracks, so changing its fields or
 * keys changes that data too.
 */
#pragma once

#include "core/data/AccessoryId.h"
#include "core/data/CurrencyType.h"
#include "core/data/IPackData.h"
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
    // A value of 600 at an income of 50 hearts per second is worth 30000; as Fixed it stays 600.
    Multiplier = 1, // the value times the current heart income per second
};
KX_ENUM(CurrencyRewardType, "Kestrix.Data.CurrencyRewardType", Fixed, Multiplier)

// Products granted with a pack: the first of possibleItems the player may still buy.
struct MtxPackItem final : IMtxPackItem
{
    // The order is the order of preference. With BetterBundle1 and BetterBundle2 listed, a player
    // who can no longer buy the first gets the second; when neither is left the item yields
    // nothing, and mustSatisfy then decides whether the pack is still offered.
    std::vector<PurchaseData::Id> possibleItems;
    bool mustSatisfy = false;

    bool MustSatisfy() const override { return mustSatisfy; }
    // A view into possibleItems, not a copy: it dangles once the vector reallocates or the item is
    // destroyed.
    std::span<const PurchaseData::Id> PossibleItems() const override { return possibleItems; }
};
KX_JSON_RECORD(MtxPackItem, "Kestrix.Data.MtxPackItem", possibleItems, mustSatisfy)

struct CurrencyPackItem final : ICurrencyPackItem
{
    CurrencyType currency = CurrencyType::Gems;
    CurrencyRewardType reward = CurrencyRewardType::Fixed;
    int value = 0;
    std::string nameToken;
    std::string descriptionToken;
    std::string icon; // sprite id

    CurrencyType Currency() const override { return currency; }
    CurrencyRewardType Reward() const override { return reward; }
    int Value() const override { return value; }
    const std::string& NameToken() const override { return nameToken; }
    const std::string& DescriptionToken() const override { return descriptionToken; }
    const std::string& Icon() const override { return icon; }
};
KX_JSON_RECORD(CurrencyPackItem, "Kestrix.Data.CurrencyPackItem", currency, reward, value, nameToken,
               descriptionToken, icon)

struct AccessoryPackItem final : IAccessoryPackItem
{
    ::Zoravel::Data::AccessoryId accessoryId = ::Zoravel::Data::AccessoryId::CowboyHat;

    ::Zoravel::Data::AccessoryId AccessoryId() const override { return accessoryId; }
};
KX_JSON_RECORD(AccessoryPackItem, "Kestrix.Data.AccessoryPackItem", accessoryId)

struct BoostPackItem final : IBoostPackItem
{
    std::string boostId; // a boost of the game data

    const std::string& BoostId() const override { return boostId; }
};
KX_JSON_RECORD(BoostPackItem, "Kestrix.Data.BoostPackItem", boostId)

// The contents of an offer pack kept in the game data: the starter pack and what consumable
// products grant.
struct PackData final : IPackData
{
    // The default is a real product, so a pack sold for gems has to set None explicitly.
    PurchaseData::Id id = PurchaseData::Id::BetterBundle1; // the product that sells it; None: sold for gems
    std::vector<MtxPackItem> mtxItems;
    std::vector<CurrencyPackItem> currencyItems;
    std::vector<AccessoryPackItem> accessoryItems;
    std::vector<BoostPackItem> boostItems;
    float discountFactor = 0.0f;
    std::string packId;
    bool showDynamicItems = true;
    std::string backgroundImageUrl;
    std::string iconImageUrl;
    int gemCost = 0;
    float durationInHours = 0.0f;
    int minXpLevel = 0;
    bool hideDiscountText = false;

    const std::string& PackId() const override { return packId; }
    PurchaseData::Id CatalogId() const override { return id; }
    // The vector is new on each call, but its pointers lead to the elements of mtxItems. None is
    // null, the order is kept, and an empty list gives an empty vector.
    std::vector<const IMtxPackItem*> MtxItems() const override { return ItemPointers<IMtxPackItem>(mtxItems); }
    std::vector<const ICurrencyPackItem*> CurrencyItems() const override
    {
        return ItemPointers<ICurrencyPackItem>(currencyItems);
    }
    std::vector<const IAccessoryPackItem*> AccessoryItems() const override
    {
        return ItemPointers<IAccessoryPackItem>(accessoryItems);
    }
    std::vector<const IBoostPackItem*> BoostItems() const override { return ItemPointers<IBoostPackItem>(boostItems); }
    bool ShowDynamicItems() const override { return showDynamicItems; }
    const std::string& BackgroundImageUrl() const override { return backgroundImageUrl; }
    const std::string& IconImageUrl() const override { return iconImageUrl; }
    int GemCost() const override { return gemCost; }
    float DiscountFactor() const override { return discountFactor; }
    float DurationInHours() const override { return durationInHours; }
    int MinXpLevel() const override { return minXpLevel; }
    bool HideDiscountText() const override { return hideDiscountText; }
};

// The keys are written out because those from PackId on start with a capital where the members do
// not. The strings are the data format: a member can be renamed freely, a key cannot. The
// parameter only selects this overload by type and is not read.
constexpr auto KxJsonRecord(const PackData*)
{
    return Json::Record<PackData>(
        "Kestrix.Data.PackData", Json::Field("id", &PackData::id), Json::Field("mtxItems", &PackData::mtxItems),
        Json::Field("currencyItems", &PackData::currencyItems), Json::Field("accessoryItems", &PackData::accessoryItems),
        Json::Field("boostItems", &PackData::boostItems), Json::Field("discountFactor", &PackData::discountFactor),
        Json::Field("PackId", &PackData::packId), Json::Field("ShowDynamicItems", &PackData::showDynamicItems),
        Json::Field("BackgroundImageUrl", &PackData::backgroundImageUrl),
        Json::Field("IconImageUrl", &PackData::iconImageUrl), Json::Field("GemCost", &PackData::gemCost),
        Json::Field("DurationInHours", &PackData::durationInHours), Json::Field("MinXpLevel", &PackData::minXpLevel),
        Json::Field("HideDiscountText", &PackData::hideDiscountText));
}

} // namespace Kestrix::Data
