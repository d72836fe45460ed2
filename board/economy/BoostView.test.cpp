/*
 * Checks the boost screen over real running boosts, real layout settings and rows that a container
 * builds from templates, while the confirmation, the doubler offer, the interstitials and the view
 * queue are test doubles that record what they are asked. BoostScreen registers the templates and
 * bindings, Open wires the screen and runs its first frame, and the tests then read the child rows
 * or press their buttons. Saved state that the first build should show is seeded before Open. A
 * change made later reaches the rows through a refresh signal or another Show.
 */
#include "board/economy/BoostView.h"

#include "board/economy/ActiveBoosts.h"
#include "board/economy/BoostFixture.test.h"
#include "board/economy/IDoubleCurrencyView.h"
#include "board/purchases/IConfirmPurchaseCommand.h"
#include "core/testing/FakeSharedOverlayView.h"
#include "core/testing/FakeViewDisplayManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/ads/IInterstitialController.h"
#include "core/util/ads/RewardedButtonLayoutSettings.h"
#include "core/util/errors/IExceptionHandler.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/AudioClips.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Zoravel::Views::Tests
{
namespace
{

using Engine::DateTime;
using Engine::TimeSpan;
using Game::Tests::BoostWorld;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the yes callback instead of asking anything, so a test answers the question when it likes,
// even after the screen has rebuilt the rows that led to it. Declining is simply not calling it.
class RecordingConfirmation final : public Commands::IConfirmPurchaseCommand
{
public:
    struct Asked
    {
        std::string name;
        Data::CostData cost;
        std::function<void()> yes;
    };
    void Invoke(const std::string& purchaseName, Engine::SpritePtr, const Data::CostData& cost,
                std::function<void()> yesCallback) override
    {
        asked.push_back({purchaseName, cost, std::move(yesCallback)});
    }
    Engine::Sink<Kestrix::Views::QuestionPopupView&> OnInvoke() override { return invoked_; }
    std::vector<Asked> asked;

private:
    Engine::Event<Kestrix::Views::QuestionPopupView&> invoked_;
};

// Counts the requests to be queued; the other overrides do nothing, so a press on the free row
// shows up as a number and opens no view.
class RecordingDoublerOffer final : public IDoubleCurrencyView
{
public:
    void QueueForDisplay() override { ++queued; }
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}
    int queued = 0;
};

// Notes each request and drops its callback uncalled, so work that waited for the interstitial to
// end would not run in these tests.
class Interstitials final : public Kestrix::Util::Ads::IInterstitialController
{
public:
    void InsertInterstitialIfNecessary(Kestrix::Util::Ads::AdPlacementType placement,
                                       std::function<void()> onComplete) override
    {
        asked.emplace_back(placement, static_cast<bool>(onComplete));
    }
    std::vector<std::pair<Kestrix::Util::Ads::AdPlacementType, bool>> asked;
};

class NoExceptions final : public Kestrix::Util::IExceptionHandler
{
public:
    void FatalErrorScreen(const std::string&, const std::string&) override {}
    void LogException(const std::string&, const std::exception&) override {}
};

Engine::UI::Text& NewText(Engine::GameObject& parent, const char* name)
{
    return parent.CreateChild(name).AddComponent<Engine::UI::Text>();
}

// The four row builders play the part of prefabs: each is registered under a path and fills the
// references of the row made from it. A reference left out here would be unset in the finished
// row.
void BuildStoreRow(Engine::GameObject& root)
{
    auto& row = root.AddComponent<BoostStoreItemView>();
    row.DurationLabel = NewText(root, "Duration");
    row.CostLabel = NewText(root, "Cost");
    row.BuyButton = root.CreateChild("Buy").AddComponent<Engine::UI::Button>();
    row.BoostIcon = root.CreateChild("Icon").AddComponent<Engine::UI::Image>();
}

void BuildInventoryRow(Engine::GameObject& root)
{
    auto& row = root.AddComponent<BoostInventoryItemView>();
    row.DurationLabel = NewText(root, "Duration");
    row.UsesLabel = NewText(root, "Uses");
    row.UseButton = root.CreateChild("Use").AddComponent<Engine::UI::Button>();
}

// Size 26 marks the template's own text size: a timed row must still have it after binding,
// whereas the endless row is switched to PermanentTextSize.
void BuildRunningRow(Engine::GameObject& root)
{
    auto& row = root.AddComponent<ActiveBoostItemView>();
    auto& label = NewText(root, "TimeRemaining");
    label.SetFontSize(26);
    row.TimeRemainingLabel = label;
}

// Has a button but no row view component. FreeRowFirst recognizes the free row by that absence,
// and Rows skips it when it collects inventory rows.
void BuildFreeRow(Engine::GameObject& root)
{
    root.CreateChild("Watch").AddComponent<Engine::UI::Button>();
}

// The boost screen of a world at 10:00 by the device's clock over the real running boosts and
// button layouts, with the game data's four boosts ("5m2x", "1h2x", "1h3x" and the free "free").
struct BoostScreen : BoostWorld
{
    static constexpr const char* FreeRowPath = "Prefabs/pnlFreeBoostItem";

    explicit BoostScreen(const std::string& layouts = "")
    {
        // The remote value is activated before the settings initialize, so the first build of the
        // inventory already follows it.
        remote.SetAndActivate({{"RewardedButtonLayouts", layouts}});
        layoutSettings.Initialize();
        Engine::Resources& resources = harness.runtime().resources();
        resources.RegisterTemplate(BoostStoreItemView::TemplatePath, BuildStoreRow);
        resources.RegisterTemplate(BoostInventoryItemView::TemplatePath, BuildInventoryRow);
        resources.RegisterTemplate(ActiveBoostItemView::TemplatePath, BuildRunningRow);
        resources.RegisterTemplate(FreeRowPath, BuildFreeRow);
        container.AttachScene(harness.runtime(), &harness.activeScene());
        container.Bind<Data::GameData>().FromInstance(gameData);
        container.Bind<Kestrix::Localization::ILocalizedTextProvider>().FromInstance(texts);
        container.Bind<Kestrix::Util::NumberFormatter>().FromInstance(formatter);
        container.Bind<Kestrix::Util::ITimeProvider>().FromInstance(clock);
        container.Bind<Commands::IConfirmPurchaseCommand>().FromInstance(confirmation);
        container.BindFactory<BoostStoreItemView::Factory>().FromComponentInNewPrefabResource(
            BoostStoreItemView::TemplatePath);
        container.BindFactory<BoostInventoryItemView::Factory>().FromComponentInNewPrefabResource(
            BoostInventoryItemView::TemplatePath);
        container.BindFactory<ActiveBoostItemView::Factory>().FromComponentInNewPrefabResource(
            ActiveBoostItemView::TemplatePath);
        container.Start();
        probe.Record<Commands::BuyBoostSignal>("Buy", [this](const auto& s) { bought.push_back(s.Data.Name); });
        probe.Record<Commands::UseBoostSignal>("Use", [this](const auto& s) { used.push_back(s.Data.Name); });
        clips = &harness.activeScene().CreateGameObject("Clips").AddComponent<Kestrix::Views::AudioClips>();
    }
    // The view goes first, while the settings, signals and container it was given still exist; the
    // members and the world under them are destroyed after this body. The flag keeps a screen that
    // a test has disposed itself from being disposed twice.
    ~BoostScreen()
    {
        if (view != nullptr && !disposed)
            view->Dispose();
        layoutSettings.Dispose();
        container.Dispose();
    }

    // Builds the screen as the scene holds it and starts it.
    BoostView& Open()
    {
        Engine::GameObject& object = harness.activeScene().CreateGameObject("BoostView");
        view = &object.AddComponent<BoostView>();
        view->ActiveBoostsContent = object.CreateChild("ActiveBoostsContent").transform();
        view->BoostInventoryContent = object.CreateChild("BoostInventoryContent").transform();
        view->BoostStoreContent = object.CreateChild("BoostStoreContent").transform();
        view->BoostAmountLabel = NewText(object, "BoostAmountLabel");
        view->ActiveBoostPanel = object.CreateChild("ActiveBoostPanel");
        view->NoBoosts = object.CreateChild("NoBoosts");
        view->CloseButton = object.CreateChild("Close").AddComponent<Engine::UI::Button>();
        view->PermHeartsIcon = "double_hearts";
        view->FreeBoostItemPrefab = FreeRowPath;
        // Positional aggregate: the entries follow the field order of BoostView::Services, and the
        // inner braces fill its first field, the services of the base view.
        view->Construct({{overlay, *clips, queue},
                         container.Resolve<BoostStoreItemView::Factory>(),
                         container.Resolve<BoostInventoryItemView::Factory>(),
                         container.Resolve<ActiveBoostItemView::Factory>(),
                         gameData,
                         signals,
                         saves,
                         boosts,
                         container,
                         interstitials,
                         layoutSettings,
                         doubler});
        view->Initialize();
        // Runs the frame in which Start builds the three lists, so they are filled when Open
        // returns.
        harness.Step();
        return *view;
    }

    // Collects the children that carry a Row, in sibling order, and passes over the rest. In an
    // inventory list index 0 is therefore the first owned boost even when the free row stands
    // before it.
    template <class Row>
    std::vector<Row*> Rows(const Engine::Ref<Engine::Transform>& list) const
    {
        std::vector<Row*> rows;
        for (int i = 0; i < list->childCount(); ++i)
            if (Row* row = list->GetChild(i).gameObject().GetComponent<Row>())
                rows.push_back(row);
        return rows;
    }
    int ChildCount(const Engine::Ref<Engine::Transform>& list) const { return list->childCount(); }
    // Joins name, duration and uses into one text a row, for example "1h3x 1h 2 left". The local
    // list hides the text provider member of the same name.
    std::vector<std::string> InventoryTexts() const
    {
        std::vector<std::string> texts;
        for (BoostInventoryItemView* row : Rows<BoostInventoryItemView>(view->BoostInventoryContent))
            texts.push_back(row->Data.Name + " " + row->DurationLabel->text() + " " + row->UsesLabel->text());
        return texts;
    }
    // True when the list has a first child without an inventory row view. An empty list gives
    // false too, so a false result does not tell whether owned boosts are listed; the layout test
    // checks the child count as well.
    bool FreeRowFirst() const
    {
        return ChildCount(view->BoostInventoryContent) > 0 &&
               view->BoostInventoryContent->GetChild(0).gameObject().GetComponent<BoostInventoryItemView>() ==
                   nullptr;
    }
    std::vector<Game::StackedBoost> RunningGroups() const
    {
        std::vector<Game::StackedBoost> groups;
        for (ActiveBoostItemView* row : Rows<ActiveBoostItemView>(view->ActiveBoostsContent))
            groups.push_back(row->Boost());
        return groups;
    }
    void DoublerUntil(DateTime end) { saves.playerData.CurrencyMultiplierEndTime = end; }

    Kestrix::Testing::TestRemoteSettings remote{harness};
    NoExceptions exceptions;
    Kestrix::Util::Ads::RewardedButtonLayoutSettings layoutSettings{remote.settings(), remote.analytics, exceptions};
    Kestrix::Localization::Tests::FakeTextProvider texts{{{"LEFT", "left"}}};
    Kestrix::Util::NumberFormatter formatter{texts};
    Game::ActiveBoosts boosts{saves, gameData, signals, clock};
    RecordingConfirmation confirmation;
    RecordingDoublerOffer doubler;
    Interstitials interstitials;
    Kestrix::Testing::FakeSharedOverlayView overlay;
    Kestrix::Testing::FakeViewDisplayManager queue;
    Kestrix::Views::AudioClips* clips = nullptr;
    BoostView* view = nullptr;
    bool disposed = false;
    std::vector<std::string> bought;
    std::vector<std::string> used;
};

TEST(BoostView, WithNothingRunningItReads1XShowsNoBoostsListsTheStoreAndTheInventoryLedByTheFreeDoubler)
{
    BoostScreen b;
    b.Owned("1h3x", 2);
    b.Owned("5m2x", 1);
    // A used-up boost keeps its entry with quantity 0, which has to be left out of the list
    // although the game data knows its name.
    b.saves.settings.BoostInventory["1h2x"] = {b.Boost("1h2x"), 0};
    // Quantity 4 rules out the zero check as the reason this entry gets no row: the name is what
    // the game data lacks.
    b.saves.settings.BoostInventory["retired10x"] = {};
    b.saves.settings.BoostInventory["retired10x"].Id = "retired10x";
    b.saves.settings.BoostInventory["retired10x"].Qty = 4;
    BoostView& view = b.Open();

    EXPECT_EQ(view.BoostAmountLabel->text(), "1X");
    EXPECT_TRUE(view.NoBoosts->activeSelf());
    EXPECT_FALSE(view.ActiveBoostPanel->activeSelf());
    EXPECT_EQ(b.ChildCount(view.ActiveBoostsContent), 0);

    std::vector<std::string> store;
    for (BoostStoreItemView* row : b.Rows<BoostStoreItemView>(view.BoostStoreContent))
        store.push_back(row->Data.Name + " " + row->DurationLabel->text() + " " + row->CostLabel->text());
    EXPECT_THAT(store, ElementsAre("5m2x 5m 5", "1h2x 1h 30", "1h3x 1h 50", "free 10m 0"));

    EXPECT_TRUE(b.FreeRowFirst());
    EXPECT_THAT(b.InventoryTexts(), ElementsAre("1h3x 1h 2 left", "5m2x 5m 1 left"))
        << "no row for a used-up entry, nor for a name the game data lacks";
    EXPECT_EQ(b.saves.settings.BoostInventory.count("retired10x"), 1u) << "the unknown entry stays saved";
}

TEST(BoostView, TheRunningListShowsEachGroupAndTheDoublerOrTheUpgradeWithTheTotal)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> running;
        bool doubler;
        bool upgrade;
        const char* total;
        std::vector<int> multipliers;
    };
    // The multipliers of the rows add up: 2 and 3 give 5X, where multiplying would give 6X. Two 2x
    // boosts chain into one row instead of counting twice, and with both the doubler and the
    // upgrade there is a single 2x row, not 4X.
    const Case cases[] = {
        {"a 2x boost and the doubler", {"5m2x"}, true, false, "4X", {2, 2}},
        {"two 2x chained and a 3x", {"5m2x", "1h2x", "1h3x"}, false, false, "5X", {2, 3}},
        {"the doubler alone", {}, true, false, "2X", {2}},
        {"the upgrade hides the doubler", {}, true, true, "2X", {2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BoostScreen b;
        // Started at 9:58, so the five-minute boost still has three minutes to go at 10:00.
        for (const char* name : c.running)
            b.Running(name, BoostWorld::At(9, 58));
        if (c.doubler)
            b.DoublerUntil(BoostWorld::At(11, 30));
        if (c.upgrade)
            b.OwnDoubleHearts();
        BoostView& view = b.Open();
        EXPECT_EQ(view.BoostAmountLabel->text(), c.total);
        EXPECT_FALSE(view.NoBoosts->activeSelf());
        EXPECT_TRUE(view.ActiveBoostPanel->activeSelf());
        std::vector<int> multipliers;
        for (const Game::StackedBoost& group : b.RunningGroups())
            multipliers.push_back(group.Multiplier);
        EXPECT_EQ(multipliers, c.multipliers);
        // The doubler or the upgrade comes after the boost groups, so the last row is the one to
        // check. It is copied out because RunningGroups returns a temporary.
        const Game::StackedBoost last = b.RunningGroups().back();
        // Tested before the doubler, because the last case sets both and the upgrade's endless row
        // must win.
        if (c.upgrade)
        {
            EXPECT_TRUE(last.IsPermanent);
            EXPECT_EQ(last.Icon, "double_hearts");
        }
        else if (c.doubler)
        {
            EXPECT_FALSE(last.IsPermanent);
            EXPECT_EQ(last.EndTime, BoostWorld::At(11, 30));
            EXPECT_EQ(last.Icon, "double_hearts");
        }
    }
}

TEST(BoostView, TheUpgradesRowReadsEndlessAndATimedRowCountsDownOnceASecondOfGameTime)
{
    BoostScreen b;
    b.OwnDoubleHearts();
    // An hour from 9:30 ends at 10:30, which leaves 30 minutes at 10:00 and 20 at 10:10.
    b.Running("1h3x", BoostWorld::At(9, 30));
    BoostView& view = b.Open();
    EXPECT_FALSE(b.FreeRowFirst()) << "no free doubler while the upgrade is owned";
    // Held across the steps below, which fire no refresh signal and so rebuild no row. The timed
    // group is at index 0 and the upgrade after it at index 1.
    const auto rows = b.Rows<ActiveBoostItemView>(view.ActiveBoostsContent);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->TimeRemainingLabel->text(), "\u221e");
    EXPECT_EQ(rows[1]->TimeRemainingLabel->fontSize(), ActiveBoostItemView::PermanentTextSize);
    EXPECT_EQ(rows[1]->TimeRemainingLabel->alignment(), Engine::UI::TextAnchor::UpperCenter);
    EXPECT_EQ(rows[0]->TimeRemainingLabel->text(), b.formatter.FormatDuration(TimeSpan::FromMinutes(30)));
    EXPECT_EQ(rows[0]->TimeRemainingLabel->fontSize(), 26) << "the template's own size";
    EXPECT_EQ(rows[0]->TimeRemainingLabel->alignment(), Engine::UI::TextAnchor::MiddleCenter);

    // The device's clock decides what is left, the game clock when the label is rewritten. At 0.5
    // the label still shows the old 30 minutes although ten have passed; at 1.5 more than a second
    // has gone by and it reads 20.
    b.SetClock(BoostWorld::At(10, 10));
    b.clock.gameTime = 0.5f;
    b.harness.Step();
    EXPECT_EQ(rows[0]->TimeRemainingLabel->text(), b.formatter.FormatDuration(TimeSpan::FromMinutes(30)))
        << "not before a second of game time";
    b.clock.gameTime = 1.5f;
    b.harness.Step();
    EXPECT_EQ(rows[0]->TimeRemainingLabel->text(), b.formatter.FormatDuration(TimeSpan::FromMinutes(20)));
}

TEST(BoostView, ARemoteNoVideoLayoutOfTheDoublerDropsTheFreeRowWhoseButtonOtherwiseQueuesTheOffer)
{
    BoostScreen shown;
    BoostView& view = shown.Open();
    ASSERT_TRUE(shown.FreeRowFirst());
    view.BoostInventoryContent->GetChild(0).gameObject().GetComponentInChildren<Engine::UI::Button>()->Press();
    EXPECT_EQ(shown.doubler.queued, 1);

    BoostScreen noVideo("CurrencyMultiplier:NoVideo");
    noVideo.Open();
    EXPECT_FALSE(noVideo.FreeRowFirst());
    // Nothing is owned in this world, so without the free row the list is empty.
    EXPECT_EQ(noVideo.ChildCount(noVideo.view->BoostInventoryContent), 0);
}

TEST(BoostView, RowsFireTheBoostSignalsAndAPricedBoostWaitsForTheConfirmation)
{
    BoostScreen b;
    b.Owned("1h2x", 1);
    BoostView& view = b.Open();
    const auto store = b.Rows<BoostStoreItemView>(view.BoostStoreContent);
    // Store rows follow the order 5m2x, 1h2x, 1h3x, free, so index 3 is the free boost and index 2
    // the one for 50.
    store[3]->BuyButton->Press();
    EXPECT_THAT(b.bought, ElementsAre("free")) << "a boost that costs nothing is bought at once";
    EXPECT_THAT(b.confirmation.asked, IsEmpty());

    store[2]->BuyButton->Press();
    ASSERT_EQ(b.confirmation.asked.size(), 1u);
    // The question names the boost by its duration text, not by its key 1h3x.
    EXPECT_EQ(b.confirmation.asked[0].name, "1h");
    EXPECT_EQ(b.confirmation.asked[0].cost, (Data::CostData{Kestrix::Data::CurrencyType::Gems, 50.0f}));
    EXPECT_THAT(b.bought, ElementsAre("free"));
    view.Show(); // the store is rebuilt while the question is open
    // The row pressed earlier belongs to the list from before the rebuild, so the answer must not
    // depend on that row still being there. The old pointers in store are not used again either.
    b.confirmation.asked[0].yes();
    EXPECT_THAT(b.bought, ElementsAre("free", "1h3x"));

    // Fetched anew after the rebuild. Rows skips the free row, so index 0 is the owned 1h2x.
    b.Rows<BoostInventoryItemView>(view.BoostInventoryContent)[0]->UseButton->Press();
    EXPECT_THAT(b.used, ElementsAre("1h2x"));
}

TEST(BoostView, TheRefreshSignalsRebuildTheirListAndEndWithTheScreen)
{
    BoostScreen b;
    BoostView& view = b.Open();
    b.Owned("1h3x", 3);
    b.signals.Fire(UpdateInventorySignal{});
    EXPECT_THAT(b.InventoryTexts(), ElementsAre("1h3x 1h 3 left"));
    b.Running("1h3x", BoostWorld::At(10, 0));
    b.signals.Fire(UpdateActiveBoostsSignal{});
    EXPECT_EQ(view.BoostAmountLabel->text(), "3X");
    EXPECT_EQ(b.RunningGroups().size(), 1u);

    view.Dispose();
    b.disposed = true;
    b.Owned("5m2x", 1);
    b.signals.Fire(UpdateInventorySignal{});
    // Two boosts are owned by now, but the disposed screen no longer hears the signal and keeps
    // the one row from before.
    EXPECT_EQ(b.InventoryTexts().size(), 1u);
}

TEST(BoostView, ClosingHidesTheScreenAndAsksForTheBreaksInterstitialWithNothingAfter)
{
    BoostScreen b;
    BoostView& view = b.Open();
    // Shown first, and asserted as shown, so that the check after the press proves a closing.
    view.Show();
    ASSERT_TRUE(b.queue.IsShown(view));
    view.CloseButton->Press();
    EXPECT_FALSE(b.queue.IsShown(view));
    // One request, with the placement of this screen. The false means that the callback was empty,
    // so nothing is left to run after the interstitial.
    EXPECT_THAT(b.interstitials.asked,
                ElementsAre(std::pair{Kestrix::Util::Ads::AdPlacementType::CloseBoostViewInterstitial, false}));
}

} // namespace
} // namespace Zoravel::Views::Tests
