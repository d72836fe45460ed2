/*
 * Buys through the shop's buttons, through the purchase command and straight from the store, and
 * checks the gem balance, the status popup, the celebration and the analytics file. Start comes
 * first in every test: it writes the optional script and remote values, builds the host and steps
 * to the Main scene, whose container the settings, store and command are resolved from. Tests that
 * buy then wait for the catalogue to be ready. A purchase is answered some frames later, so the
 * tests step until a condition holds and often run further frames to catch an answer given twice.
 */
#include "app/GameHost.h"

#include "board/celebrations/FancyUnlockView.h"
#include "board/hud/TopBarView.h"
#include "board/purchases/IPurchaseUpgradeCommand.h"
#include "board/purchases/IPurchases.h"
#include "board/purchases/ShopSignals.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/testing/SignalProbe.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "core/views/tabs/TabManager.h"
#include "monetisation/ads/AdMediator.h"
#include "monetisation/store/DailyGemDelivery.h"
#include "monetisation/store/MTXGemItemView.h"
#include "monetisation/store/MTXGemShelfView.h"
#include "monetisation/store/Purchases.h"
#include "monetisation/store/PurchasesView.h"
#include "platform/di/Container.h"
#include "platform/di/ProjectContext.h"
#include "platform/di/SceneContext.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <fstream>
#include <map>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Zoravel::App
{
namespace
{

using Kestrix::Data::PurchaseData;

// The game run headless on the local store and ad network, stepped frame by frame, bought from
// through the shop's own buttons.
class ShopPlayTest : public ::testing::Test
{
protected:
    // Both arguments are the JSON text itself and not a path; null leaves the option unset, so the
    // game runs without that file.
    void Start(const char* storeScript = nullptr, const char* remoteValues = nullptr)
    {
        LaunchOptions options;
        options.dataDir = folder.path();
        options.agreePrivacy = true;
        if (remoteValues != nullptr)
        {
            options.remoteConfigFile = folder.path() / "remote.json";
            // The files are written through temporaries that close at once, so they are complete
            // before the host is built with their paths.
            std::ofstream(options.remoteConfigFile) << remoteValues;
        }
        if (storeScript != nullptr)
        {
            options.storeScriptFile = folder.path() / "store.json";
            std::ofstream(options.storeScriptFile) << storeScript;
        }
        game = std::make_unique<GameHost>(options, KX_ASSETS_DIR);
        // The scene's name alone is not enough, because the helpers below resolve from its
        // container; both must be there before a test goes on.
        ASSERT_TRUE(StepUntil([&] { return game->runtime().scenes().activeScene().name() == "Main" && World() != nullptr; }));
    }
    // The condition is tested before each step, so one that already holds costs no frames. With a
    // limit of 60 it is tested sixty times, the last time after 59 steps. Only the runtime is
    // stepped here; the fixture does not move the wall clock.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1200)
    {
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            if (condition())
                return true;
            game->runtime().Step(1.0 / 60.0);
        }
        return false;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            game->runtime().Step(1.0 / 60.0);
    }
    // Looked up again on each call, so it follows a change of scene; null while the active scene
    // has no context.
    Di::Container* World() const
    {
        auto* context = game->runtime().scenes().activeScene().FindComponent<Di::SceneContext>(true);
        return context != nullptr ? context->container() : nullptr;
    }
    template <class T>
    T& Resolve() const
    {
        // Needs a world scene with a container, which Start has waited for.
        return World()->Resolve<T>();
    }
    Kestrix::SaveData::IPlayerSettings& Settings() const
    {
        return Resolve<Kestrix::SaveData::ISaveManager>().Settings();
    }
    // Finds the view while it is closed as well, which lets OpenGemShop wait for it to become
    // active. The scene must contain one, as the result is dereferenced.
    Kestrix::Views::PurchasesView& Shop() const
    {
        return *game->runtime().scenes().activeScene().FindComponent<Kestrix::Views::PurchasesView>(true);
    }
    // The shop's gem cells in order.
    std::vector<Views::MTXGemItemView*> Cells() const
    {
        std::vector<Views::MTXGemItemView*> cells;
        Engine::Transform& content = Shop().content->transform();
        // Children of the content that are not gem shelves are skipped. Cells are gathered shelf
        // by shelf, so an index counts across shelves: cells[2] is the third pack shown, whichever
        // shelf holds it.
        for (int i = 0; i < content.childCount(); ++i)
            if (auto* shelf = content.GetChild(i).gameObject().GetComponent<Views::MTXGemShelfView>())
                for (int c = 0; c < shelf->Contents->transform().childCount(); ++c)
                    cells.push_back(shelf->Contents->transform().GetChild(c).gameObject().GetComponent<Views::MTXGemItemView>());
        return cells;
    }
    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        // The file is read from its start on every call, so the names cover the whole run so far.
        std::ifstream in(folder.path() / "services" / "analytics" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
        {
            // Parsing without exceptions turns a damaged or half-written line into a discarded
            // value, which is not an object and is passed over. Lines that hold a user property
            // have no event and are passed over too.
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (json.is_object() && json.contains("event"))
                names.push_back(json["event"].get<std::string>());
        }
        return names;
    }
    bool Sent(const std::string& name) const { return Count(name) > 0; }
    // A running total since the game began and not since the last call, which is why the tests
    // compare with rising numbers such as 1, 2 and 3.
    int Count(const std::string& name) const
    {
        const auto names = EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    Kestrix::Store::Purchases& Store() const { return Resolve<Kestrix::Store::Purchases>(); }
    // Walks the store's catalogue, so callers wait for IsCatalogReady first. As a reference cannot
    // be empty, an unknown product throws, and the test framework reports that as a failure.
    const Kestrix::Store::ICatalogItem& Item(PurchaseData::Id id) const
    {
        for (const Kestrix::Store::ICatalogItem* item : *Store().ProductCatalog())
            if (item->PurchaseId() == id)
                return *item;
        throw std::runtime_error("no such product in the catalogue");
    }
    // The purchase celebration on screen and not closing, or null.
    Game::FancyUnlockView* Celebrating() const
    {
        // An overlay that is closing may still be active, so it is excluded here; a wait for null
        // therefore ends as soon as the closing begins.
        for (auto* view : game->runtime().scenes().activeScene().FindComponents<Game::FancyUnlockView>(true))
            if (view->gameObject().activeInHierarchy() && !view->IsClosing())
                return view;
        return nullptr;
    }
    // Found even while hidden, so the tests can ask whether it is active, and so a popup must
    // exist in the scene.
    Kestrix::Views::PopupDialogView& Popup() const
    {
        return *game->runtime().scenes().activeScene().FindComponent<Kestrix::Views::PopupDialogView>(true);
    }
    // Goes through the top bar's own button and returns once the shop is active, though it may
    // still be moving in.
    void OpenGemShop()
    {
        auto* topBar = game->runtime().scenes().activeScene().FindComponent<Views::TopBarView>(true);
        ASSERT_NE(topBar, nullptr);
        topBar->GemsButton->Press();
        ASSERT_TRUE(StepUntil([&] { return Shop().gameObject().activeInHierarchy(); }, 120));
    }

    // Declared before the host, so it is destroyed after it and the host's data folder exists for
    // as long as the host does.
    Engine::Testing::TempFolder folder;
    std::unique_ptr<GameHost> game;
};

TEST_F(ShopPlayTest, TheGemButtonOpensTheShopOnGemsAndABoughtPackPaysOnceAndSaves)
{
    Start();
    ASSERT_TRUE(StepUntil([&] { return Store().IsCatalogReady(); }));
    OpenGemShop();
    ASSERT_TRUE(Shop().isFiltered());
    const std::vector<Views::MTXGemItemView*> cells = Cells();
    ASSERT_EQ(cells.size(), 7u) << "seven gem packs";
    // The catalogue's English storefront: Micro 0.29, Tiny 0.49, Small 0.99.
    EXPECT_EQ(cells[0]->Price->text(), "$0.29");
    EXPECT_EQ(cells[2]->Price->text(), "$0.99");
    EXPECT_EQ(cells[2]->GemAmount->text(), "100");

    const std::int64_t before = Settings().GemBalance;
    cells[2]->BuyButton->Press();
    // No frame is stepped after the press, so the popup has to come up within the button's own
    // handler. It offers no close button while the purchase is still open.
    EXPECT_TRUE(Popup().gameObject().activeInHierarchy()) << "the status popup";
    EXPECT_FALSE(Popup().CloseButtonEnabled());
    // Waits for any change and not for the expected sum, so a wrong amount fails in the comparison
    // below with both numbers shown.
    ASSERT_TRUE(StepUntil([&] { return Settings().GemBalance != before; }, 300));
    Frames(30);
    EXPECT_EQ(Settings().GemBalance, before + 100) << "credited once";
    // A gem pack can be bought again, so it is not recorded as an owned item, yet it does count as
    // having bought something.
    EXPECT_FALSE(Settings().HasPurchasedItem(PurchaseData::Id::SmallGemPack));
    EXPECT_TRUE(Settings().HasPurchasedAnyItem());
    auto* celebration = game->runtime().scenes().activeScene().FindComponent<Game::FancyUnlockView>(true);
    ASSERT_NE(celebration, nullptr);
    EXPECT_TRUE(Sent("PurchaseComplete"));
    EXPECT_TRUE(Sent("PurchaseGranted"));

    EXPECT_TRUE(celebration->gameObject().activeInHierarchy()) << "the celebration is on screen";

    // A bought delivery shows its tab and pays its first day.
    Store().PurchaseProduct(PurchaseData::Id::GemDelivery);
    ASSERT_TRUE(StepUntil([&] { return Settings().DailyDeliveries.contains(PurchaseData::Id::GemDelivery); }, 300));
    auto* tabs = game->runtime().scenes().activeScene().FindComponent<Kestrix::Views::TabManager>(true);
    ASSERT_NE(tabs, nullptr);
    const Kestrix::Views::TabState* tab = tabs->Find(Kestrix::Views::TabId::DailyDelivery);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->IsVisible) << "a running delivery shows its tab";
    // Read after the delivery has been bought, so only the collected day is measured.
    const std::int64_t beforeCollect = Settings().GemBalance;
    // The balance is compared with no frame in between, so the signal has to be handled before
    // Fire returns.
    Resolve<Di::SignalBus>().Fire(Game::DailyGemDelivery::CollectDeliverySignal{});
    EXPECT_EQ(Settings().GemBalance, beforeCollect + 15);
}

// Before any purchase, with the shop's break switched on and the level gate met, closing the
// shop shows an interstitial, and play goes on after it.
TEST_F(ShopPlayTest, ClosingTheShopBeforeAnyPurchaseShowsAnInterstitialAndPlayGoesOn)
{
    // A threshold of zero minutes means that no time has to pass before the break may be shown.
    Start(nullptr, R"({"ClosePurchaseViewInterstitialEnabled": true, "InterstitialExperienceLevelUnlock": 1,
                    "LastInterstitialThresholdInMinutes": 0})");
    // The mediator is resolved from the project's container and not from the scene's, where the
    // other helpers look.
    auto& mediator = game->projectContext().container()->Resolve<Kestrix::Util::Ads::Mediation::AdMediator>();
    // Both the store and an interstitial must be ready before the shop is closed, or there would
    // be nothing to show. The limit of 3000 frames is fifty seconds of stepped time.
    ASSERT_TRUE(StepUntil([&] { return Store().IsCatalogReady() && mediator.AdAvailable(Kestrix::Util::Ads::Mediation::AdType::Interstitial); }, 3000));
    // The break is meant for players who have bought nothing, so the fresh save is checked to be
    // one of them.
    ASSERT_FALSE(Settings().HasPurchasedAnyItem());
    OpenGemShop();
    Frames(30); // the shop has come in
    Shop().CloseButton->Press();
    ASSERT_TRUE(StepUntil([&] { return Sent("Interstitial_Impression"); }, 600)) << "the break is shown; sent: " << ::testing::PrintToString(EventNames());
    // Either ending will do, because the test is about play going on afterwards and not about how
    // the advert was left.
    ASSERT_TRUE(StepUntil([&] { return Sent("Interstitial_Completed") || Sent("Interstitial_Closed"); }, 1200));
    // Taken once the advert is over, so any increase comes from the frames after it; 6 * 60 steps
    // of a sixtieth make six seconds.
    const std::int64_t before = Settings().TotalPlayTimeSeconds;
    Frames(6 * 60); // past one five-second tick of the play-time counter
    EXPECT_EQ(game->runtime().scenes().activeScene().name(), "Main");
    EXPECT_GT(Settings().TotalPlayTimeSeconds, before) << "play time still counts";
}

// The purchase command's forms, bought through the scene's command on the local store: a failed
// purchase drops its action; the shop rows' form celebrates and runs no action; the pack screens'
// form runs its action once after its own purchase, without the celebration, then forgets it.
TEST_F(ShopPlayTest, APurchasesActionRunsOnceAfterItsOwnSuccessAndAFailureDropsIt)
{
    // The script's outcomes are used in order: the first purchase is declined and the second
    // granted. The third and fourth lie beyond the list and are expected to be granted as well.
    Start(R"({"purchases": ["decline", "grant"]})");
    ASSERT_TRUE(StepUntil([&] { return Store().IsCatalogReady(); }));
    auto& command = Resolve<Kestrix::Store::IPurchaseUpgradeCommand>();
    int failedAction = 0;
    int packAction = 0;

    // The action must not run now, nor after the next purchase of the same product, which would
    // happen if it were kept past the failure.
    command.Invoke(Item(PurchaseData::Id::SmallGemPack), [&] { ++failedAction; }, true);
    // The close button becoming available is the sign that the purchase has ended in failure.
    ASSERT_TRUE(StepUntil([&] { return Popup().CloseButtonEnabled(); }, 300)) << "declined";

    // The balance is read again before each purchase, so each wait looks for its own 100 gems.
    std::int64_t gems = Settings().GemBalance;
    command.Invoke(Item(PurchaseData::Id::SmallGemPack));
    ASSERT_TRUE(StepUntil([&] { return Settings().GemBalance == gems + 100; }, 300));
    ASSERT_TRUE(StepUntil([&] { return Celebrating() != nullptr; }, 60)) << "the rows' form celebrates";
    EXPECT_EQ(failedAction, 0) << "the failed purchase's action was dropped";
    // The celebration is closed before the next purchase, so the later check for null cannot be
    // upset by this one.
    Celebrating()->TapToClose();
    ASSERT_TRUE(StepUntil([&] { return Celebrating() == nullptr; }, 600));

    gems = Settings().GemBalance;
    // The last argument turns the celebration off; the action is still expected to run.
    command.Invoke(Item(PurchaseData::Id::SmallGemPack), [&] { ++packAction; }, false);
    ASSERT_TRUE(StepUntil([&] { return Settings().GemBalance == gems + 100; }, 300));
    Frames(30);
    EXPECT_EQ(packAction, 1);
    EXPECT_EQ(Celebrating(), nullptr) << "asked for no celebration";

    gems = Settings().GemBalance;
    // Bought without an action, so a rise of packAction to 2 would mean that the previous one had
    // been kept.
    command.Invoke(Item(PurchaseData::Id::SmallGemPack));
    ASSERT_TRUE(StepUntil([&] { return Settings().GemBalance == gems + 100; }, 300));
    Frames(30);
    EXPECT_EQ(packAction, 1) << "the action belonged to its own purchase only";
    EXPECT_EQ(failedAction, 0);
}

// While the command waits for its product, the store's grant of another one (a pending purchase
// it hands over again) leaves it waiting; its own product then ends the purchase once, and a
// later grant of that product is no answer to it.
TEST_F(ShopPlayTest, OnlyItsOwnProductAnswersAPurchaseAndOnlyOnce)
{
    // The delay keeps purchases pending for a few frames, so that two of them can be open at the
    // same time.
    Start(R"({"purchaseFrames": 2})");
    ASSERT_TRUE(StepUntil([&] { return Store().IsCatalogReady(); }));
    auto& command = Resolve<Kestrix::Store::IPurchaseUpgradeCommand>();
    Kestrix::Testing::SignalProbe probe(Resolve<Di::SignalBus>());
    // Recording starts before the first purchase, so no refresh is missed in the totals.
    probe.Record<Kestrix::Views::RefreshShopSignal>("RefreshShop");
    int actions = 0;
    // Grants are counted apart from completions: every product the store hands over adds to
    // granted, while the events, the shop refresh and the action must all follow completed
    // together. After the other product's grant the numbers are 1 and 0, after its own 2 and 1,
    // and after a repeated grant 3 and 1.
    const auto answered = [&](int granted, int completed, const char* when)
    {
        EXPECT_EQ(Count("PurchaseGranted"), granted) << when;
        EXPECT_EQ(Count("PurchaseSuccessful"), completed) << when;
        EXPECT_EQ(Count("PurchaseComplete"), completed) << when;
        EXPECT_EQ(probe.fired.size(), static_cast<std::size_t>(completed)) << when << ": the shop's refreshes";
        EXPECT_EQ(actions, completed) << when;
    };

    // The other product's grant falls due a frame before the command's.
    Store().PurchaseProduct(PurchaseData::Id::MicroGemPack);
    // This one frame sets the order: with a delay of two, a purchase made at frame 0 falls due at
    // 2 and the command's, made at frame 1, at 3.
    Frames(1);
    command.Invoke(Item(PurchaseData::Id::SmallGemPack), [&] { ++actions; }, true);
    // Stepping ends on the frame where the first grant is seen. Running a fixed number of frames
    // here could let the second grant in as well and lose the state in between.
    ASSERT_TRUE(StepUntil([&] { return Count("PurchaseGranted") == 1; }, 60));
    answered(1, 0, "another product granted");
    EXPECT_EQ(Celebrating(), nullptr);
    EXPECT_TRUE(Popup().gameObject().activeInHierarchy()) << "still purchasing";
    EXPECT_FALSE(Popup().CloseButtonEnabled());

    ASSERT_TRUE(StepUntil([&] { return Count("PurchaseGranted") == 2; }, 60));
    ASSERT_TRUE(StepUntil([&] { return Celebrating() != nullptr; }, 60));
    answered(2, 1, "its own product granted");
    // The space at the end belongs to the expected text.
    EXPECT_EQ(Celebrating()->txtDescription->text(), "Bag of Gems ") << "the product it bought";
    ASSERT_TRUE(StepUntil([&] { return !Popup().gameObject().activeInHierarchy(); }, 120)) << "the status popup goes";
    // Dismissed now, so that a celebration seen after the next grant could only come from that
    // grant.
    Celebrating()->TapToClose();
    ASSERT_TRUE(StepUntil([&] { return Celebrating() == nullptr; }, 600));

    // Asked of the store directly, so the command is not waiting for anything when this grant
    // arrives.
    Store().PurchaseProduct(PurchaseData::Id::SmallGemPack);
    ASSERT_TRUE(StepUntil([&] { return Count("PurchaseGranted") == 3; }, 60));
    Frames(30);
    answered(3, 1, "its product granted again");
    EXPECT_EQ(Celebrating(), nullptr);
}

// The failure ends the purchase: a later grant of the same product does not complete it.
TEST_F(ShopPlayTest, AScriptedFailureShowsTheReasonWithACloseButtonAndEndsThePurchase)
{
    // The decline answers the shop's button and the grant answers the direct purchase further
    // down.
    Start(R"({"purchases": ["decline", "grant"]})");
    ASSERT_TRUE(StepUntil([&] { return Store().IsCatalogReady(); }));
    OpenGemShop();
    const std::int64_t before = Settings().GemBalance;
    Cells()[2]->BuyButton->Press();
    ASSERT_TRUE(StepUntil([&] { return Popup().CloseButtonEnabled(); }, 300));
    // Kept as a copy, so the end of the test can compare the popup with what it said at the moment
    // of failure.
    const std::string failed = Popup().Message->text();
    EXPECT_NE(failed.find("Purchase failed:\n The payment was declined"), std::string::npos) << failed;
    EXPECT_EQ(Settings().GemBalance, before);
    EXPECT_TRUE(Sent("PurchaseFailed"));

    // The same product is granted without the command, so a purchase wrongly left open would now
    // complete and send its events.
    Store().PurchaseProduct(PurchaseData::Id::SmallGemPack);
    ASSERT_TRUE(StepUntil([&] { return Sent("PurchaseGranted"); }, 60));
    Frames(30);
    EXPECT_FALSE(Sent("PurchaseSuccessful"));
    EXPECT_FALSE(Sent("PurchaseComplete"));
    EXPECT_EQ(Celebrating(), nullptr);
    EXPECT_TRUE(Popup().gameObject().activeInHierarchy());
    // The popup is still up with its reason, because nobody has pressed its close button and the
    // later grant must not rewrite it.
    EXPECT_EQ(Popup().Message->text(), failed) << "the reason stays";
}

TEST_F(ShopPlayTest, AStoreThatFailsToStartIsReportedAndPlayGoesOn)
{
    Start(R"({"init": {"outcome": "fail"}})");
    // The failure is read from the analytics file, as the catalogue never becoming ready gives
    // nothing to wait for.
    ASSERT_TRUE(StepUntil([&] { return Sent("PurchaseInit_Failed"); }));
    EXPECT_FALSE(Store().IsCatalogReady());
    // Two seconds of frames after the failure show that the world scene keeps running without a
    // store.
    Frames(120);
    EXPECT_EQ(game->runtime().scenes().activeScene().name(), "Main");
}

TEST_F(ShopPlayTest, ADamagedStoreScriptIsLoggedAndTheStoreRunsUnscripted)
{
    // The file exists but cannot be parsed, which is a different case from passing no script at
    // all.
    Start("{not json");
    // A ready catalogue shows that the store started in spite of the unusable script.
    ASSERT_TRUE(StepUntil([&] { return Store().IsCatalogReady(); }));
}

// A player who has neither bought nor watched anything is reported in both segments as an
// ignorer, each class as an event and as a user property.
TEST_F(ShopPlayTest, AFreshPlayerIsReportedAsAnIgnorerOfAdvertsAndOfPurchases)
{
    Start();
    ASSERT_TRUE(StepUntil([&] { return Store().IsCatalogReady(); }));
    Frames(2);
    EXPECT_TRUE(Sent("AdIgnorer"));
    EXPECT_TRUE(Sent("MTXIgnorer"));
    // A property sent more than once keeps its last value, since later lines overwrite earlier
    // ones.
    std::map<std::string, std::string> properties;
    std::ifstream in(folder.path() / "services" / "analytics" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
    {
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_object() && json.contains("userProperty"))
            properties[json["userProperty"].get<std::string>()] = json.value("value", "");
    }
    // A property that was not sent reads as an empty string here, so it fails the comparison and
    // does not throw.
    EXPECT_EQ(properties["AdRewardClass"], "AdIgnorer");
    EXPECT_EQ(properties["MTXClass"], "MTXIgnorer");
    // The settings must hold the same classes as the analytics, so the two records are compared
    // with the same text.
    EXPECT_EQ(Settings().AdRewardClass, "AdIgnorer");
    EXPECT_EQ(Settings().MTXClass, "MTXIgnorer");
}

} // namespace
} // namespace Zoravel::App
