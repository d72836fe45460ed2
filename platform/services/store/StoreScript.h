#pragma once

#include "platform/services/store/IInAppStore.h"

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Services
{

// A store script or catalogue that does not fit; the message names the place and the problem.
class StoreScriptError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// How one purchase ends: granted, or failed with the reason, the store's code and a message.
struct StorePurchaseOutcome
{
    bool granted = true;
    StorePurchaseFailureReason reason = StorePurchaseFailureReason::Unknown;
    StoreErrorCode code = StoreErrorCode::Unknown;
    std::string message;
    bool operator==(const StorePurchaseOutcome&) const = default;
};

// The behaviour of the local store (the game's --store FILE), a JSON object:
//
//   {"initFrames": 1, "init": "ok" | {"outcome": "fail", "reason": "PurchasingUnavailable"},
//    "purchaseFrames": 2,
//    "purchases": ["grant", "cancel", "decline", "unavailable", {"outcome": "decline", "message": "..."}]}
//
// The purchases are used in order, the last repeating for ever. Every member is optional;
// unknown members, wrong types and values out of range are errors. Unscripted, the store starts
// a frame later and every purchase is granted.
struct StoreScript
{
    static constexpr std::size_t MaxFileBytes = 1 << 20;

    int initFrames = 1;
    std::optional<StoreInitFailureReason> initFailure;
    int purchaseFrames = 2;
    std::vector<StorePurchaseOutcome> purchases{StorePurchaseOutcome{}};

    // Throw StoreScriptError.
    static StoreScript Parse(std::string_view json);
    static StoreScript Load(const std::filesystem::path& file);
    bool operator==(const StoreScript&) const = default;
};

// A product as one storefront sells it.
struct StorefrontEntry
{
    std::string title;
    std::string description;
    std::string price;
    Engine::Decimal value;
    std::string currency;
    bool operator==(const StorefrontEntry&) const = default;
};

// What the store sells, by product key, each with its texts and price per storefront (named by a
// language code such as "en" or "de"):
//
//   {"products": [{"key": "SmallGemPack", "type": "Consumable", "available": true,
//                  "storefronts": {"en": {"title": "Small Gem Pack (Tarnwick)", "description": "100 gems",
//                                         "price": "$0.99", "value": "0.99", "currency": "USD"}}}]}
//
// "value" is a plain decimal text (a number is taken as its shortest text). The list may name
// products the game does not register: the store sells what it has.
struct StoreCatalogue
{
    struct Product
    {
        std::string key;
        StoreProductType type = StoreProductType::Consumable;
        bool available = true;
        std::map<std::string, StorefrontEntry, std::less<>> storefronts;
        bool operator==(const Product&) const = default;
    };
    std::vector<Product> products;

    static StoreCatalogue Parse(std::string_view json);
    static StoreCatalogue Load(const std::filesystem::path& file);

    const Product* Find(std::string_view key) const;
    bool operator==(const StoreCatalogue&) const = default;
};

// The storefront's entry for a language code, else the "en" one, else the first.
const StorefrontEntry* StorefrontFor(const StoreCatalogue::Product& product, std::string_view language);

} // namespace Services
