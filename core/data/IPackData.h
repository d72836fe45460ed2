#pragma once

#include "core/data/AccessoryIdFwd.h"
#include "core/data/CurrencyType.h"
#include "core/data/PurchaseData.h"

#include <span>
#include <string>
#include <vector>

namespace Kestrix::Data
{

enum class CurrencyRewardType;

// Products granted with a pack: GetItem (monetisation/packs/PackItems.h) picks the first of
// PossibleItems that the player may still buy.
class IMtxPackItem
{
public:
    virtual ~IMtxPackItem() = default;
    // A pack whose must-satisfy item yields no product is no longer offered.
    virtual bool MustSatisfy() const = 0;
    virtual std::span<const PurchaseData::Id> PossibleItems() const = 0;
};

class ICurrencyPackItem
{
public:
    virtual ~ICurrencyPackItem() = default;
    virtual CurrencyType Currency() const = 0;
    virtual CurrencyRewardType Reward() const = 0;
    virtual int Value() const = 0;
    virtual const std::string& NameToken() const = 0;
    virtual const std::string& DescriptionToken() const = 0;
    // A sprite id; empty for none.
    virtual const std::string& Icon() const = 0;
};

class IAccessoryPackItem
{
public:
    virtual ~IAccessoryPackItem() = default;
    virtual ::Zoravel::Data::AccessoryId AccessoryId() const = 0;
};

class IBoostPackItem
{
public:
    virtual ~IBoostPackItem() = default;
    // A boost of the game data.
    virtual const std::string& BoostId() const = 0;
};

// An offer pack, from the game data or from the remote offer list. The item lists are built on
// each call: packs are read when an offer is filled or granted, never per frame.
class IPackData
{
public:
    virtual ~IPackData() = default;

    // Saved in the shown and bought offer lists and sent as "OfferId".
    virtual const std::string& PackId() const = 0;
    // The product that sells the pack for money; None: sold for gems.
    virtual PurchaseData::Id CatalogId() const = 0;
    virtual std::vector<const IMtxPackItem*> MtxItems() const = 0;
    virtual std::vector<const ICurrencyPackItem*> CurrencyItems() const = 0;
    virtual std::vector<const IAccessoryPackItem*> AccessoryItems() const = 0;
    virtual std::vector<const IBoostPackItem*> BoostItems() const = 0;
    // The pack screen lists the contents as cells.
    virtual bool ShowDynamicItems() const = 0;
    // Cloud-storage locations; empty for none.
    virtual const std::string& BackgroundImageUrl() const = 0;
    virtual const std::string& IconImageUrl() const = 0;
    virtual int GemCost() const = 0;
    // The advertised discount, 0 to below 1 (0.4: 40 % off).
    virtual float DiscountFactor() const = 0;
    virtual float DurationInHours() const = 0;
    virtual int MinXpLevel() const = 0;
    virtual bool HideDiscountText() const = 0;
};

// The interface views of a list of item records.
template <class Interface, class Item>
std::vector<const Interface*> ItemPointers(const std::vector<Item>& items)
{
    std::vector<const Interface*> pointers;
    pointers.reserve(items.size());
    for (const Item& item : items)
        pointers.push_back(&item);
    return pointers;
}

} // namespace Kestrix::Data
