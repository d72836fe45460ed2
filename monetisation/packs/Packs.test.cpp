/*
 * Tests the path of a pack from its JSON text to the player: reading the two formats, picking the
 * product of an item, granting the contents and filling a pack screen. The granting and filling
 * tests share one mixed pack that holds both entries the game can handle and entries it must skip,
 * so its numbers recur in the expected results. The fixtures build on each other: the filling one
 * adds texts, a formatter and a controller to the granting rig. Skipped entries are checked
 * through the log as well as through the missing reward.
 */
#include "core/data/PackData.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "monetisation/packs/BasePackController.h"
#include "monetisation/packs/JsonPackData.h"
#include "monetisation/packs/PackFakes.test.h"
#include "monetisation/packs/PackItems.h"
#include "platform/json/Serializer.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kestrix::Packs
{
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// PackCell, outside the test namespaces. It makes a failed comparison of cells show their title
// and icon.
void PrintTo(const PackCell& cell, std::ostream* out)
{
    *out << "{" << cell.title << ", " << cell.icon << "}";
}
} // namespace Kestrix::Packs

namespace Kestrix::Packs::Tests
{
namespace
{

using Data::CurrencyRewardType;
using Data::CurrencyType;
using Zoravel::Game::WorldId;

// Matches a part of the message, so a test names only the words it cares about and does not break
// when the rest is reworded.
bool Logged(const Engine::Testing::Harness& harness, Engine::LogType type, std::string_view part)
{
    const std::vector<std::string> messages = harness.Messages(type);
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& message) { return message.find(part) != std::string::npos; });
}

// ---- the two pack formats

TEST(PackFormat, AbsentKeysReadAsTheirZeroValuesInTheOfferListAndAsTheAssetDefaultsInTheGameData)
{
    // A key that is absent and a key holding zero give the same offer, which is why a missing
    // catalogId means a real product and a missing worldRequirement a real world.
    const std::vector<JsonPackData> offers = ParseOfferList(R"([{"packId": "bare"}])");
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].worldRequirement, WorldId::World1) << "not any world";
    EXPECT_EQ(offers[0].CatalogId(), ProductId::BetterBundle1) << "not None";
    EXPECT_FALSE(offers[0].ShowDynamicItems()) << "an offer without the key shows no cells";
    EXPECT_EQ(offers[0].priority, 0);
    EXPECT_TRUE(offers[0].MtxItems().empty());

    // The asset format keeps the defaults of its own record, so the same absent key gives the
    // opposite answer here: cells are shown.
    const Json::ReadResult<Data::PackData> asset = Json::Read<Data::PackData>(R"({"id": "StarterPack1"})");
    ASSERT_TRUE(asset.value) << asset.error;
    EXPECT_TRUE(asset.value->ShowDynamicItems()) << "a game-data pack shows its cells unless told";
    EXPECT_EQ(asset.value->MinXpLevel(), 0);
    EXPECT_EQ(asset.value->CatalogId(), ProductId::StarterPack1);
}

TEST(PackFormat, AnOfferReadsEveryKeyWithEnumerationsByNameOrNumber)
{
    // Names and numbers are mixed on purpose, even within one list: catalogId 18 reads as None,
    // possible item 7 as BetterBundle4 and reward 1 as Multiplier. Renumbering these enumerations
    // would change the meaning of lists that use numbers, and the expectations below would show
    // it.
    const std::vector<JsonPackData> offers = ParseOfferList(R"([{
        "packId": "spring", "priority": 3, "catalogId": 18, "worldRequirement": "None",
        "mtxItems": [{"possibleItems": ["DoubleHearts", 7], "mustSatisfy": true}],
        "currencyItems": [{"currency": "Hearts", "reward": 1, "value": 600, "nameToken": "HEARTS",
                           "descriptionToken": "HEARTS_DESC", "iconName": "heart"}],
        "accessoryItems": [{"accessoryId": "TopHat"}], "boostItems": [{"boostId": "Doubler"}],
        "showDynamicItems": true, "backgroundImageUrl": "gs://b/bg.png", "iconImageUrl": "gs://b/icon.png",
        "gemCost": 250, "hideDiscountText": true, "discountFactor": 0.4, "durationInHours": 48.5, "minXpLevel": 9}])");
    ASSERT_EQ(offers.size(), 1u);
    const JsonPackData& offer = offers[0];
    EXPECT_EQ(offer.PackId(), "spring");
    EXPECT_EQ(offer.priority, 3);
    EXPECT_EQ(offer.CatalogId(), ProductId::None);
    EXPECT_EQ(offer.worldRequirement, WorldId::None);
    ASSERT_EQ(offer.MtxItems().size(), 1u);
    EXPECT_TRUE(offer.MtxItems()[0]->MustSatisfy());
    EXPECT_EQ(std::vector<ProductId>(offer.MtxItems()[0]->PossibleItems().begin(), offer.MtxItems()[0]->PossibleItems().end()),
              (std::vector<ProductId>{ProductId::DoubleHearts, ProductId::BetterBundle4}));
    ASSERT_EQ(offer.CurrencyItems().size(), 1u);
    EXPECT_EQ(offer.CurrencyItems()[0]->Currency(), CurrencyType::Hearts);
    EXPECT_EQ(offer.CurrencyItems()[0]->Reward(), CurrencyRewardType::Multiplier);
    EXPECT_EQ(offer.CurrencyItems()[0]->Value(), 600);
    EXPECT_EQ(offer.CurrencyItems()[0]->DescriptionToken(), "HEARTS_DESC");
    // The text has iconName "heart", which is read into its field but not returned as the sprite.
    EXPECT_EQ(offer.CurrencyItems()[0]->Icon(), "") << "a remote offer names no sprite";
    EXPECT_EQ(offer.AccessoryItems()[0]->AccessoryId(), Zoravel::Data::AccessoryId::TopHat);
    EXPECT_EQ(offer.BoostItems()[0]->BoostId(), "Doubler");
    EXPECT_TRUE(offer.ShowDynamicItems());
    EXPECT_EQ(offer.BackgroundImageUrl(), "gs://b/bg.png");
    EXPECT_EQ(offer.IconImageUrl(), "gs://b/icon.png");
    EXPECT_EQ(offer.GemCost(), 250);
    EXPECT_TRUE(offer.HideDiscountText());
    EXPECT_FLOAT_EQ(offer.DiscountFactor(), 0.4f);
    EXPECT_FLOAT_EQ(offer.DurationInHours(), 48.5f);
    EXPECT_EQ(offer.MinXpLevel(), 9);
}

TEST(PackFormat, AListThatIsNoArrayOfOffersOrNamesAnUnknownValueFailsWhole)
{
    // Each text fails in one way: no content, no JSON, an object in place of the array, then
    // unknown names or numbers in one enumeration field after another. Two of them start with a
    // good offer, to show that it does not survive a bad one behind it.
    const char* bad[] = {
        "",
        "not json",
        R"({"packId": "one"})",
        R"([{"packId": "ok"}, {"packId": "typo", "catalogId": "GemPackXL"}])",
        R"([{"packId": "ok"}, {"packId": "far", "catalogId": 99}])",
        R"([{"packId": "w", "worldRequirement": 77}])",
        R"([{"packId": "c", "currencyItems": [{"currency": "Stars"}]}])",
        R"([{"packId": "r", "currencyItems": [{"reward": 5}]}])",
        R"([{"packId": "a", "accessoryItems": [{"accessoryId": "NoSuchHat"}]}])",
        R"([{"packId": "m", "mtxItems": [{"possibleItems": [40]}]}])",
    };
    for (const char* text : bad)
        EXPECT_THROW(ParseOfferList(text), std::runtime_error) << text;
    // No offers is a valid list and differs from an empty text, which throws.
    EXPECT_TRUE(ParseOfferList("[]").empty());
}

// ---- the product of a product item

TEST(PackItems, GetItemGivesTheFirstProductNotBoughtWhoseRequirementsAreMet)
{
    TestCatalogue catalogue;
    catalogue.Add(ProductId::BetterBundle1);
    // The entry is in the catalogue but closed to the player, which must lead to the next product
    // and not to an error.
    catalogue.Add(ProductId::BetterBundle2).hasRequirements = false;
    catalogue.Add(ProductId::BetterBundle3);
    const CatalogMap map = MakeCatalogMap(catalogue.purchases.ProductCatalog());
    Testing::RecordingSaveManager saves;
    Data::MtxPackItem item;
    item.possibleItems = {ProductId::BetterBundle1, ProductId::BetterBundle2, ProductId::BetterBundle3};

    EXPECT_EQ(GetItem(item, saves.settings, map), ProductId::BetterBundle1);
    saves.settings.MarkAsPurchased(ProductId::BetterBundle1);
    // The first product is bought and the second lacks its requirements, so the walk goes on to
    // the third.
    EXPECT_EQ(GetItem(item, saves.settings, map), ProductId::BetterBundle3) << "the second misses its requirements";
    saves.settings.MarkAsPurchased(ProductId::BetterBundle3);
    // The second product is still not bought here, yet it cannot be offered, so the item has no
    // product left.
    EXPECT_EQ(GetItem(item, saves.settings, map), std::nullopt);
    saves.settings.MarkAsPurchased(ProductId::BetterBundle2);
    EXPECT_EQ(GetItem(item, saves.settings, map), std::nullopt) << "all bought";

    Data::MtxPackItem missing;
    // BetterBundle1 was bought above and is passed over; NoAds is then looked up and not found,
    // which throws.
    missing.possibleItems = {ProductId::BetterBundle1, ProductId::NoAds};
    EXPECT_THROW(GetItem(missing, saves.settings, map), std::out_of_range) << "NoAds is not bought and not listed";
}

// ---- granting a pack

Data::PackData MixedPack()
{
    // The shared pack of the granting and filling tests. Its product, StarterPack1, is what the
    // duplicate check looks at, while the products inside its item are contents that a grant marks
    // as bought.
    Data::PackData pack;
    pack.id = ProductId::StarterPack1;
    pack.packId = "mixed";
    Data::MtxPackItem upgrade;
    // Two candidates for one entry: a grant gives the first that is still open, so a second grant
    // moves on to FasterBundles.
    upgrade.possibleItems = {ProductId::DoubleHearts, ProductId::FasterBundles};
    pack.mtxItems.push_back(upgrade);
    auto currency = [](CurrencyType type, CurrencyRewardType reward, int value)
    {
        Data::CurrencyPackItem item;
        item.currency = type;
        item.reward = reward;
        item.value = value;
        item.descriptionToken = "HEARTS_DESC";
        return item;
    };
    // All four pairings of currency and reward kind. A grant pays 100 + 40 = 140 gems, pays 600
    // seconds of income in hearts and skips the fixed 5 hearts; a screen shows only the first and
    // the third.
    pack.currencyItems = {currency(CurrencyType::Gems, CurrencyRewardType::Fixed, 100),
                          currency(CurrencyType::Gems, CurrencyRewardType::Multiplier, 40),
                          currency(CurrencyType::Hearts, CurrencyRewardType::Multiplier, 600),
                          currency(CurrencyType::Hearts, CurrencyRewardType::Fixed, 5)};
    pack.accessoryItems = {{}, {}};
    pack.accessoryItems[0].accessoryId = Zoravel::Data::AccessoryId::TopHat;
    pack.accessoryItems[1].accessoryId = Zoravel::Data::AccessoryId::XmasTopHat; // not in the game data
    // The repeats of Doubler are not adjacent, so grouping has to work across the list, and
    // Nowhere is a boost that the game data lacks.
    for (const char* boost : {"Doubler", "Tripler", "Doubler", "Nowhere", "Doubler"})
    {
        pack.boostItems.emplace_back();
        pack.boostItems.back().boostId = boost;
    }
    return pack;
}

class GrantTest : public ::testing::Test
{
protected:
    GrantTest()
    {
        // Every product that MixedPack names is listed, so a test that needs a missing one has to
        // name another, such as NoAds.
        rig.catalogue.Add(ProductId::StarterPack1);
        rig.catalogue.Add(ProductId::DoubleHearts);
        rig.catalogue.Add(ProductId::FasterBundles);
        // Makes the 600 hearts entry worth 600 * 2.5 = 1500, a number that cannot be mistaken for
        // the plain value.
        rig.income.perSecond = 2.5f;
    }

    // Declared before the rig, so it is set up first and outlives the rig; its messages are what
    // Logged searches.
    Engine::Testing::Harness harness;
    GrantRig rig;
};

TEST_F(GrantTest, APackGrantsEachEntryOnceAndSkipsWhatTheGameCannotGrant)
{
    rig.command.Invoke(MixedPack(), false);

    EXPECT_TRUE(rig.saves.settings.HasPurchasedItem(ProductId::DoubleHearts));
    EXPECT_FALSE(rig.saves.settings.HasPurchasedItem(ProductId::FasterBundles)) << "only the first product";
    EXPECT_EQ(rig.wallet.gems, 140) << "a multiplier gem entry pays its plain value";
    // One reward for each gem entry, not one for the sum of 140.
    EXPECT_EQ(rig.wallet.rewards.size(), 2u);
    EXPECT_EQ(rig.wallet.rewards[0].second, Zoravel::Game::GemRewardReason::CurrencyPack);
    EXPECT_DOUBLE_EQ(rig.wallet.hearts, 600 * 2.5) << "hearts at the current income; the fixed heart entry pays nothing";
    EXPECT_TRUE(Logged(harness, Engine::LogType::Warning, "Reward type Hearts Fixed is not supported"));
    EXPECT_EQ(rig.accessories.owned, (std::map<Zoravel::Data::AccessoryId, int>{{Zoravel::Data::AccessoryId::TopHat, 1}}));
    EXPECT_TRUE(Logged(harness, Engine::LogType::Warning, "XmasTopHat"));
    EXPECT_EQ(rig.boosts.added, (std::vector<std::string>{"Doubler", "Tripler", "Doubler", "Doubler"}))
        << "three grants of the boost listed three times; the unknown one skipped";
    EXPECT_TRUE(Logged(harness, Engine::LogType::Warning, "Nowhere"));
    // Only a lower bound, as the number of save requests during a grant is not part of what is
    // tested.
    EXPECT_GE(rig.saves.settingsSaveRequests, 1);
    EXPECT_EQ(rig.shop.updated, 2) << "after the product and at the end";
}

TEST_F(GrantTest, WithoutDuplicatesABoughtPackGrantsNothingAndWithThemItGrantsAgain)
{
    // Marks the pack's own product as bought, which is what blocks the grant when duplicates are
    // not allowed.
    rig.saves.settings.MarkAsPurchased(ProductId::StarterPack1);
    rig.command.Invoke(MixedPack(), false);
    EXPECT_EQ(rig.wallet.gems, 0);
    EXPECT_TRUE(rig.boosts.added.empty());
    EXPECT_FALSE(rig.saves.settings.HasPurchasedItem(ProductId::DoubleHearts));

    rig.command.Invoke(MixedPack(), true);
    EXPECT_EQ(rig.wallet.gems, 140);
    // The first grant with duplicates took DoubleHearts, so this one finds it bought and goes on
    // to FasterBundles.
    rig.command.Invoke(MixedPack(), true);
    EXPECT_TRUE(rig.saves.settings.HasPurchasedItem(ProductId::FasterBundles)) << "the next product of the item";
}

TEST_F(GrantTest, AProductTheCatalogueLacksIsSkippedAndTheRestGranted)
{
    Data::PackData pack = MixedPack();
    // NoAds is not in the catalogue of this fixture. The missing product costs the player that
    // entry only: the gems still arrive and no exception leaves the command.
    pack.mtxItems[0].possibleItems = {ProductId::NoAds};
    rig.command.Invoke(pack, true);
    EXPECT_FALSE(rig.saves.settings.HasPurchasedItem(ProductId::NoAds));
    EXPECT_EQ(rig.wallet.gems, 140);
}

// ---- filling a pack screen

class FillingController final : public BasePackController
{
public:
    // Adds nothing to the base class, so the tests see the shared filling code alone.
    explicit FillingController(Services services) : BasePackController(services) {}
};

class FillTest : public GrantTest
{
protected:
    void Fill(Data::PackData pack)
    {
        // The pack is taken by value and moved into a shared pointer of its own, so each fill
        // works on a separate copy and a test can go on changing its pack.
        controller.UpdatePackView(view, "STARTER_PACK_TITLE", rig.saves.settings,
                                  std::make_shared<Data::PackData>(std::move(pack)), end);
    }

    // "Tripler boost" is left out on purpose: the fake gives a missing text back between dollar
    // signs, which shows up in the expected cells. These members must keep their order, as the
    // formatter is built from the texts and the controller from both.
    Localization::Tests::FakeTextProvider texts{{{"STARTER_PACK_TITLE", "Starter pack"},
                                                 {"HEARTS_DESC", "hearts"},
                                                 {"THOUSAND_LONG", "thousand"},
                                                 {"Doubler boost", "Double hearts"}}};
    Util::NumberFormatter formatter{texts};
    FillingController controller{{formatter, rig.income, texts, rig.catalogue.purchases, rig.gameData}};
    RecordingPackView view;
    Engine::DateTime end = Engine::DateTime(2026, 5, 1, 12, 0, 0, Engine::DateTimeKind::Local);
};

TEST_F(FillTest, TheCellsListProductsCurrenciesAccessoriesAndBoostsGroupedWithTheirCount)
{
    // Set after the controller was built and still seen by it. The gem icon comes from
    // PackGameData instead.
    rig.gameData.CurrencyIcons[CurrencyType::Hearts] = "icon_heart";
    Fill(MixedPack());
    ASSERT_EQ(view.fills, 1);
    EXPECT_EQ(view.title, "Starter pack");
    EXPECT_EQ(view.end, end);
    // The order is fixed: products, currencies, accessories, boosts. Hearts show the amount at the
    // current income, 600 * 2.5 = 1500, written as "1.50 thousand". Doubler, listed three times,
    // becomes one cell with (3), at the place where it first appeared; the unknown accessory and
    // boost get no cell.
    EXPECT_EQ(view.cells, (std::vector<PackCell>{{"DoubleHearts title", "icon_DoubleHearts"},
                                                 {"100 Gems", "icon_gems"},
                                                 {"1.50 thousand hearts", "icon_heart"},
                                                 {"TopHat name", "sprite_TopHat"},
                                                 {"Double hearts (3)", "icon_Doubler"},
                                                 {"$Tripler boost$ (1)", "icon_Tripler"}}))
        << "no cell for multiplier gems nor fixed hearts";
    EXPECT_TRUE(Logged(harness, Engine::LogType::Warning, "Reward type Multiplier is not supported"));
    EXPECT_TRUE(Logged(harness, Engine::LogType::Warning, "Reward type Fixed is not supported"));
    EXPECT_EQ(view.sale, PackSale::ForMoney);
    EXPECT_EQ(view.product, ProductId::StarterPack1);
    EXPECT_TRUE(controller.OfferValid());
}

TEST_F(FillTest, TheProductSoldFollowsTheCatalogIdAndWhatWasBought)
{
    Data::PackData gems = MixedPack();
    // None as the catalogue id means that the pack is paid for with gems, whatever products it
    // contains.
    gems.id = ProductId::None;
    Fill(gems);
    EXPECT_EQ(view.sale, PackSale::ForGems);
    EXPECT_EQ(view.product, std::nullopt);

    rig.saves.settings.MarkAsPurchased(ProductId::StarterPack1);
    Fill(MixedPack());
    EXPECT_EQ(view.sale, PackSale::ForMoney);
    // The pack's own product can no longer be sold, so the first open product inside it gives the
    // price.
    EXPECT_EQ(view.product, ProductId::DoubleHearts) << "the first product item is sold in its place";

    Data::PackData noProducts = MixedPack();
    // With StarterPack1 bought and no product item to take its place, the sale falls back to gems.
    noProducts.mtxItems.clear();
    Fill(noProducts);
    EXPECT_EQ(view.sale, PackSale::ForGems);

    // Now the pack does have a product item, but both of its candidates are bought. That differs
    // from having no item at all: the sale is closed and an error is logged.
    rig.saves.settings.MarkAsPurchased(ProductId::DoubleHearts);
    rig.saves.settings.MarkAsPurchased(ProductId::FasterBundles);
    Fill(MixedPack());
    EXPECT_EQ(view.sale, PackSale::NotForSale) << "never at its gem price";
    EXPECT_EQ(view.product, std::nullopt);
    EXPECT_TRUE(Logged(harness, Engine::LogType::Error, "Cannot update pack with null catalog item"));
}

TEST_F(FillTest, AMustSatisfyItemWithoutAProductMakesTheOfferInvalidAndStopsTheProductCells)
{
    Data::PackData pack = MixedPack();
    pack.mtxItems[0].mustSatisfy = true;
    // The copy gives the pack two required items that cannot be met, so neither may add a cell.
    pack.mtxItems.push_back(pack.mtxItems[0]);
    rig.saves.settings.MarkAsPurchased(ProductId::DoubleHearts);
    rig.saves.settings.MarkAsPurchased(ProductId::FasterBundles);
    Fill(pack);
    EXPECT_FALSE(controller.OfferValid());
    // The currency cells still follow: only the products are cut short, not the whole fill.
    EXPECT_EQ(view.cells.front().title, "100 Gems");
    // The static check reaches the same verdict without a screen or a controller.
    EXPECT_FALSE(BasePackController::ArePurchasesValid(pack, rig.saves.settings,
                                                       MakeCatalogMap(rig.catalogue.purchases.ProductCatalog())));

    // The same products are still bought, but the item of this pack is not marked mustSatisfy, so
    // having no product for it does not spoil the offer.
    Fill(MixedPack());
    EXPECT_TRUE(controller.OfferValid()) << "each fill sets it anew";
}

TEST_F(FillTest, NothingIsFilledBeforeTheCatalogueIsReadyAndANullPackIsAnError)
{
    // The fixture's Add calls made the store ready, so the flag has to be cleared here.
    rig.catalogue.purchases.ready = false;
    Fill(MixedPack());
    EXPECT_EQ(view.fills, 0);
    // The store is still not ready at this point, so a null pack is refused even when nothing
    // would be filled.
    EXPECT_THROW(controller.UpdatePackView(view, "T", rig.saves.settings, nullptr, end), std::invalid_argument);
}

} // namespace
} // namespace Kestrix::Packs::Tests
