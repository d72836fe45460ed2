/*
 * Drives a LocalInAppStore one Tick at a time and checks what it reports to its listener and what
 * it keeps on disk. A test builds the store from a catalogue and a script in JSON text, passes a
 * RecordingListener to Initialize, and runs frames until the callbacks have filled the listener's
 * fields. Purchases and restores go through the controller and extensions that the listener was
 * handed. Stores made in one test share a receipts file, so resetting one store and making another
 * plays a restart of the game.
 */
#include "platform/services/store/LocalInAppStore.h"

#include "platform/testing/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace Services
{
namespace
{

// Made to differ from Configuration(): "Retired" is sold here but not registered there, and
// "Unsold" is registered there but missing here. Only "NoAds" has a German entry, so a German
// store has to fall back for the gems.
const char* const Catalogue = R"json({"products": [
    {"key": "NoAds", "type": "NonConsumable", "storefronts": {
        "en": {"title": "No Ads (Tarnwick)", "description": "No adverts", "price": "$4.99", "value": "4.99", "currency": "USD"},
        "de": {"title": "Keine Werbung", "description": "Keine Werbung", "price": "4,99 €", "value": "4.99", "currency": "EUR"}}},
    {"key": "SmallGemPack", "type": "Consumable", "storefronts": {
        "en": {"title": "Gems", "description": "100 gems", "price": "$0.99", "value": "0.99", "currency": "USD"}}},
    {"key": "Retired", "type": "NonConsumable", "storefronts": {"en": {"title": "Old", "value": "1"}}}]})json";

// Hears the store and answers each purchase as told.
struct RecordingListener final : IStoreListener
{
    // The pointers are borrowed from the store. The tests use them only until they reset that
    // store, and give the next store a new listener.
    void OnInitialized(IStoreController& c, IStoreExtensions& e) override
    {
        controller = &c;
        extensions = &e;
    }
    void OnInitializeFailed(StoreInitFailureReason reason, const std::string&) override { failedStart = reason; }
    // The key is copied, so the record does not depend on the product reference after the call.
    // The returned answer decides whether the transaction is finished (Complete) or stays open and
    // is delivered again (Pending).
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override
    {
        processed.push_back(product.definition.key);
        return answer;
    }
    void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailureReason reason) override
    {
        failed.emplace_back(product.definition.key, reason);
    }

    IStoreController* controller = nullptr;
    IStoreExtensions* extensions = nullptr;
    std::optional<StoreInitFailureReason> failedStart;
    // Set this before running the frames that deliver a purchase, since it is read at the moment
    // of delivery.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    std::vector<std::string> processed;
    std::vector<std::pair<std::string, StorePurchaseFailureReason>> failed;
};

// The order matters: tests index products() by it. SmallGemPack is 0, NoAds is 1, Unsold is 2, and
// what only the catalogue knows follows from 3.
StoreConfiguration Configuration()
{
    StoreConfiguration configuration;
    configuration.AddProduct("SmallGemPack", StoreProductType::Consumable, {{"GooglePlay", "gems.small"}});
    configuration.AddProduct("NoAds", StoreProductType::NonConsumable, {{"GooglePlay", "noads"}});
    configuration.AddProduct("Unsold", StoreProductType::NonConsumable, {});
    return configuration;
}

class LocalInAppStoreTest : public ::testing::Test
{
protected:
    // Every store made here gets the same receipts path, which is how a later store finds what an
    // earlier one wrote. The defaults give an unscripted English store without the Apple
    // extension.
    std::unique_ptr<LocalInAppStore> MakeStore(const char* script = "{}", std::string language = "en", bool apple = false)
    {
        return std::make_unique<LocalInAppStore>(LocalInAppStore::Options{
            StoreCatalogue::Parse(Catalogue), StoreScript::Parse(script), folder.path() / "store" / "receipts.json",
            std::move(language), apple});
    }
    // Stands in for the game loop: the tests count time in calls to Tick, not in seconds, so the
    // frame numbers in the scripts can be checked exactly.
    static void Frames(LocalInAppStore& store, int n)
    {
        for (int i = 0; i < n; ++i)
            store.Tick();
    }
    // Starts the store for the listener.
    static void Start(LocalInAppStore& store, RecordingListener& listener)
    {
        // One frame is enough because the scripts used with this helper leave initFrames at its
        // default of 1. A test that sets initFrames has to call Initialize and Frames itself. The
        // function returns void because ASSERT_NE requires it.
        store.Initialize(listener, Configuration());
        Frames(store, 1);
        ASSERT_NE(listener.controller, nullptr);
    }

    // As a fixture member it outlives the stores, which are locals of the test bodies. GoogleTest
    // builds a new fixture for each test, so receipts do not leak from one test into another.
    Engine::Testing::TempFolder folder;
};

TEST_F(LocalInAppStoreTest, StartsAFrameLaterWithTheStorefrontOfTheLanguage)
{
    auto store = MakeStore(R"({"initFrames": 3})", "de");
    RecordingListener listener;
    store->Initialize(listener, Configuration());
    // Two of the three scripted frames: the listener must still be waiting. The third Tick below
    // completes the start.
    Frames(*store, 2);
    EXPECT_EQ(listener.controller, nullptr) << "not before initFrames";
    Frames(*store, 1);
    ASSERT_NE(listener.controller, nullptr);

    const auto& products = listener.controller->products();
    ASSERT_EQ(products.size(), 4u) << "the game's products in its order, then what else the store sells";
    EXPECT_EQ(products[0].definition.key, "SmallGemPack");
    EXPECT_EQ(products[1].metadata.localizedTitle, "Keine Werbung");
    EXPECT_EQ(products[1].metadata.localizedPriceString, "4,99 €");
    EXPECT_EQ(products[1].metadata.isoCurrencyCode, "EUR");
    // The amount comes from the entry's "value" of 4.99, not from the display text "4,99 €" with
    // its comma: 4.99 times 100 gives 499.
    EXPECT_EQ(products[1].metadata.localizedPrice.TimesTruncated(100), 499);
    EXPECT_EQ(products[0].metadata.localizedTitle, "Gems") << "English where the language has no storefront";
    EXPECT_FALSE(products[2].availableToPurchase) << "registered but not sold";
    // A product without a catalogue entry has no texts to show, so the description is absent
    // rather than an empty string.
    EXPECT_FALSE(products[2].metadata.localizedDescription);
    EXPECT_EQ(products[3].definition.key, "Retired");
}

TEST_F(LocalInAppStoreTest, AScriptedStartFailsWithItsReason)
{
    auto store = MakeStore(R"({"init": {"outcome": "fail", "reason": "NoProductsAvailable"}})");
    RecordingListener listener;
    store->Initialize(listener, Configuration());
    // The failure arrives on the frame on which a successful start would have come, and
    // OnInitialized is not called as well.
    Frames(*store, 1);
    EXPECT_EQ(listener.failedStart, StoreInitFailureReason::NoProductsAvailable);
    EXPECT_EQ(listener.controller, nullptr);
}

TEST_F(LocalInAppStoreTest, GrantsAfterThePurchaseFramesAndKeepsReceiptsOfNonConsumablesOnly)
{
    auto store = MakeStore(R"({"purchaseFrames": 4})");
    RecordingListener listener;
    Start(*store, listener);
    // Both purchases are asked for before the same Tick, so with purchaseFrames at 4 both fall due
    // on the fourth one. After three frames nothing may have arrived; after the fourth both are
    // there, in the order they were asked for.
    listener.controller->InitiatePurchase("NoAds");
    listener.controller->InitiatePurchase("SmallGemPack");
    Frames(*store, 3);
    EXPECT_TRUE(listener.processed.empty());
    Frames(*store, 1);
    EXPECT_EQ(listener.processed, (std::vector<std::string>{"NoAds", "SmallGemPack"}));
    EXPECT_TRUE(listener.controller->products()[1].hasReceipt);
    EXPECT_FALSE(listener.controller->products()[1].transactionId.empty());
    EXPECT_FALSE(listener.controller->products()[0].hasReceipt) << "a finished consumable keeps no receipt";

    // The receipt outlives the store.
    store.reset();
    // The new store has a default script and shares no memory with the first, so the receipt seen
    // below can only come from the file.
    auto again = MakeStore();
    RecordingListener next;
    Start(*again, next);
    EXPECT_TRUE(next.controller->products()[1].hasReceipt);
    // A finished transaction keeps its receipt but is not delivered again at a start. Only open
    // ones are.
    EXPECT_TRUE(next.processed.empty()) << "nothing was left open";
}

TEST_F(LocalInAppStoreTest, APendingTransactionComesAgainAtTheNextStartUntilFinished)
{
    auto store = MakeStore();
    RecordingListener listener;
    // Leaves the purchase open after delivery, as a game does that has not yet saved what was
    // bought.
    listener.answer = PurchaseProcessingResult::Pending;
    Start(*store, listener);
    listener.controller->InitiatePurchase("SmallGemPack");
    Frames(*store, 2);
    EXPECT_EQ(store->pendingKeys(), std::vector<std::string>{"SmallGemPack"});
    EXPECT_TRUE(listener.controller->products()[0].hasReceipt) << "open, so still held";
    // Asking again while the first transaction is open is refused on the next frame, without the
    // two frames a purchase normally takes.
    listener.controller->InitiatePurchase("SmallGemPack");
    Frames(*store, 1);
    ASSERT_EQ(listener.failed.size(), 1u);
    EXPECT_EQ(listener.failed[0].second, StorePurchaseFailureReason::ExistingPurchasePending);

    store.reset();
    auto again = MakeStore();
    RecordingListener next;
    Start(*again, next);
    // The new listener answers Complete by default, so this second delivery closes the transaction
    // and the pending list below is empty.
    EXPECT_EQ(next.processed, std::vector<std::string>{"SmallGemPack"});
    EXPECT_TRUE(again->pendingKeys().empty());
}

TEST_F(LocalInAppStoreTest, AGrantWithNobodyListeningIsKeptForTheNextStart)
{
    auto store = MakeStore();
    RecordingListener first;
    Start(*store, first);
    first.controller->InitiatePurchase("NoAds");
    // The listener leaves after asking but before the two purchase frames have passed. The grant
    // then falls due with no one to receive it, and must be neither lost nor counted as finished.
    store->RemoveListener(first);
    Frames(*store, 5);
    EXPECT_TRUE(first.processed.empty());
    EXPECT_EQ(store->pendingKeys(), std::vector<std::string>{"NoAds"});

    RecordingListener second;
    // The same store object is initialized again, without a restart. The open grant is delivered
    // within the single frame that Start runs.
    Start(*store, second);
    EXPECT_EQ(second.processed, std::vector<std::string>{"NoAds"});
}

TEST_F(LocalInAppStoreTest, FailuresTellTheirCodeAndMessageThroughTheHistory)
{
    struct Case
    {
        const char* outcome;
        StorePurchaseFailureReason reason;
        StoreErrorCode code;
    };
    for (const Case& c : {Case{"cancel", StorePurchaseFailureReason::UserCancelled, StoreErrorCode::PaymentCancelled},
                          Case{"decline", StorePurchaseFailureReason::PaymentDeclined, StoreErrorCode::PaymentDeclined},
                          Case{"unavailable", StorePurchaseFailureReason::ProductUnavailable,
                               StoreErrorCode::ProductUnavailable}})
    {
        // The fixture's folder lasts for the whole loop, and each round ends by granting NoAds.
        // Without this the next round would begin with that receipt already on disk.
        std::filesystem::remove_all(folder.path() / "store");
        // For "cancel" the script reads {"purchases": ["cancel", "grant"]}: the first purchase
        // fails and the second succeeds. The temporary string lives until MakeStore returns, and
        // the script has been parsed by then.
        auto store = MakeStore((std::string(R"({"purchases": [")") + c.outcome + R"(", "grant"]})").c_str());
        RecordingListener listener;
        Start(*store, listener);
        listener.controller->InitiatePurchase("NoAds");
        Frames(*store, 2);
        ASSERT_EQ(listener.failed.size(), 1u) << c.outcome;
        EXPECT_EQ(listener.failed[0], std::pair(std::string("NoAds"), c.reason));
        auto& history = listener.extensions->transactionHistory();
        EXPECT_EQ(history.LastStoreSpecificPurchaseErrorCode(), c.code);
        // Checked with ASSERT because the next line dereferences it.
        ASSERT_TRUE(history.LastPurchaseFailureDescription());
        EXPECT_FALSE(history.LastPurchaseFailureDescription()->message.empty());
        EXPECT_TRUE(listener.processed.empty());

        // Takes the script's second entry, which shows that a failure leaves the product free to
        // be bought again.
        listener.controller->InitiatePurchase("NoAds");
        Frames(*store, 2);
        EXPECT_EQ(listener.processed, std::vector<std::string>{"NoAds"}) << "the last outcome repeats";
    }
}

TEST_F(LocalInAppStoreTest, AProductTheStoreDoesNotSellIsUnavailable)
{
    auto store = MakeStore();
    RecordingListener listener;
    Start(*store, listener);
    listener.controller->InitiatePurchase("Unsold");
    // A single frame is enough: the refusal does not wait for purchaseFrames, which is 2 here.
    Frames(*store, 1);
    ASSERT_EQ(listener.failed.size(), 1u);
    EXPECT_EQ(listener.failed[0].second, StorePurchaseFailureReason::ProductUnavailable);
    // The history also records refusals that come from the catalogue, not just outcomes written in
    // the script.
    EXPECT_EQ(listener.extensions->transactionHistory().LastStoreSpecificPurchaseErrorCode(),
              StoreErrorCode::ProductUnavailable);
}

TEST_F(LocalInAppStoreTest, RestoreReplaysReceiptsOnApplePlatformsOnly)
{
    auto android = MakeStore();
    RecordingListener listener;
    Start(*android, listener);
    EXPECT_EQ(listener.extensions->apple(), nullptr);
    listener.controller->InitiatePurchase("NoAds");
    listener.controller->InitiatePurchase("SmallGemPack");
    // Both purchases are granted and completed here. NoAds leaves a receipt behind, the consumable
    // gems do not, and that difference is what the restore below shows.
    Frames(*android, 2);
    android.reset();

    auto apple = MakeStore("{}", "en", true);
    RecordingListener restored;
    Start(*apple, restored);
    ASSERT_NE(restored.extensions->apple(), nullptr);
    // Empty until the callback runs, so a callback that never came can be told from one that
    // reported false. It is captured by reference and must outlive the frame below.
    std::optional<bool> answer;
    restored.extensions->apple()->RestoreTransactions([&](bool ok) { answer = ok; });
    Frames(*apple, 1);
    EXPECT_EQ(answer, true);
    // The exact match also shows that starting the store delivered nothing by itself; the one
    // entry comes from the restore.
    EXPECT_EQ(restored.processed, std::vector<std::string>{"NoAds"}) << "consumed gems are not restored";
}

TEST_F(LocalInAppStoreTest, ADamagedReceiptsFileIsSetAsideNotOverwritten)
{
    // An ofstream does not create missing directories. The unnamed stream on the next statement
    // closes at its end, so the text is on disk before the store is made.
    std::filesystem::create_directories(folder.path() / "store");
    // This is well-formed JSON, but its transaction carries nothing except an id. Damage therefore
    // means content that does not fit as well as broken syntax.
    std::ofstream(folder.path() / "store" / "receipts.json") << R"({"nextTransaction": 3, "transactions": [{"id": 1}]})";
    auto store = MakeStore();
    // The file has already been moved when the constructor returns, before Initialize or any
    // frame.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "store" / "receipts.json.damaged"));
    RecordingListener listener;
    Start(*store, listener);
    listener.controller->InitiatePurchase("NoAds");
    Frames(*store, 2);
    EXPECT_EQ(listener.processed, std::vector<std::string>{"NoAds"}) << "the store goes on, empty";
    // Read after a purchase has completed, so the check also covers that later writes leave the
    // set-aside copy alone.
    std::ifstream aside(folder.path() / "store" / "receipts.json.damaged");
    std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_NE(kept.find("\"id\": 1"), std::string::npos);
}

} // namespace
} // namespace Services
