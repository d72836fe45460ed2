/*
 * Drives the tabbed journal and the plain critter list through a scene and checks their visible
 * state, analytics events, notification dot and timers. JournalTest builds the tabbed journal with
 * doubles for sharing, interstitials and the feed, which note what they are handed or let the test
 * decide when something finishes. CritterListTest builds its rows from a template registered in
 * code, through a container of its own. Tests move time on by stepping the harness or setting the
 * clock, so delays can be checked on both sides of their limit.
 */
#include "board/celebrations/IShareAnimalCommand.h"
#include "core/data/worlds/AnimalSet.h"
#include "core/data/worlds/WorldSet.h"
#include "core/feed/IFeedController.h"
#include "core/save/NotificationsData.h"
#include "core/testing/FakeClock.h"
#include "core/testing/FakePlayerSessionData.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/util/ads/IInterstitialController.h"
#include "core/views/ViewsFixture.test.h"
#include "platform/timer/TimerManager.h"
#include "platform/ui/Toggle.h"
#include "progression/accessories/AccessoryTabInitializer.h"
#include "progression/journal/JournalItemView.h"
#include "progression/journal/JournalView.h"
#include "progression/journal/TabbedJournalView.h"

#include <gtest/gtest.h>

namespace Zoravel::Views
{
namespace
{

using Kestrix::Util::Ads::AdPlacementType;

// What the closing rule is handed, with the visit's flags as they read at that moment.
class RecordingInterstitials final : public Kestrix::Util::Ads::IInterstitialController
{
public:
    struct Ask
    {
        AdPlacementType placement;
        bool accessoryAdded;
        bool achievementClaimed;
        // Tells whether a callback came along; the callback itself is neither kept nor run.
        bool withContinuation;
    };
    explicit RecordingInterstitials(const SessionData::IPlayerSessionData& session) : session_(session) {}
    void InsertInterstitialIfNecessary(AdPlacementType placement, std::function<void()> onComplete) override
    {
        // The flags are copied now because the journal resets them right after this call; read
        // later, both would be false.
        asks.push_back({placement, session_.AccessoryAddedOnCurrentVisit(), session_.AchievementClaimedOnCurrentVisit(),
                        onComplete != nullptr});
    }
    std::vector<Ask> asks;

private:
    // Held by reference, so the session has to outlive this object.
    const SessionData::IPlayerSessionData& session_;
};

// Notes which animal was shared and by default leaves the finish to the test, which can thus look
// at the time between the start of a share and its end.
class RecordingShare final : public Commands::IShareAnimalCommand
{
public:
    void Invoke(int animalIndex) override
    {
        shared.push_back(animalIndex);
        if (finishAtOnce)
            finished_.Invoke();
    }
    Engine::Sink<> FinishedCallback() override { return finished_; }
    void Finish() { finished_.Invoke(); }
    std::vector<int> shared;
    bool finishAtOnce = false;

private:
    Engine::Event<> finished_;
};

// A feed whose state a test can switch between two openings of the journal.
class FeedState final : public Game::IFeedController
{
public:
    bool IsFetched() const override { return fetched; }
    bool fetched = false;
};

// Builds a tabbed journal with toggles, contents and buttons but no browsers, so that showing it
// skips their refresh.
class JournalTest : public Kestrix::Views::Tests::ViewsFixture
{
protected:
    JournalTest()
    {
        Engine::GameObject& object = Engine::UI::RectTransform::Create(*cameraCanvas, "TabbedJournalView").gameObject();
        journal = &object.AddComponent<TabbedJournalView>();
        auto toggle = [&object](const char* name) -> Engine::UI::Toggle&
        { return Engine::UI::RectTransform::Create(object, name).gameObject().AddComponent<Engine::UI::Toggle>(); };
        journal->CrittersToggle = toggle("CrittersToggle");
        journal->AccessoryToggle = toggle("AccessoryToggle");
        journal->AchievementToggle = toggle("AchievementToggle");
        journal->CrittersContent = object.CreateChild("CrittersContent");
        journal->HatsContent = object.CreateChild("HatsContent");
        journal->AchivementsContent = object.CreateChild("AchivementsContent");
        // With the other two contents off, the critters content is the active one, and the first
        // opening logs the critters tab.
        journal->HatsContent->SetActive(false);
        journal->AchivementsContent->SetActive(false);
        journal->shareButton = Engine::UI::RectTransform::Create(object, "Share").gameObject().AddComponent<Engine::UI::Button>();
        journal->feedButton = Engine::UI::RectTransform::Create(object, "Feed").gameObject().AddComponent<Engine::UI::Button>();
        journal->closeButton = Engine::UI::RectTransform::Create(object, "Close").gameObject().AddComponent<Engine::UI::Button>();
        journal->Construct({{*overlay, *audio, *display}, analytics, dots, share, interstitials, session, feed, timers});
        // Left inactive once it is wired, so that it is Open() that shows it, through the queue.
        object.SetActive(false);
    }

    void Open()
    {
        journal->QueueForDisplay();
        harness.Step(2);
    }
    int NewAccessoryDot() { return dots.GetStatus(Kestrix::Data::NotificationType::NewAccessory).Count; }
    std::vector<std::string> Events() const
    {
        std::vector<std::string> names;
        for (const auto& event : analytics.events)
            names.push_back(event.name);
        return names;
    }

    // The order of these members matters: dots is built from saves and interstitials from session,
    // so both must come after what they refer to.
    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Data::NotificationsData dots{saves};
    RecordingShare share;
    Kestrix::Testing::FakePlayerSessionData session;
    RecordingInterstitials interstitials{session};
    FeedState feed;
    Timers::TimerManager timers{harness.runtime()};
    TabbedJournalView* journal = nullptr;
};

TEST_F(JournalTest, OpeningOnTheHatsTabClearsTheNewAccessoryDot)
{
    // A dot set beforehand lets the test see which opening clears it.
    dots.SetCount(Kestrix::Data::NotificationType::NewAccessory, 1);
    Open();
    EXPECT_EQ(NewAccessoryDot(), 1) << "the critters tab leaves it";
    EXPECT_EQ(Events(), (std::vector<std::string>{"ViewTabCritters"}));
    journal->Hide();
    harness.Step(2);

    // Called on the hidden journal: the tab is switched and logged and its dot cleared at once,
    // without the dialog being on screen.
    journal->ShowHatsTab();
    EXPECT_TRUE(journal->HatsContent->activeSelf());
    EXPECT_FALSE(journal->CrittersContent->activeSelf());
    EXPECT_FALSE(journal->AchivementsContent->activeSelf());
    EXPECT_EQ(NewAccessoryDot(), 0);
    // Set again, so that the clearing below is the work of Show, which finds the hats content
    // active.
    dots.SetCount(Kestrix::Data::NotificationType::NewAccessory, 1);
    Open();
    EXPECT_EQ(NewAccessoryDot(), 0);
    // The critters entry is from the first opening; of the hats entries, one is from ShowHatsTab
    // and the other from the second opening.
    EXPECT_EQ(Events(), (std::vector<std::string>{"ViewTabCritters", "ViewTabHats", "ViewTabHats"}));

    journal->AchievementToggle->SetIsOn(true); // the toggle switches the tab
    EXPECT_TRUE(journal->AchivementsContent->activeSelf());
    EXPECT_FALSE(journal->HatsContent->activeSelf());
    EXPECT_EQ(Events().back(), "ViewTabAchievements");
}

TEST_F(JournalTest, TheFeedButtonShowsOnlyWithAFetchedFeed)
{
    Open();
    EXPECT_FALSE(journal->feedButton->gameObject().activeSelf());
    // The button follows the feed only in Show, so the journal has to be closed and opened again
    // to pick up the change.
    journal->Hide();
    harness.Step(2);
    feed.fetched = true;
    Open();
    EXPECT_TRUE(journal->feedButton->gameObject().activeSelf());
}

TEST_F(JournalTest, ClosingHandsTheVisitToTheInterstitialRuleThenResetsIt)
{
    Open();
    // Both flags are raised so that a reset made too early would show, reaching the rule as false.
    session.SetAccessoryAddedOnCurrentVisit(true);
    session.SetAchievementClaimedOnCurrentVisit(true);
    journal->closeButton->onClick().Invoke();
    harness.Step(2);
    ASSERT_EQ(interstitials.asks.size(), 1u);
    EXPECT_EQ(interstitials.asks[0].placement, AdPlacementType::CloseJournalViewInterstitial);
    EXPECT_TRUE(interstitials.asks[0].accessoryAdded);
    EXPECT_TRUE(interstitials.asks[0].achievementClaimed);
    // The journal hides itself before it asks, and passes null for the callback.
    EXPECT_FALSE(interstitials.asks[0].withContinuation);
    EXPECT_FALSE(session.AccessoryAddedOnCurrentVisit());
    EXPECT_FALSE(session.AchievementClaimedOnCurrentVisit());
    EXPECT_FALSE(journal->gameObject().activeSelf());
}

// Follows one share in time: pressed at 0, sent by 0.2 s, unfinished at 2.2 s and then finished;
// 0.5 s after the finish the button is still off, and at 1.2 s it is on again.
TEST_F(JournalTest, TheShareButtonRestsUntilASecondAfterTheShare)
{
    Open();
    journal->shareButton->onClick().Invoke();
    EXPECT_FALSE(journal->shareButton->interactable());
    EXPECT_TRUE(share.shared.empty()) << "the share waits a tenth of a second";
    harness.StepSeconds(0.2);
    // No animal browser is set, so the share goes out with index 0.
    EXPECT_EQ(share.shared, (std::vector<int>{0}));
    // Well over the one-second delay, to show that the delay counts from the finish and not from
    // the press.
    harness.StepSeconds(2.0);
    EXPECT_FALSE(journal->shareButton->interactable()) << "still sharing";

    share.Finish();
    harness.StepSeconds(0.5);
    EXPECT_FALSE(journal->shareButton->interactable());
    harness.StepSeconds(0.7);
    EXPECT_TRUE(journal->shareButton->interactable());
    share.Finish(); // no longer listened to
    harness.StepSeconds(2.0);
    EXPECT_EQ(share.shared.size(), 1u);
}

TEST_F(JournalTest, EventWorldsHideTheHatsTab)
{
    Data::WorldSet worlds;
    // World1 gets IsEvent false and EventSummer true; the set holds both, so that the current
    // world can be found in it in either case.
    for (Game::WorldId id : {Game::WorldId::World1, Game::WorldId::EventSummer})
    {
        Data::WorldData world;
        world.WorldId = id;
        world.IsEvent = id == Game::WorldId::EventSummer;
        worlds.Worlds.push_back(world);
    }
    struct Case
    {
        Game::WorldId world;
        bool shown;
    };
    // The ordinary world comes first and the event world second, so the last pass has to take the
    // toggle from shown to hidden.
    for (const Case& c : {Case{Game::WorldId::World1, true}, Case{Game::WorldId::EventSummer, false}})
    {
        saves.settings.SetCurrentWorld(c.world);
        // Made anew after the save is changed, so it meets the new current world whether that is
        // read on construction or in Initialize.
        Accessories::AccessoryTabInitializer(worlds, saves, *journal).Initialize();
        EXPECT_EQ(journal->AccessoryToggle->gameObject().activeSelf(), c.shown) << Engine::EnumToString(c.world);
    }
}

// The plain critter list.
class CritterListTest : public Kestrix::Views::Tests::ViewsFixture
{
protected:
    CritterListTest()
    {
        // Registered under the same path that the factory is bound to below. The separator is left
        // unset, which the row allows for.
        harness.runtime().resources().RegisterTemplate(JournalItemView::TemplatePath,
                                                       [](Engine::GameObject& root)
                                                       {
                                                           auto& row = root.AddComponent<JournalItemView>();
                                                           row.nameLabel = root.AddComponent<Engine::UI::Text>();
                                                           row.itemIcon = root.CreateChild("Icon").AddComponent<Engine::UI::Image>();
                                                           row.unknownSprite = std::make_shared<const Engine::Sprite>(
                                                               "unknown", Engine::Vector2{10.0f, 10.0f});
                                                       });
        rows.AttachScene(harness.runtime(), &harness.activeScene());
        rows.BindFactory<JournalItemView::Factory>().FromComponentInNewPrefabResource(JournalItemView::TemplatePath);
        rows.Start();
        // Levels 1 to 6 in order, so that row numbers, names and positions match.
        for (int level = 1; level <= 6; ++level)
        {
            Data::AnimalData animal;
            animal.AnimalName = "Animal" + std::to_string(level);
            animal.Sprite = "animal_" + std::to_string(level);
            animal.Level = level;
            animals.Animals.push_back(animal);
        }
    }
    // Disposed in the destructor's body, while the animals, the save and the base fixture's scene
    // still exist.
    ~CritterListTest() override { rows.Dispose(); }

    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Testing::FakeClock clock;
    Data::AnimalSet animals;
    Di::Container rows;
};

TEST_F(CritterListTest, AnimalsNotFoundYetShowOnlyTheirNumber)
{
    // Levels up to 3 are named, as the list reveals one level above the record: 2 + 1 = 3.
    saves.playerData.MaxUnlockLevel = 2;
    Engine::GameObject& object = Engine::UI::RectTransform::Create(*cameraCanvas, "JournalView").gameObject();
    auto& list = object.AddComponent<JournalView>();
    list.ScrollViewContainer = object.CreateChild("Content").transform();
    list.Construct({{*overlay, *audio, *display}, saves, gameData, rows.Resolve<JournalItemView::Factory>(), animals, clock});
    // Start builds the rows, so there are none to look at before the harness has stepped.
    harness.Step(2);

    ASSERT_EQ(list.items().size(), 6u);
    std::vector<std::string> names;
    // Read from the children, which have the order on screen; items() is keyed by pointer and
    // gives no such order.
    for (int i = 0; i < list.ScrollViewContainer->childCount(); ++i)
        names.push_back(list.ScrollViewContainer->GetChild(i).gameObject().GetComponent<JournalItemView>()->nameLabel->text());
    EXPECT_EQ(names, (std::vector<std::string>{"1. Animal1", "2. Animal2", "3. Animal3", "4. ??", "5. ??", "6. ??"}));

    // Now 3 + 1 = 4, so the fourth row, child 3, gets its name; the rows are kept and only their
    // state changes.
    saves.playerData.MaxUnlockLevel = 3;
    object.SetActive(false);
    object.SetActive(true); // every enabling reads the records again
    EXPECT_EQ(list.ScrollViewContainer->GetChild(3).gameObject().GetComponent<JournalItemView>()->nameLabel->text(),
              "4. Animal4");

    // A fixed time makes the elapsed seconds exact: 7199 is one short of the limit, and 7200 meets
    // it, which is enough.
    clock.now = Engine::DateTime(2026, 12, 28, 12, 0, 0, Engine::DateTimeKind::Utc);
    saves.playerData.LastSpecialDelivery = clock.now - Engine::TimeSpan::FromSeconds(7199);
    EXPECT_FALSE(list.SpecialGiftAvailable());
    saves.playerData.LastSpecialDelivery = clock.now - Engine::TimeSpan::FromSeconds(7200);
    EXPECT_TRUE(list.SpecialGiftAvailable());
}

} // namespace
} // namespace Zoravel::Views
