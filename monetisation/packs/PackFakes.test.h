/*
 * Replaces the store, wallet, inventories and pack screen with fakes, so that pack code can run in
 * tests without the game around it. The fakes return what a test put into their public fields or
 * record what they were called with. The catalogue owns its entries and gives plain pointers to
 * the fake store, and the rig at the end joins the fakes to the real granting command. Tests set
 * the fields first, make the call, then read the records.
 */
#pragma once

#include "board/economy/IBuyBoostCommand.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/grid/StubSnapGrid.test.h"
#include "board/purchases/ICatalogItem.h"
#include "board/purchases/IPurchasesView.h"
#include "core/data/AccessoryData.h"
#include "core/data/BoostData.h"
#include "core/data/GameData.h"
#include "core/data/PackData.h"
#include "core/testing/RecordingSaveManager.h"
#include "board/grid/ISnapGrid.h"
#include "monetisation/packs/ApplyPackCommand.h"
#include "monetisation/packs/IPackView.h"
#include "monetisation/store/FakePurchases.test.h"
#include "progression/accessories/IAccessoryInventory.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kestrix::Packs::Tests
{

using ProductId = Data::PurchaseData::Id;

// A catalogue entry whose price, flags and title the test sets.
class TestCatalogItem final : public Store::ICatalogItem
{
public:
    // Title and icon derive from the enumerator's name: DoubleHearts gives "DoubleHearts title"
    // and "icon_DoubleHearts". The price text and the price value are separate arguments, so a
    // test that passes one must pass a matching other.
    TestCatalogItem(Data::PurchaseData::Id id, std::string price = "$4.99",
                    Engine::Decimal value = *Engine::Decimal::Parse("4.99"))
        : id_(id), key_(Engine::EnumToString(id)), title_(key_ + " title"), price_(std::move(price)), value_(value),
          icon_("icon_" + key_)
    {
    }
    const std::string& ProductId() const override { return key_; }
    Data::PurchaseData::Id PurchaseId() const override { return id_; }
    bool HasReceipt() const override { return false; }
    bool AvailableForPurchase() const override { return true; }
    const std::string& Title() const override { return title_; }
    const std::string& Description() const override { return empty_; }
    const std::string& Price() const override { return price_; }
    Engine::Decimal PriceValue() const override { return value_; }
    bool HasRequirements() const override { return hasRequirements; }
    bool HideInStore() const override { return false; }
    Data::ProductType ProductType() const override { return Data::ProductType::NonConsumable; }
    const std::string& Icon() const override { return icon_; }
    const std::string& ItemBannerText() const override { return empty_; }
    bool Hot() const override { return false; }

    // Read anew on each call, so a test may clear it after the entry has joined the catalogue.
    bool hasRequirements = true;

private:
    Data::PurchaseData::Id id_;
    // Must stay declared before title_ and icon_, which are built from it: members are initialised
    // in declaration order, whatever the order of the initialiser list.
    std::string key_;
    std::string title_;
    std::string price_;
    Engine::Decimal value_;
    std::string icon_;
    std::string empty_;
};

// The store's catalogue as a test fills it: entries are kept alive here.
struct TestCatalogue
{
    Store::Tests::FakePurchases purchases;
    // Held by pointer so that entries keep their address while the vector grows; the fake store's
    // list and the references Add returned both rely on it.
    std::vector<std::unique_ptr<TestCatalogItem>> items;

    TestCatalogItem& Add(ProductId id, std::string price = "$4.99", Engine::Decimal value = *Engine::Decimal::Parse("4.99"))
    {
        items.push_back(std::make_unique<TestCatalogItem>(id, std::move(price), value));
        purchases.catalogue.push_back(items.back().get());
        // One entry is enough to make the store ready; a test of the unready store clears the flag
        // after its last Add.
        purchases.ready = true;
        return *items.back();
    }
};

// Counts the calls that refresh or open the shop, so a test can tell how often a grant redrew it;
// the remaining methods do nothing.
class CountingShop final : public Views::IPurchasesView
{
public:
    void ClearItems() override { ++cleared; }
    void UpdateCatalog() override { ++updated; }
    void FilterGems() override { ++gemShops; }
    void QueueForDisplay() override { ++queued; }
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}

    int cleared = 0;
    int updated = 0;
    int gemShops = 0;
    int queued = 0;
};

class FixedIncome final : public Zoravel::Game::ICurrencyGranter
{
public:
    Engine::Sink<float> OnCoinRateUpdated() override { return rate_; }
    float GetCurrencyMultiplier() override { return 1.0f; }
    float GetCurrencyPerSecond() override { return perSecond; }

    // Per-second income that multiplier heart entries are paid by: at 2.5 an entry of 600 pays
    // 1500.
    float perSecond = 0.0f;

private:
    Engine::Event<float> rate_;
};

// Gems with their reasons, and hearts.
class Wallet final : public Zoravel::Game::ICurrencyTracker
{
public:
    Engine::Sink<> OnBalanceUpdated() override { return updated_; }
    void RewardGems(std::int64_t amount, Zoravel::Game::GemRewardReason reason) override
    {
        // Balance and list are kept side by side: the balance gives the sum, the list how many
        // grants made it up and the reason of each.
        gems += amount;
        rewards.emplace_back(amount, reason);
    }
    void AddCoins(float amount) override { hearts += amount; }
    void AddMergePoints(std::int64_t) override {}
    std::int64_t GemBalance() override { return gems; }

    std::int64_t gems = 0;
    // Sums what AddCoins receives, apart from the gems, so a reward paid in the wrong currency
    // shows.
    double hearts = 0;
    std::vector<std::pair<std::int64_t, Zoravel::Game::GemRewardReason>> rewards;

private:
    Engine::Event<> updated_;
};

class RecordingAccessories final : public Zoravel::Accessories::IAccessoryInventory
{
public:
    // A first grant starts from zero, because the map creates the missing entry; the result is the
    // count after adding.
    int AddToInventory(const Zoravel::Data::AccessoryData& data, int qty) override { return owned[data.Id] += qty; }
    std::map<Zoravel::Data::AccessoryId, int> owned;
};

class RecordingBoosts final : public Zoravel::Commands::IBuyBoostCommand
{
public:
    void Invoke(const Zoravel::Commands::BuyBoostSignal&) override {}
    void ShowBoostPurchase(const Data::BoostData&, bool) override {}
    // Names are kept in grant order with repeats, so both the order and the number of grants can
    // be compared.
    void AddBoostToInventory(const Data::BoostData& boost) override { added.push_back(boost.Name); }
    std::vector<std::string> added;
};

// What a pack screen was last filled with.
class RecordingPackView final : public IPackView
{
public:
    void UpdatePackContents(const std::string& title, std::vector<PackCell> contents,
                            const Store::ICatalogItem* catalogItem, PackSale sale,
                            std::shared_ptr<const Data::IPackData> packData, Engine::DateTime offerEndDate) override
    {
        ++fills;
        // The parameter hides the field of the same name, hence this-> here and for sale.
        this->title = title;
        cells = std::move(contents);
        // Only the id is kept, since the catalogue entry may be read during this call only; no
        // value means that no product was passed.
        product = catalogItem ? std::optional(catalogItem->PurchaseId()) : std::nullopt;
        this->sale = sale;
        pack = std::move(packData);
        end = offerEndDate;
    }
    void QueueForDisplay() override { ++queued; }
    void Hide() override { ++hidden; }
    bool IsActiveSelf() const override { return false; }
    void SetImage(Engine::SpritePtr picture) override { image = std::move(picture); }

    int fills = 0;
    int queued = 0;
    int hidden = 0;
    std::string title;
    std::vector<PackCell> cells;
    std::optional<ProductId> product;
    // Has this value before the first fill too; fills tells the two cases apart.
    PackSale sale = PackSale::ForGems;
    std::shared_ptr<const Data::IPackData> pack;
    Engine::DateTime end;
    Engine::SpritePtr image;
};

// A board that only announces new animal levels.
using UnlockBoard = Zoravel::Game::Tests::StubSnapGrid;

// Game data with two boosts and two accessories.
inline Zoravel::Data::GameData PackGameData()
{
    Zoravel::Data::GameData data;
    // The display name differs from the name used as id, so a test can tell the lookup key
    // "Doubler" from the text "Doubler boost".
    for (const char* name : {"Doubler", "Tripler"})
    {
        Data::BoostData boost;
        boost.Name = name;
        boost.DisplayName = std::string(name) + " boost";
        boost.Icon = std::string("icon_") + name;
        data.Boosts.push_back(boost);
    }
    // Any other accessory id is absent from this data, which tests use for entries that cannot be
    // granted.
    for (const auto id : {Zoravel::Data::AccessoryId::CowboyHat, Zoravel::Data::AccessoryId::TopHat})
    {
        Zoravel::Data::AccessoryData accessory;
        accessory.Id = id;
        accessory.Name = Engine::EnumToString(id) + " name";
        accessory.Sprite = "sprite_" + Engine::EnumToString(id);
        data.Accessories.push_back(accessory);
    }
    data.GemsIcon = "icon_gems";
    data.GiftIcon = "icon_gift";
    return data;
}

// The real pack command over fakes.
struct GrantRig
{
    Zoravel::Data::GameData gameData = PackGameData();
    TestCatalogue catalogue;
    Testing::RecordingSaveManager saves;
    CountingShop shop;
    FixedIncome income;
    Wallet wallet;
    RecordingAccessories accessories;
    RecordingBoosts boosts;
    // Declared last because it is built from the members above, which must exist by then. Values a
    // test sets on them later, such as the income, still reach it.
    Zoravel::Commands::ApplyPackCommand command{catalogue.purchases, saves,       shop,     income,
                                                wallet,              accessories, gameData, boosts};
};

} // namespace Kestrix::Packs::Tests
