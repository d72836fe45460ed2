#pragma once

#include "core/data/PlatformType.h"
#include "core/data/ProductType.h"
#include "platform/json/Describe.h"
#include "platform/runtime/Enum.h"

#include <memory>
#include <string>
#include <vector>

namespace Kestrix::Data
{

struct PackData;

// One real-money product of the game data. An Id's name is the store product key and the key of
// every saved purchase, trial and delivery entry.
struct PurchaseData
{
    enum class Id
    {
        BetterBundle1 = 0,
        BetterBundle2 = 1,
        BetterBundle3 = 2,
        FasterBundles = 3,
        MoreGifts = 4,
        MoreGifts2 = 5,
        NoAds = 6,
        BetterBundle4 = 7,
        BestBaskets = 8,
        DoubleHearts = 9,
        StarterPack1 = 10,
        TinyGemPack = 11,
        SmallGemPack = 12,
        MediumGemPack = 13,
        LargeGemPack = 14,
        ExtraLargeGemPack = 15,
        HugeGemPack = 16,
        MicroGemPack = 17,
        None = 18,
        GemDelivery = 19,
        VipGemDelivery = 20,
        AdPass = 21,
    };
    KX_NESTED_ENUM(Id, "Kestrix.Data.PurchaseData+Id", BetterBundle1, BetterBundle2, BetterBundle3,
                   FasterBundles, MoreGifts, MoreGifts2, NoAds, BetterBundle4, BestBaskets, DoubleHearts,
                   StarterPack1, TinyGemPack, SmallGemPack, MediumGemPack, LargeGemPack, ExtraLargeGemPack,
                   HugeGemPack, MicroGemPack, None, GemDelivery, VipGemDelivery, AdPass)

    PurchaseData();
    PurchaseData(PurchaseData&&) noexcept;
    PurchaseData& operator=(PurchaseData&&) noexcept;
    ~PurchaseData();

    Id PurchaseId = Id::BetterBundle1;
    Data::ProductType ProductType = Data::ProductType::Consumable;
    std::string AppleProductId;
    std::string GoogleProductId;
    std::vector<Id> Requirements; // all bought before this one is offered
    bool InvalidIfAnyOther = false;
    bool HideInStore = false;
    std::string Icon; // sprite id
    std::string ItemBannerText;
    bool Hot = false;
    Util::PlatformType RestrictToPlatform = Util::PlatformType::None; // None: every platform
    int MaxTrials = 0;
    std::string DescriptionTextToken;
    std::unique_ptr<Data::PackData> PackData; // what a consumable or subscription grants; may be absent
};
KX_JSON_RECORD(PurchaseData, "Kestrix.Data.PurchaseData", PurchaseId, ProductType, AppleProductId,
               GoogleProductId, Requirements, InvalidIfAnyOther, HideInStore, Icon, ItemBannerText, Hot,
               RestrictToPlatform, MaxTrials, DescriptionTextToken, PackData)

} // namespace Kestrix::Data
