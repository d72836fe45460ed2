/*
 * Tests the store view, its three purchase commands and the store button together in a small board
 * world. StoreWorld builds the scene, binds the real spawner, wallet and commands next to
 * recording fakes, and hands the tests helpers to open the store, click a button, answer an advert
 * and read rows and tiles back. A test sets its starting record through StoreOptions, acts through
 * those helpers, and then checks balances, counts, tiles, signals and logs. Levels count from 1,
 * while tile types and purchase counts use the level minus 1.
 */
#include "board/achievements/AchievementSignals.h"
#include "board/economy/CurrencyTracker.h"
#include "board/purchases/IPurchasesView.h"
#include "board/spawning/SpawningFixture.test.h"
#include "board/store/ShopBuyCommand.h"
#include "board/store/ShopButton.h"
#include "board/store/ShopFreeItemCommand.h"
#include "board/store/ShopGemsItemCommand.h"
#include "board/store/StoreItemView.h"
#include "board/store/StoreView.h"
#include "core/testing/FakePlayerSessionData.h"
#include "core/testing/FakeViewDisplayManager.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/ads/IInterstitialController.h"
#include "core/util/ads/RewardedButtonLayoutSettings.h"
#include "core/util/errors/IExceptionHandler.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Zoravel::Game::Tests
{
namespace
{

using Kestrix::Util::Ads::AdPlacementType;
using Kestrix::Util::Ads::Mediation::AdErrorState;
using Kestrix::Util::Ads::Mediation::AdSignals;
using Kestrix::Views::StoreItemView;
using Kestrix::Views::StoreView;

// Swallows reported errors, so the container has a handler to inject and no error screen is
// needed.
class QuietExceptions final : public Kestrix::Util::IExceptionHandler
{
public:
    void FatalErrorScreen(const std::string&, const std::string&) override {}
    void LogException(const std::string&, const std::exception&) override {}
};

// Notes the placement asked for and runs the completion at once, as if no interstitial had to be
// shown, so whatever waits on it goes on within the same call.
class RecordingInterstitials final : public Kestrix::Util::Ads::IInterstitialController
{
public:
    std::vector<AdPlacementType> asked;
    void InsertInterstitialIfNecessary(AdPlacementType placement, std::function<void()> onComplete) override
    {
        asked.push_back(placement);
        if (onComplete)
            onComplete();
    }
};

// Logs the filter and the queue request in one list, so a test can check their order as well as
// their presence. The remaining members do nothing.
class RecordingGemShop final : public Kestrix::Views::IPurchasesView
{
public:
    std::vector<std::string> asked;
    void ClearItems() override {}
    void UpdateCatalog() override {}
    void FilterGems() override { asked.push_back("gems"); }
    void QueueForDisplay() override { asked.push_back("queued"); }
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}
};

// The starting state of a StoreWorld. The defaults leave plenty of room, hearts and gems, so a
// test changes just the value it is about.
struct StoreOptions
{
    int slots = 6;
    int animals = 60;
    int discovered = 10; // M
    float hearts = 1.0e9f;
    std::int64_t gems = 100;
    // Server settings by name, as text; a name left out keeps the setting's own default.
    std::map<std::string, std::string> remote;
    // Runs after the plain values above have been written, so it can override them or touch record
    // fields that have no option here.
    std::function<void(Kestrix::SaveData::PlayerData&, Kestrix::SaveData::PlayerSettings&)> records;
};

// Starts from the defaults and lets the lambda change some of them, which keeps a test's options
// in one expression.
template <class Change>
StoreOptions With(Change change)
{
    StoreOptions options;
    change(options);
    return options;
}

// The world scene with the real spawner, wallet and store (its rows from their template), a
// display queue that lists what it shows, and adverts answered by the test.
struct StoreWorld
{
    // Building w runs the scene setup, which fills in store, so the body can already use the
    // pointer. The view starts inactive, and Open then shows it as from a closed state.
    explicit StoreWorld(StoreOptions options = {}) : w(Setup(options)) { store->gameObject().SetActive(false); }

    BoardSetup Setup(const StoreOptions& options)
    {
        BoardSetup setup;
        setup.grid = RowOfSlots(options.slots);
        setup.animals = NumberedAnimals(options.animals);
        setup.remoteValues = options.remote;
        // The options are captured by copy, so the stored callback does not depend on how long the
        // constructor's argument lives.
        setup.records = [options](Kestrix::SaveData::PlayerData& data, Kestrix::SaveData::PlayerSettings& settings)
        {
            data.MaxUnlockLevel = options.discovered;
            data.CoinBalance = options.hearts;
            settings.GemBalance = options.gems;
            if (options.records)
                options.records(data, settings);
        };
        setup.scene = [this](Engine::Scene& scene)
        {
            // The row pool bound below creates its rows from this same path, so the template has
            // to be registered under it.
            scene.runtime().resources().RegisterTemplate(StoreItemView::TemplatePath, &StoreItemView::BuildTemplate);
            Engine::GameObject& canvas = scene.CreateGameObject("CameraCanvas");
            Engine::UI::RectTransform::Of(canvas);
            Engine::GameObject& object = Engine::UI::RectTransform::Create(canvas, "StoreView").gameObject();
            store = &object.AddComponent<StoreView>();
            store->ScrollViewContainer = Engine::UI::RectTransform::Create(object, "Content").transform();
            store->SpacePanel = object.CreateChild("SpacePanel");
            store->SpecialOn = object.CreateChild("SpecialOn");
            store->SpecialOff = object.CreateChild("SpecialOff");
            store->SpecialCountdown =
                Engine::UI::RectTransform::Create(object, "SpecialCountdown").gameObject().AddComponent<Engine::UI::Text>();
            // The button hangs under SpecialOn, so it is active in the scene just while that panel
            // is.
            store->SpecialDeliveryButton = Engine::UI::RectTransform::Create(*store->SpecialOn, "SpecialDeliveryButton")
                                               .gameObject()
                                               .AddComponent<Engine::UI::Button>();
            store->CloseButton =
                Engine::UI::RectTransform::Create(object, "CloseButton").gameObject().AddComponent<Engine::UI::Button>();
            Engine::GameObject& shop = scene.CreateGameObject("ShopButton");
            shopButton = &shop.AddComponent<UI::ShopButton>();
            shopButton->enabledIcon = shop.CreateChild("Enabled");
            shopButton->disabledIcon = shop.CreateChild("Disabled");
        };
        // Puts the real store, wallet and spawner into the container, with fakes held by this
        // struct for their surroundings. The fakes are bound as instances, so a test reads the
        // same objects that the commands write to.
        setup.bindLoop = [this](BoardWorld& world, Di::Container& c)
        {
            c.BindInterfacesAndSelfTo<CurrencyTracker>().AsSingle();
            c.Bind<IExperienceTracker>().FromInstance(world.experience);
            c.Bind<IButterflyBonusData>().FromInstance(frenzy);
            c.Bind<Gifts::IGiftStrategySelector>().FromInstance(gifts);
            c.BindInterfacesAndSelfTo<TileSpawner>().AsSingle();
            c.Bind<Kestrix::Views::IViewDisplayManager>().FromInstance(display);
            c.Bind<Kestrix::Views::IPurchasesView>().FromInstance(gemShop);
            c.Bind<SessionData::IPlayerSessionData>().FromInstance(session);
            c.Bind<Kestrix::Util::NumberFormatter>().FromInstance(formatter);
            c.Bind<Kestrix::Localization::ILocalizedTextProvider>().FromInstance(texts);
            c.Bind<Kestrix::Util::IExceptionHandler>().FromInstance(exceptions);
            c.BindInterfacesAndSelfTo<Kestrix::Util::Ads::RewardedButtonLayoutSettings>().AsSingle().NonLazy();
            c.Bind<Kestrix::Util::Ads::IInterstitialController>().FromInstance(interstitials);
            c.BindPool<StoreItemView::Pool>()
                .WithInitialSize(StoreItemView::PoolSize)
                .FromComponentInNewPrefabResource(StoreItemView::TemplatePath)
                .UnderTransformGroup(StoreItemView::Group);
            c.Bind<Kestrix::Views::ShopBuyCommand>().AsSingle();
            c.Bind<Kestrix::Views::ShopFreeItemCommand>().AsSingle();
            c.Bind<Kestrix::Views::ShopGemsItemCommand>().AsSingle();
            // The view and the button are looked up among the scene's components, so these are the
            // objects created in the scene callback and not fresh ones.
            c.Bind<StoreView>().FromComponentInHierarchy().AsSingle();
            c.BindInterfacesTo<UI::ShopButton>().FromComponentInHierarchy().AsSingle();
            c.DeclareSignal<AdSignals::TryShowRewardedVideo>().OptionalSubscriber();
            // Some tests fire an answer after its listener has gone, so a subscriber is optional
            // here.
            c.DeclareSignal<AdSignals::VideoCompleted>().OptionalSubscriber();
            // Listens in place of an advert provider: it notes the request and gives no answer.
            // The test decides with Answer when and how the advert ends.
            adverts = c.signals()->Subscribe<AdSignals::TryShowRewardedVideo>(
                [this](const AdSignals::TryShowRewardedVideo& request) { requested.push_back(request.type); });
        };
        return setup;
    }

    // The live record, not a copy. Writing to it raises no change event, so a test follows up with
    // a Refresh, a Step or RaiseDataChanged.
    Kestrix::SaveData::PlayerData& world() { return w.saveManager.playerData; }
    Kestrix::SaveData::PlayerSettings& settings() { return w.saveManager.settings; }
    Di::SignalBus& signals() { return w.container.Resolve<Di::SignalBus>(); }

    // Shows the store and runs one step, so what the view does per frame has happened before the
    // test looks.
    void Open()
    {
        store->Show();
        w.harness->Step();
    }

    // Finds the row by its animal's level. Null means the store has no row for that level, which
    // Offer reports as an empty text. A test that dereferences the result relies on the row being
    // there.
    StoreItemView* Row(int level) const
    {
        for (const auto& [animal, row] : store->items())
            if (row->level == level)
                return row;
        return nullptr;
    }

    static bool Shown(const Engine::Ref<Engine::UI::Button>& button) { return button->gameObject().activeSelf(); }

    // What the row of a level offers: "" (no row), "hearts", "gems", "locked <name>", and
    // "+free" or "+unlock" for the advert buttons.
    std::string Offer(int level) const
    {
        const StoreItemView* row = Row(level);
        if (row == nullptr)
            return "";
        // The first button that shows names the offer, hearts before gems before the lock. Further
        // buttons are added behind it, so an unexpected second button changes the text and fails
        // the comparison.
        std::string offer;
        if (Shown(row->buyButton))
            offer = "hearts";
        else if (Shown(row->buyWithGemsButton))
            offer = "gems " + row->gemsPriceLabel->text();
        else if (row->lockButton->activeSelf())
            offer = "locked " + row->nameLabel->text();
        // Reached with both buttons visible, this marks a row that sells for hearts and gems at
        // once; the expected offers contain no such row.
        if (Shown(row->buyWithGemsButton) && Shown(row->buyButton))
            offer += "+gems";
        if (Shown(row->freeVideoButton))
            offer += "+free";
        // A row with nothing but the unlock advert reads "unlock"; next to another offer it reads
        // "+unlock".
        if (Shown(row->unlockStoreItemButton))
            offer += offer.empty() ? "unlock" : "+unlock";
        return offer;
    }

    // Plays the advert provider's part. The defaults stand for an advert watched to the end, and a
    // test overrides the flag or the error to make it fail.
    void Answer(AdPlacementType type, bool granted = true, AdErrorState error = AdErrorState::None)
    {
        signals().Fire(AdSignals::VideoCompleted{type, error, granted});
    }

    // Fires the click event directly and does not look at whether the button is interactable or
    // visible, so a test checks those itself where they matter.
    void Click(const Engine::Ref<Engine::UI::Button>& button) { button->onClick().Invoke(); }

    // The board's saved tiles in slot order.
    std::vector<std::pair<int, ContainerType>> Tiles() const
    {
        // Empty slots are skipped, so the size is the number of tiles on the board. The first
        // value of a pair is the zero-based animal index: level 3 appears as 2.
        std::vector<std::pair<int, ContainerType>> tiles;
        for (const auto& [slot, tile] : w.board->Slots())
            if (tile)
                tiles.emplace_back(tile->Type(), tile->GetContainerType());
        return tiles;
    }

    TestFrenzy frenzy;
    TestGiftRules gifts;
    Kestrix::Testing::FakeViewDisplayManager display;
    RecordingGemShop gemShop;
    Kestrix::Testing::FakePlayerSessionData session;
    // Declared before the formatter, which is built from it. The two texts serve the short price
    // form and the gift popup.
    Kestrix::Localization::Tests::FakeTextProvider texts{{{"THOUSAND_SHORT", "K"}, {"FREE_CRITTER", "A free animal!"}}};
    Kestrix::Util::NumberFormatter formatter{texts};
    QuietExceptions exceptions;
    RecordingInterstitials interstitials;
    std::vector<AdPlacementType> requested;
    Engine::ScopedConnection adverts;
    StoreView* store = nullptr;
    UI::ShopButton* shopButton = nullptr;
    // Declared last on purpose. Members are built in order, so the fakes exist before the world
    // binds them, and the null initializers of store and shopButton have run before the scene
    // callback sets them. The world is also destroyed first, while the fakes it refers to are
    // still alive.
    BoardWorld w;
};

// Which animals the store sells how, by the rules' windows.
TEST(StoreView, RowsFollowTheBundleLevelAndTheDiscoveryLevel)
{
    struct Case
    {
        const char* name;
        int discovered;
        bool betterBundle;
        std::map<int, std::string> offers; // level → offer
    };
    // The windows follow ItemCostsGems. At discovery 10 the gem window starts at 9; at 51 the
    // extra level of the skip rule no longer applies, so it starts at 49 instead of 50. At 5 the
    // gem threshold is not reached, and no row is sold for gems.
    const Case cases[] = {
        {"B = 1: levels 1 and 2 have no row", 10, true, {{1, ""}, {2, ""}, {3, "hearts"}}},
        {"M = 10: hearts to 8, gems 9 and 10, 11 named, 12 unknown",
         10,
         false,
         {{1, ""},
          {2, "hearts"},
          {8, "hearts"},
          {9, "gems 4"},
          {10, "gems 4"},
          {11, "locked L10"},
          {12, "locked ??"}}},
        {"M = 51: both windows one level lower", 51, false, {{48, "hearts"}, {49, "gems 98"}, {50, "gems 100"}, {51, "locked L50"}}},
        {"M = 5: no gems below the gem threshold", 5, false, {{3, "hearts"}, {4, "locked L3"}, {5, "locked L4"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StoreWorld s(With(
            [&c](StoreOptions& o)
            {
                o.discovered = c.discovered;
                // The purchased bundle moves the first row up by one level: level 2 sells for
                // hearts without it and has no row with it.
                o.records = [&c](auto&, Kestrix::SaveData::PlayerSettings& settings)
                {
                    if (c.betterBundle)
                        settings.MarkAsPurchased(Kestrix::Data::PurchaseData::Id::BetterBundle1);
                };
            }));
        s.Open();
        for (const auto& [level, offer] : c.offers)
        {
            std::string shown = s.Offer(level);
            // The free row's advert button is checked on its own.
            if (const auto plus = shown.find("+free"); plus != std::string::npos)
                shown.erase(plus);
            EXPECT_EQ(shown, offer) << "level " << level;
        }
    }
}

TEST(StoreView, TheFreeRowClimbsWithEachGiftAndEndsAfterTwo)
{
    StoreWorld s;
    s.Open();
    // Collects the levels that show the advert button, so an extra free row fails the comparison
    // as well as a missing one.
    auto freeRows = [&s]
    {
        std::vector<int> levels;
        for (const auto& [animal, row] : s.store->items())
            if (StoreWorld::Shown(row->freeVideoButton))
                levels.push_back(row->level);
        return levels;
    };
    EXPECT_EQ(freeRows(), std::vector<int>{4});
    // Sets the count as one gift would. The offset below the discovery level shrinks by one, which
    // moves the free row from 4 to 5 once the store refreshes.
    s.world().FreePurchasesThisLevel = 1;
    s.store->Refresh();
    EXPECT_EQ(freeRows(), std::vector<int>{5});
    // With two gifts the limit per discovered animal is reached, so no row offers the advert.
    s.world().FreePurchasesThisLevel = 2;
    s.store->Refresh();
    EXPECT_TRUE(freeRows().empty());


    // The remote layout turns the video off for this placement, and the button goes from the rows
    // although gifts are still left.
    StoreWorld noVideo(
        With([](StoreOptions& o) { o.remote = {{"RewardedButtonLayouts", "FreeStoreItem:NoVideo"}}; }));
    noVideo.Open();
    for (const auto& [animal, row] : noVideo.store->items())
        EXPECT_FALSE(StoreWorld::Shown(row->freeVideoButton)) << "the layout without video, level " << row->level;

    // Five discovered animals are too few for free items, so the button stays hidden on every row.
    StoreWorld low(With([](StoreOptions& o) { o.discovered = 5; }));
    low.Open();
    for (const auto& [animal, row] : low.store->items())
        EXPECT_FALSE(StoreWorld::Shown(row->freeVideoButton)) << row->level;
}

TEST(ShopBuyCommand, ThePriceRisesByTheExponentPerPurchaseInSinglePrecision)
{
    StoreWorld s;
    // Index 4 of the set is the animal of level 5, which the assertion confirms before its price
    // is used.
    Data::AnimalData& animal = s.w.animalSet->GetAnimal(4);
    ASSERT_EQ(animal.Level, 5);
    auto price = [&s, &animal]
    {
        return Kestrix::Views::ShopBuyCommand::GetModifiedCost(animal, s.w.saveManager, s.w.debug,
                                                               *s.w.remoteSettings);
    };
    EXPECT_FLOAT_EQ(price(), 88573.5f);
    s.world().PurchaseCounts[4] = 2;
    // Repeats the command's own steps, a power in double rounded to float, so the next line can
    // demand exact equality. The rounded 1.15 squared is about 1.3225.
    const float rise = static_cast<float>(std::pow(static_cast<double>(1.15f), 2.0));
    EXPECT_EQ(price(), 88573.5f * rise);
    EXPECT_NEAR(price(), 117138.45, 0.01);
    // Two purchases are still on record here, but a zero base stays zero however often it is
    // raised.
    s.w.debug.FreeStoreItems = true;
    EXPECT_EQ(price(), 0.0f);
}

TEST(ShopGemsItemCommand, AShortOrUnreadablePriceListFallsBackToTwiceTheLevel)
{
    struct Case
    {
        const char* list;
        int level;
        int price;
        bool error;
    };
    // Covers a good entry, a list that is too short, text that is no number, spaces around a
    // number, 40000 above the 16-bit limit of 32767, and a negative price. The failing ones fall
    // back to twice the level: 6 for level 3 and 4 for level 2.
    const Case cases[] = {
        {"2,3,7", 3, 7, false}, {"2,3", 3, 6, true}, {"2,abc,7", 2, 4, true},
        {"2, 9 ,7", 2, 9, false}, {"2,40000", 2, 4, true}, {"2,-5", 2, 4, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.list);
        StoreWorld s(With([&c](StoreOptions& o) { o.remote = {{"AnimalGemPrices", c.list}}; }));
        // Drops messages from building the world, so the count below belongs to the one
        // GetGemPrice call.
        s.w.harness->ClearLogs();
        Data::AnimalData animal;
        // The price depends on the level alone, so a bare animal without cost or name is enough.
        animal.Level = c.level;
        EXPECT_EQ(s.w.container.Resolve<Kestrix::Views::ShopGemsItemCommand>().GetGemPrice(animal), c.price);
        const auto errors = s.w.harness->Messages(Engine::LogType::Error);
        EXPECT_EQ(std::count(errors.begin(), errors.end(), "Could not parse gem price of animal using default"),
                  c.error ? 1 : 0);
    }
}

TEST(StoreView, BuyingForHeartsLaysAnEggNearestTheOriginAndRaisesThePrice)
{
    StoreWorld s(With([](StoreOptions& o) { o.hearts = 100000.0f; }));
    // Recording starts before the click, so the purchase signal is caught.
    auto& purchases = s.w.Record<Kestrix::Achievement::AnimalPurchaseSignal>();
    s.Open();
    StoreItemView& row = *s.Row(3);
    ASSERT_TRUE(row.buyButton->interactable());
    // Level 3 has no purchases yet, so its base price of 12150 applies and the balance ends at
    // 87850.
    const float price = 4500.0f * 2.7f;
    s.Click(row.buyButton);

    ASSERT_EQ(s.Tiles().size(), 1u);
    // The command asks for ContainerType::None, and the real spawner lays the new animal as an
    // egg.
    EXPECT_EQ(s.Tiles()[0], std::make_pair(2, ContainerType::Egg)) << "an egg of the animal";
    // Row of three slots: slots 0..2 at y = 600, slot 4 is the one under the origin's column.
    const auto nearest = s.w.board->TryFindNearest(Engine::Vector3::zero(), true);
    ASSERT_TRUE(nearest.has_value());
    EXPECT_TRUE(s.w.board->Slots().at(nearest->Index)) << "the slot nearest the origin holds it";
    EXPECT_FLOAT_EQ(s.world().CoinBalance, 100000.0f - price);
    EXPECT_EQ(s.world().GetPurchaseCount(2), 1);
    EXPECT_GE(s.w.saveManager.saveRequests, 1);
    ASSERT_EQ(purchases.size(), 1u);
    // The signal carries the zero-based index, so level 3 arrives as 2.
    EXPECT_EQ(purchases[0].Level, 2);
    EXPECT_EQ(purchases[0].Amount, 1);
    EXPECT_EQ(s.session.visitPurchases.at(2), 1);
    // The label already shows the second purchase's price, 12150 x 1.15 = 13972.5, in its short
    // form.
    EXPECT_EQ(row.priceLabel->text(), s.formatter.ToKmb(price * 1.15f, true, true));
    EXPECT_EQ(s.w.analytics.events.back().name, "AnimalPurchase");
    EXPECT_EQ(s.w.played.back(), "tap");

    // Too few hearts now for another: nothing is paid, yet the event and the tap come.
    s.world().CoinBalance = 10.0f;
    // The balance was written straight to the record, so the row needs a step to notice it and
    // disable its button.
    s.w.harness->Step();
    EXPECT_FALSE(row.buyButton->interactable());
    const std::size_t events = s.w.analytics.events.size();
    // Calls the store's handler itself, past the disabled button, to reach the command's own
    // balance check.
    s.store->HandleBuyClick(*s.w.animalSet->All()[2], row);
    EXPECT_EQ(s.Tiles().size(), 1u);
    EXPECT_EQ(s.world().CoinBalance, 10.0f);
    EXPECT_EQ(s.w.analytics.events.size(), events + 1);
}

TEST(StoreView, AFullBoardBlocksHeartAndGemPurchasesBeforeAnythingIsPaid)
{
    // A single slot, so the first purchase fills the board and the following two clicks find no
    // room.
    StoreWorld s(With([](StoreOptions& o) { o.slots = 1; }));
    s.Open();
    s.Click(s.Row(3)->buyButton);
    ASSERT_EQ(s.Tiles().size(), 1u);
    // Taken after the purchase that succeeded, so the later comparison shows that the blocked
    // clicks cost nothing.
    const float hearts = s.world().CoinBalance;
    s.Click(s.Row(3)->buyButton);
    s.Click(s.Row(9)->buyWithGemsButton);
    EXPECT_EQ(s.Tiles().size(), 1u);
    EXPECT_EQ(s.world().CoinBalance, hearts);
    EXPECT_EQ(s.settings().GemBalance, 100);
    const auto warnings = s.w.harness->Messages(Engine::LogType::Warning);
    // The gem command logs this warning when there is no room; the heart command returns without a
    // message.
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Not enough space to purchase"), warnings.end());
    EXPECT_TRUE(s.store->SpacePanel->activeSelf());
}

TEST(StoreView, GemPurchasesSpendGemsOrOpenTheGemShop)
{
    // Five gems pay for one animal at 4 and leave 1, too little for the second.
    StoreWorld s(With([](StoreOptions& o) { o.gems = 5; }));
    s.Open();
    s.Click(s.Row(9)->buyWithGemsButton);
    ASSERT_EQ(s.Tiles().size(), 1u);
    EXPECT_EQ(s.Tiles()[0], std::make_pair(8, ContainerType::Free));
    EXPECT_EQ(s.settings().GemBalance, 1);
    EXPECT_EQ(s.world().GetPurchaseCount(8), 1) << "its heart price rises too";

    s.Click(s.Row(10)->buyWithGemsButton);
    // The shop is filtered to gems before it is queued, and the recorded order checks that.
    EXPECT_EQ(s.gemShop.asked, (std::vector<std::string>{"gems", "queued"}));
    EXPECT_EQ(s.settings().GemBalance, 1);
    EXPECT_FALSE(s.store->gameObject().activeSelf()) << "the store makes way for the gem shop";
}

TEST(ShopFreeItemCommand, OneGrantedAnswerPaysOneGiftWhateverTheTaps)
{
    StoreWorld s;
    s.Open();
    StoreItemView& row = *s.Row(4);
    s.Click(row.freeVideoButton);
    s.Click(row.freeVideoButton);
    // Both taps ask for an advert, since nothing has been paid yet and the board still has room.
    EXPECT_EQ(s.requested, (std::vector<AdPlacementType>{AdPlacementType::FreeStoreItem, AdPlacementType::FreeStoreItem}));
    s.Answer(AdPlacementType::FreeStoreItem);
    // The first answer removed the listener, so the second finds nobody and pays nothing.
    s.Answer(AdPlacementType::FreeStoreItem);
    // Level 4 is index 3, and the gift comes as a Free container instead of an egg.
    EXPECT_EQ(s.Tiles(), (std::vector<std::pair<int, ContainerType>>{{3, ContainerType::Free}}));
    EXPECT_EQ(s.world().FreePurchasesThisLevel, 1);
    EXPECT_FALSE(s.store->gameObject().activeSelf());
    ASSERT_EQ(s.display.popups.size(), 1u);
    EXPECT_EQ(s.display.popups[0]->message, "A free animal!");
    EXPECT_FALSE(s.display.popups[0]->shownAtOnce);
}

TEST(ShopFreeItemCommand, ForeignRefusedOrFailedAnswersPayNothingAndEndTheRequest)
{
    struct Case
    {
        const char* name;
        AdPlacementType type;
        bool granted;
        AdErrorState error;
    };
    // Each case breaks one of the three conditions for a granted answer and keeps the other two.
    const Case cases[] = {
        {"another placement", AdPlacementType::UnlockStoreItem, true, AdErrorState::None},
        {"not granted", AdPlacementType::FreeStoreItem, false, AdErrorState::None},
        {"an error", AdPlacementType::FreeStoreItem, true, AdErrorState::NoFill},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StoreWorld s;
        s.Open();
        s.Click(s.Row(4)->freeVideoButton);
        s.Answer(c.type, c.granted, c.error);
        // This answer alone would have paid. It shows that the failed one before it ended the
        // request and did not leave the listener waiting.
        s.Answer(AdPlacementType::FreeStoreItem);
        EXPECT_TRUE(s.Tiles().empty());
        EXPECT_EQ(s.world().FreePurchasesThisLevel, 0);
    }
}

TEST(ShopFreeItemCommand, AFullBoardAsksNoAdvertAndOneFilledMeanwhileGivesUpAnUnopenedContainer)
{
    StoreWorld s(With([](StoreOptions& o) { o.slots = 2; }));
    // One of the two slots is taken, which leaves just enough room for the tap to ask for its
    // advert.
    s.w.Load({{0, SaveData::TileData{1, ContainerType::Egg}}});
    s.Open();
    s.Click(s.Row(4)->freeVideoButton);
    ASSERT_EQ(s.requested.size(), 1u);
    TileSpawner& spawner = s.w.container.Resolve<TileSpawner>();
    // Fills the last slot while the advert is still pending, which is the situation PayGift has to
    // cope with.
    spawner.SpawnTile(Engine::Vector3::zero(), 2, true, ContainerType::None);
    ASSERT_FALSE(spawner.CanSpawn());
    s.Click(s.Row(4)->freeVideoButton);
    EXPECT_EQ(s.requested.size(), 1u) << "no advert for a full board";

    s.Answer(AdPlacementType::FreeStoreItem);
    auto tiles = s.Tiles();
    // Which slot the gift lands in is not the point here, so the tiles are compared in sorted
    // order.
    std::sort(tiles.begin(), tiles.end());
    // The board held eggs of types 1 and 2. The one of type 1 was removed, and the gift of type 3
    // took its place.
    EXPECT_EQ(tiles, (std::vector<std::pair<int, ContainerType>>{{2, ContainerType::Egg}, {3, ContainerType::Free}}))
        << "the unopened egg made way for the gift";
    EXPECT_EQ(s.world().FreePurchasesThisLevel, 1);
}

TEST(StoreView, TheUnlockAdvertOpensTheFirstGemRowForHearts)
{
    StoreWorld s(With([](StoreOptions& o) { o.remote = {{"AdWatchForStoreUnlocks", "true"}}; }));
    s.Open();
    // With the setting on, the first row of the gem window offers the advert instead of a gem
    // price, while level 10 keeps its price.
    EXPECT_EQ(s.Offer(9), "unlock");
    EXPECT_EQ(s.Offer(10), "gems 4");
    s.Click(s.Row(9)->unlockStoreItemButton);
    s.Click(s.Row(9)->unlockStoreItemButton);
    EXPECT_EQ(s.requested.size(), 2u);
    s.Answer(AdPlacementType::UnlockStoreItem);
    // The granted answer stores the unlocked level, and from then on the row sells for hearts.
    EXPECT_EQ(s.world().AdWatchStoreUnlockLevel, 9);
    EXPECT_EQ(s.Offer(9), "hearts");
    EXPECT_EQ(s.w.analytics.events.back(),
              (Kestrix::Analytics::FakeAnalyticsProvider::Event{"AdUnlockStoreItem", {{"Value", "9"}}}));
}

TEST(StoreView, TheSpecialDeliveryCountsDownAndLandsNearestTheOrigin)
{
    StoreWorld s;
    // A delivery takes 7200 seconds to come round. Putting the last one 7110 seconds back leaves
    // 90, which reads as 00:01:30.
    s.world().LastSpecialDelivery = s.w.time.now - Engine::TimeSpan::FromSeconds(7200 - 90);
    s.Open();
    EXPECT_EQ(s.store->SpecialCountdown->text(), "00:01:30");
    EXPECT_FALSE(s.store->SpecialOn->activeSelf());
    EXPECT_TRUE(s.store->SpecialOff->activeSelf());

    // Moves the clock by exactly the remaining 90 seconds, so this also checks that the delivery
    // is ready at zero and not a moment later.
    s.w.time.now = s.w.time.now + Engine::TimeSpan::FromSeconds(90);
    s.w.harness->Step();
    EXPECT_TRUE(s.store->SpecialOn->activeSelf());
    s.Click(s.store->SpecialDeliveryButton);
    ASSERT_EQ(s.Tiles().size(), 1u);
    EXPECT_EQ(s.Tiles()[0].second, ContainerType::SpecialDelivery);
    // The claim restarts the countdown from the current time.
    EXPECT_EQ(s.world().LastSpecialDelivery, s.w.time.now);
    EXPECT_EQ(s.w.analytics.events.back().name, "SpecialDelivery");
}

TEST(StoreView, OpeningCountsTheVisitAndClearsItsPurchases)
{
    StoreWorld s;
    // Stands for purchases left from an earlier visit, so the empty map below shows that opening
    // cleared them.
    s.session.visitPurchases[3] = 2;
    s.Open();
    EXPECT_EQ(s.session.storeOpens, 1);
    EXPECT_TRUE(s.session.visitPurchases.empty());
    EXPECT_EQ(s.w.analytics.events.back().name, "ShowAnimalCatalogView");
    EXPECT_TRUE(s.display.IsShown(*s.store));

    s.Click(s.store->CloseButton);
    EXPECT_FALSE(s.display.IsShown(*s.store));
    // The fake interstitial completes at once, so closing the store asks for it and is finished
    // within the click.
    EXPECT_EQ(s.interstitials.asked, std::vector<AdPlacementType>{AdPlacementType::CloseStoreViewInterstitial});
}

// A reference to a row taken before a refresh (a tutorial highlight, a scripted press) still
// names the same animal afterwards, and the rows stay in level order under the list.
TEST(StoreView, ARefreshPutsEachAnimalBackOnItsRowObject)
{
    StoreWorld s;
    s.Open();
    StoreItemView* first = s.Row(2);
    StoreItemView* last = s.Row(10);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    // The pointers from before this call are compared with the rows found after it, so a refresh
    // that hands rows out in another order would fail.
    s.store->Refresh();
    EXPECT_EQ(s.Row(2), first);
    EXPECT_EQ(s.Row(10), last);
    const Engine::Transform& list = *s.store->ScrollViewContainer;
    int previous = 0;
    // Walks the list's children in display order. A strictly rising level rules out a wrong order
    // as well as an animal shown twice.
    for (int i = 0; i < list.childCount(); ++i)
    {
        const auto* row = list.GetChild(i).gameObject().GetComponent<StoreItemView>();
        ASSERT_NE(row, nullptr);
        EXPECT_GT(row->level, previous);
        previous = row->level;
    }
}

TEST(ShopButton, LooksEnabledFromTheStoreThresholdOnAndFollowsTheWorldRecord)
{
    StoreWorld s(With([](StoreOptions& o) { o.discovered = 3; }));
    EXPECT_FALSE(s.shopButton->enabledIcon->activeSelf());
    EXPECT_TRUE(s.shopButton->disabledIcon->activeSelf());
    s.world().MaxUnlockLevel = 4;
    // The record was changed directly, so the event has to be raised by hand. No step runs in
    // between, so the icons must switch from the event itself.
    s.w.saveManager.RaiseDataChanged();
    EXPECT_TRUE(s.shopButton->enabledIcon->activeSelf());
    EXPECT_FALSE(s.shopButton->disabledIcon->activeSelf());
}

} // namespace
} // namespace Zoravel::Game::Tests
