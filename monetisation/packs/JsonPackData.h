#pragma once

#include "core/data/AccessoryId.h"
#include "core/data/IPackData.h"
#include "core/data/PackData.h"
#include "core/data/WorldId.h"
#include "platform/json/Describe.h"

#include <string>
#include <string_view>
#include <vector>

namespace Kestrix::Packs
{

// The entries of one offer of the remote special-offer list. Every key may be absent and then
// reads as its type's zero value.
struct JsonMtxPackItem final : Data::IMtxPackItem
{
    std::vector<Data::PurchaseData::Id> possibleItems;
    bool mustSatisfy = false;

    bool MustSatisfy() const override { return mustSatisfy; }
    std::span<const Data::PurchaseData::Id> PossibleItems() const override { return possibleItems; }
};
KX_JSON_RECORD(JsonMtxPackItem, "", possibleItems, mustSatisfy)

struct JsonCurrencyPackItem final : Data::ICurrencyPackItem
{
    Data::CurrencyType currency = {};
    Data::CurrencyRewardType reward = {};
    int value = 0;
    std::string nameToken;
    std::string descriptionToken;
    std::string iconName;

    Data::CurrencyType Currency() const override { return currency; }
    Data::CurrencyRewardType Reward() const override { return reward; }
    int Value() const override { return value; }
    const std::string& NameToken() const override { return nameToken; }
    const std::string& DescriptionToken() const override { return descriptionToken; }
    // A remote offer names no sprite of ours.
    const std::string& Icon() const override { return noIcon_; }

private:
    std::string noIcon_;
};
KX_JSON_RECORD(JsonCurrencyPackItem, "", currency, reward, value, nameToken, descriptionToken, iconName)

struct JsonAccessoryPackItem final : Data::IAccessoryPackItem
{
    ::Zoravel::Data::AccessoryId accessoryId = {};

    ::Zoravel::Data::AccessoryId AccessoryId() const override { return accessoryId; }
};
KX_JSON_RECORD(JsonAccessoryPackItem, "", accessoryId)

struct JsonBoostPackItem final : Data::IBoostPackItem
{
    std::string boostId;

    const std::string& BoostId() const override { return boostId; }
};
KX_JSON_RECORD(JsonBoostPackItem, "", boostId)

// One offer of the remote list. An absent worldRequirement is the first world and an absent
// catalogId is BetterBundle1, as their zero values; priority and worldRequirement only steer the
// choice of offer.
struct JsonPackData final : Data::IPackData
{
    std::string packId;
    int priority = 0;
    Data::PurchaseData::Id catalogId = {};
    std::vector<JsonMtxPackItem> mtxItems;
    std::vector<JsonCurrencyPackItem> currencyItems;
    std::vector<JsonAccessoryPackItem> accessoryItems;
    std::vector<JsonBoostPackItem> boostItems;
    bool showDynamicItems = false;
    std::string backgroundImageUrl;
    std::string iconImageUrl;
    int gemCost = 0;
    bool hideDiscountText = false;
    float discountFactor = 0.0f;
    float durationInHours = 0.0f;
    int minXpLevel = 0;
    ::Zoravel::Game::WorldId worldRequirement = ::Zoravel::Game::WorldId::World1;

    const std::string& PackId() const override { return packId; }
    Data::PurchaseData::Id CatalogId() const override { return catalogId; }
    std::vector<const Data::IMtxPackItem*> MtxItems() const override
    {
        return Data::ItemPointers<Data::IMtxPackItem>(mtxItems);
    }
    std::vector<const Data::ICurrencyPackItem*> CurrencyItems() const override
    {
        return Data::ItemPointers<Data::ICurrencyPackItem>(currencyItems);
    }
    std::vector<const Data::IAccessoryPackItem*> AccessoryItems() const override
    {
        return Data::ItemPointers<Data::IAccessoryPackItem>(accessoryItems);
    }
    std::vector<const Data::IBoostPackItem*> BoostItems() const override
    {
        return Data::ItemPointers<Data::IBoostPackItem>(boostItems);
    }
    bool ShowDynamicItems() const override { return showDynamicItems; }
    const std::string& BackgroundImageUrl() const override { return backgroundImageUrl; }
    const std::string& IconImageUrl() const override { return iconImageUrl; }
    int GemCost() const override { return gemCost; }
    float DiscountFactor() const override { return discountFactor; }
    float DurationInHours() const override { return durationInHours; }
    int MinXpLevel() const override { return minXpLevel; }
    bool HideDiscountText() const override { return hideDiscountText; }
};
KX_JSON_RECORD(JsonPackData, "", packId, priority, catalogId, mtxItems, currencyItems, accessoryItems, boostItems,
               showDynamicItems, backgroundImageUrl, iconImageUrl, gemCost, hideDiscountText, discountFactor,
               durationInHours, minXpLevel, worldRequirement)

// The offer list: one UTF-8 JSON array of offers. Enumeration values go by name or by number;
// a text that is no such array, or an enumeration value that names nothing, fails the whole list
// with std::runtime_error saying why.
std::vector<JsonPackData> ParseOfferList(std::string_view text);

} // namespace Kestrix::Packs
