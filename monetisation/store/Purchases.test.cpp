#include "monetisation/store/Purchases.h"

#include "monetisation/store/CatalogItem.h"
#include "monetisation/store/PurchasesInitializer.h"
#include "monetisation/store/StoreTestKit.test.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace Kestrix::Store
{
namespace
{

using ::testing::ElementsAre;
using Tests::CatalogueEntry;
using Tests::ProductId;
using Tests::Product;
using Type = Data::ProductType;

TEST(CatalogItem, CleanTitleDropsInnermostBracketedGroupsAndKeepsTheRest)
{
    struct Case
    {
        // An absent title differs from an empty one: nullopt gives the text "Null", while "" stays
        // empty.
        std::optional<std::string_view> title;
        const char* clean;
    };
    // In "A (b (c))" the only group with no bracket inside it is "(c)", so "A (b )" is left, and
    // the result is not cleaned a second time. Brackets without a partner stay, and so does the
    // space in front of a dropped group.
    for (const Case& c : {Case{"Gems (Tarnwick)", "Gems "}, Case{"A (b (c))", "A (b )"}, Case{"(x)(y) z", " z"},
                          Case{"No brackets", "No brackets"}, Case{"Open (end", "Open (end"},
                          Case{"Close) (x)", "Close) "}, Case{"", ""}, Case{std::nullopt, "Null"}})
        EXPECT_EQ(CatalogItem::CleanTitle(c.title), c.clean) << c.clean;
}

// Game data defines five products and Sold lists the same five, so a test can tell apart what is
// defined, what is sold and what this platform accepts. The framework builds a new fixture for
// each test, so edits to the rig's game data do not reach the next one.
class PurchasesTest : public ::testing::Test
{
protected:
    PurchasesTest()
    {
        rig.gameData.Purchases.push_back(Product(ProductId::NoAds, Type::NonConsumable));
        rig.gameData.Purchases.push_back(Product(ProductId::SmallGemPack, Type::Consumable, 100));
        // The rig behaves as Android, so this definition is left out at registration although the
        // store still sells the product.
        Data::PurchaseData iosOnly = Product(ProductId::AdPass, Type::NonConsumable);
        iosOnly.RestrictToPlatform = Util::PlatformType::Ios;
        rig.gameData.Purchases.push_back(std::move(iosOnly));
        Data::PurchaseData starter = Product(ProductId::StarterPack1, Type::NonConsumable);
        // The two flags are independent: one makes the requirements fail after any purchase, the
        // other only marks the entry, which stays in the catalogue.
        starter.InvalidIfAnyOther = true;
        starter.HideInStore = true;
        rig.gameData.Purchases.push_back(std::move(starter));
        Data::PurchaseData second = Product(ProductId::BetterBundle2, Type::NonConsumable);
        // Its requirements are unmet until NoAds is bought, which lets a test watch them change
        // after a purchase.
        second.Requirements = {ProductId::NoAds};
        rig.gameData.Purchases.push_back(std::move(second));
    }

    // The prices carry the sums used below: 0.99 is the lowest, 6.99 the highest, and 4.99 + 2.99
    // = 7.98 is the history of two purchases.
    std::vector<std::string> Sold() const
    {
        return {CatalogueEntry("NoAds", "NonConsumable", "4.99"), CatalogueEntry("SmallGemPack", "Consumable", "0.99"),
                CatalogueEntry("AdPass", "NonConsumable", "6.99"), CatalogueEntry("StarterPack1", "NonConsumable", "1.99"),
                CatalogueEntry("BetterBundle2", "NonConsumable", "2.99")};
    }

    // Lives through several Make calls in one test, so event counts and saved settings add up
    // across restarts.
    Tests::StoreRig rig;
};

TEST_F(PurchasesTest, RegistersThisPlatformsProductsAndBuildsTheCatalogueOnceTheStoreAnswers)
{
    rig.Make(Sold());
    int ready = 0;
    // Declared after the counter it captures, so at the end of the scope the connection goes first
    // and no handler can touch a dead local.
    Engine::ScopedConnection heard = rig.purchases->OnCatalogReady().Add([&] { ++ready; });
    rig.purchases->Init();
    EXPECT_THAT(rig.EventNames(), ElementsAre("PurchaseInit_Done")) << "sent before the store answers";
    EXPECT_EQ(rig.purchases->ProductCatalog(), nullptr);
    EXPECT_FALSE(rig.purchases->IsCatalogReady());
    rig.harness.Step();
    EXPECT_TRUE(rig.purchases->IsCatalogReady());
    EXPECT_EQ(ready, 1);
    EXPECT_THAT(rig.EventNames(), ElementsAre("PurchaseInit_Done", "PurchaseInitialized"));

    EXPECT_EQ(rig.purchases->GetPurchaseData(ProductId::AdPass), nullptr) << "an Apple product on Android";
    EXPECT_EQ(rig.Find(ProductId::AdPass), nullptr)
        << "it is sold by the store but never registered, so it is no catalogue entry";
    EXPECT_THAT(rig.harness.Messages(Engine::LogType::Log), ::testing::Contains("Purchase definition missing for AdPass"));

    const ICatalogItem& noAds = *rig.Find(ProductId::NoAds);
    EXPECT_EQ(noAds.ProductId(), "NoAds");
    // The trailing space fits CleanTitle, which removes a bracketed group but not the blank before
    // it.
    EXPECT_EQ(noAds.Title(), "NoAds ");
    EXPECT_EQ(noAds.Price(), "$4.99");
    // Truncation makes this strict: a value even slightly below 4.99 would give 498.
    EXPECT_EQ(noAds.PriceValue().TimesTruncated(100), 499);
    EXPECT_EQ(noAds.Icon(), "icon_NoAds");
    EXPECT_TRUE(noAds.HasRequirements());
    EXPECT_FALSE(noAds.HideInStore());
    EXPECT_TRUE(rig.Find(ProductId::StarterPack1)->HideInStore());
    EXPECT_FALSE(rig.Find(ProductId::BetterBundle2)->HasRequirements()) << "NoAds not bought yet";

    rig.purchases->Init();
    rig.harness.Step();
    EXPECT_EQ(ready, 1) << "a second start is ignored";
}

TEST_F(PurchasesTest, AGrantIsAnnouncedRecordedAndSavedBeforeItsSuccess)
{
    rig.Make(Sold());
    rig.Start();
    std::vector<std::string> journal;
    Engine::ScopedConnection pre = rig.purchases->OnPrePurchaseSuccess().Add(
        [&](const Services::StoreProduct& product)
        {
            // Each entry notes the saved flag and the save count at the moment of the call, so the
            // order of the steps is checked from inside the handlers and not from the final state.
            journal.push_back("pre " + product.definition.key +
                              (rig.saves.settings.HasPurchasedItem(ProductId::NoAds) ? " marked" : "") +
                              " saves=" + std::to_string(rig.saves.forcedSaves));
        });
    Engine::ScopedConnection success = rig.purchases->OnPurchaseSuccess().Add(
        [&](const Services::StoreProduct& product)
        {
            journal.push_back("success " + product.definition.key +
                              (rig.saves.settings.HasPurchasedItem(ProductId::NoAds) ? " marked" : "") +
                              " saves=" + std::to_string(rig.saves.forcedSaves) +
                              " signals=" + std::to_string(rig.probe.fired.size()));
        });
    rig.purchases->PurchaseProduct(ProductId::NoAds);
    rig.harness.Step(2);
    // The first handler sees neither flag nor save, the second sees both. Its signals=0 shows that
    // PurchaseComplete is fired only after the success handlers have been called.
    EXPECT_THAT(journal, ElementsAre("pre NoAds saves=0", "success NoAds marked saves=1 signals=0"));
    EXPECT_THAT(rig.probe.fired, ElementsAre("PurchaseComplete"));
    EXPECT_THAT(rig.EventNames(), ElementsAre("PurchaseInit_Done", "PurchaseInitialized", "PurchaseProduct",
                                              "PurchaseResult", "PurchaseGranted"));
    EXPECT_TRUE(rig.store->pendingKeys().empty()) << "answered complete";
    EXPECT_TRUE(rig.Find(ProductId::NoAds)->HasReceipt());
    EXPECT_TRUE(rig.Find(ProductId::BetterBundle2)->HasRequirements()) << "the catalogue follows the purchase";
}

TEST_F(PurchasesTest, IgnorePurchasesCompletesAtTheStoreAndGrantsNothing)
{
    rig.Make(Sold());
    rig.Start();
    // Set after the start, so the switch has to be read when a purchase is processed and not just
    // once at startup.
    rig.testSettings.SetIgnorePurchases(true);
    int successes = 0;
    Engine::ScopedConnection success =
        rig.purchases->OnPurchaseSuccess().Add([&](const Services::StoreProduct&) { ++successes; });
    rig.purchases->PurchaseProduct(ProductId::NoAds);
    rig.harness.Step(2);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(rig.saves.settings.HasPurchasedAnyItem());
    EXPECT_EQ(rig.saves.forcedSaves, 0);
    EXPECT_TRUE(rig.probe.fired.empty());
    // An empty list means the store was told the purchase is complete, so it will not be delivered
    // again although nothing was granted.
    EXPECT_TRUE(rig.store->pendingKeys().empty());
}

TEST_F(PurchasesTest, AnUnknownKeyIsLeftPendingAndComesAgainAtTheNextStart)
{
    // Has to exist before Make, so that the store finds a pending transaction left by an earlier
    // run, under a key that matches no product id.
    std::ofstream(rig.harness.dataRoot() / "receipts.json")
        << R"({"nextTransaction": 2, "transactions": [{"id": "LOCAL-1", "key": "RetiredProduct", "pending": true}]})";
    for (int start = 1; start <= 2; ++start)
    {
        rig.Make(Sold());
        rig.Start();
        // The event list belongs to the rig, so the count is 1 after the first start and 2 after
        // the second.
        EXPECT_EQ(rig.Count("Purchase_UnknownID"), start);
        EXPECT_EQ(rig.store->pendingKeys(), std::vector<std::string>{"RetiredProduct"});
    }
    EXPECT_THAT(rig.harness.Messages(Engine::LogType::Error), ::testing::Contains("Unknown purchase id RetiredProduct"));
    EXPECT_FALSE(rig.saves.settings.HasPurchasedAnyItem());
}

TEST_F(PurchasesTest, InvalidIfAnyOtherHoldsOnceAnythingWasBoughtEvenACleanedConsumable)
{
    rig.Make(Sold());
    rig.Start();
    EXPECT_TRUE(rig.Find(ProductId::StarterPack1)->HasRequirements());
    // Clearing removes the item's own flag but not the fact that something was once bought, and
    // the rule depends on that fact.
    rig.saves.settings.MarkAsPurchased(ProductId::SmallGemPack);
    rig.saves.settings.ClearItem(ProductId::SmallGemPack);
    EXPECT_FALSE(rig.Find(ProductId::StarterPack1)->HasRequirements());
}

TEST_F(PurchasesTest, PriceRangeAndHistory)
{
    rig.Make(Sold());
    EXPECT_EQ(rig.purchases->GetPriceRangeOfCatalogue().max, 0.0f) << "not ready";
    rig.Start();
    const PriceRange range = rig.purchases->GetPriceRangeOfCatalogue();
    EXPECT_FLOAT_EQ(range.min, 0.99f);
    // 6.99 is the price of AdPass, which has no catalogue entry here, so the range comes from the
    // store's list and not from the catalogue.
    EXPECT_FLOAT_EQ(range.max, 6.99f) << "every product the store lists";
    rig.purchases->PurchaseProduct(ProductId::NoAds);
    rig.purchases->PurchaseProduct(ProductId::BetterBundle2);
    rig.harness.Step(2);
    const PurchaseHistorySummary history = rig.purchases->GetPurchaseHistorySummary();
    EXPECT_EQ(history.count, 2);
    // Compared as decimals, so 4.99 + 2.99 must be exactly 7.98 with no float tolerance.
    EXPECT_EQ(history.localizedValue, *Engine::Decimal::Parse("7.98"));

    rig.gameData.Purchases.clear();
    rig.Make({});
    rig.Start();
    ASSERT_TRUE(rig.purchases->IsCatalogReady());
    const PriceRange empty = rig.purchases->GetPriceRangeOfCatalogue();
    // With no products the range keeps its starting values, so min is above max. Callers must
    // expect this inverted range, which differs from the maximum of 0 given before the catalogue
    // is ready.
    EXPECT_EQ(empty.min, std::numeric_limits<float>::max());
    EXPECT_EQ(empty.max, -std::numeric_limits<float>::max());
}

TEST_F(PurchasesTest, RestoreOnAndroidAnswersFalseAtOnce)
{
    rig.Make(Sold());
    rig.Start();
    // Optional, so that a callback that was never called can be told from one that answered false.
    // No Step follows, hence the answer must come within the call.
    std::optional<bool> answer;
    rig.purchases->RestorePurchases([&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(rig.purchases->SupportsPurchaseRestore());
    EXPECT_EQ(rig.Count("PurchaseRestore"), 0);
    EXPECT_THAT(rig.harness.Messages(Engine::LogType::Warning),
                ::testing::Contains("Restoring purchases not supported on this platform"));
}

TEST_F(PurchasesTest, AFailedPurchaseTellsTheStoresCodeAndMessage)
{
    rig.Make(Sold(), R"({"purchases": [{"outcome": "decline", "message": "Card refused"}]})");
    rig.Start();
    std::vector<std::pair<Services::StoreErrorCode, std::string>> failures;
    Engine::ScopedConnection failed = rig.purchases->OnPurchaseFailure().Add(
        [&](Services::StoreErrorCode code, const std::string& message) { failures.emplace_back(code, message); });
    rig.purchases->PurchaseProduct(ProductId::NoAds);
    rig.harness.Step(2);
    EXPECT_THAT(failures, ElementsAre(std::pair(Services::StoreErrorCode::PaymentDeclined, std::string("Card refused"))));
    const auto& event = rig.analytics.events.back();
    EXPECT_EQ(event.name, "PurchaseFailed");
    EXPECT_THAT(event.parameters, ElementsAre(std::pair(std::string("reason"), std::string("PaymentDeclined")),
                                              std::pair(std::string("message"), std::string("Card refused"))));
    EXPECT_FALSE(rig.saves.settings.HasPurchasedAnyItem());
}

// A purchase asked of a store that is not ready, or failed to start, must still be answered, or
// the buyer's popup would wait without a close button.
TEST_F(PurchasesTest, APurchaseBeforeTheStartOrAfterAFailedOneFailsAsUnavailable)
{
    // The first script keeps the store starting for 50 frames, so it has not answered when the
    // purchase is asked; the second lets the start fail.
    for (const char* script : {R"({"initFrames": 50})", R"({"init": {"outcome": "fail"}})"})
    {
        rig.Make(Sold(), script);
        rig.Start();
        std::vector<Services::StoreErrorCode> failures;
        Engine::ScopedConnection failed = rig.purchases->OnPurchaseFailure().Add(
            [&](Services::StoreErrorCode code, const std::string& message)
            {
                failures.push_back(code);
                EXPECT_FALSE(message.empty());
            });
        rig.purchases->PurchaseProduct(ProductId::NoAds);
        // Checked without a Step, so the failure has to be raised inside PurchaseProduct itself,
        // and the request must not reach the store.
        EXPECT_THAT(failures, ElementsAre(Services::StoreErrorCode::PurchasingUnavailable)) << script;
        EXPECT_TRUE(rig.store->purchasesAsked().empty()) << script;
    }
    // One event for two rounds: only the failed start reports it, the slow one is merely
    // unfinished.
    EXPECT_EQ(rig.Count("PurchaseInit_Failed"), 1);
    EXPECT_THAT(rig.harness.Messages(Engine::LogType::Error),
                ::testing::Contains("StoreListener initialization failed: PurchasingUnavailable"));
}

TEST_F(PurchasesTest, TheInitializerStartsTheStoreOnceThePrivacyPolicyIsAgreed)
{
    rig.Make(Sold());
    PurchasesInitializer initializer(rig.saves, *rig.purchases);
    initializer.Initialize();
    rig.harness.Step();
    EXPECT_EQ(rig.Count("PurchaseInit_Done"), 0);
    rig.saves.settings.AgreedToPrivacyPolicy = true;
    rig.saves.RaiseSettingsChanged();
    // Raised twice on purpose: the second notice must not start the store again, so the count
    // below stays at 1.
    rig.saves.RaiseSettingsChanged();
    rig.harness.Step();
    EXPECT_EQ(rig.Count("PurchaseInit_Done"), 1);
    EXPECT_TRUE(rig.purchases->IsCatalogReady());
}

TEST_F(PurchasesTest, ADuplicateProductStopsTheStart)
{
    // A second definition with the same id ends the start before PurchaseInit_Done is sent, and
    // the catalogue never becomes ready.
    rig.gameData.Purchases.push_back(Product(ProductId::NoAds, Type::NonConsumable));
    rig.Make(Sold());
    rig.Start();
    EXPECT_FALSE(rig.purchases->IsCatalogReady());
    EXPECT_EQ(rig.Count("PurchaseInit_Done"), 0);
}

} // namespace
} // namespace Kestrix::Store
