/*
 * Runs the real prize track and its settings against a stub board, recording tabs and an in-memory
 * save, all built by one fixture. A test sets the saved progress, raises the board's unlock event
 * or fires the purchase signal, then checks ownership, celebrations and completed events. The
 * clock stands still, so times can be compared exactly. The remaining tests cover the progress
 * bar's arithmetic and how remote settings fall back to the world's values.
 */
#include "board/grid/ISnapGrid.h"
#include "board/grid/StubSnapGrid.test.h"
#include "core/data/worlds/WorldSet.h"
#include "core/testing/TestRemoteSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/testing/Harness.h"
#include "platform/timer/TimerManager.h"
#include "progression/accessories/AccessoryFixture.test.h"
#include "progression/daily/DailyFixture.test.h"
#include "progression/prizetrack/PrizeTrack.h"
#include "progression/prizetrack/PrizeTrackSettings.h"
#include "progression/prizetrack/PrizeTrackView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zoravel::Game::Tests
{
namespace
{

using Accessories::Testing::AccessoryWorld;
using Accessories::Testing::MakeAccessory;
using Data::AccessoryId;
using Kestrix::Views::TabId;

// A board that only tells of newly unlocked animals.
using UnlockBoard = StubSnapGrid;

// Builds one track step; an empty string means the step has no prize on that side.
Data::PrizeTrackItem Step(int threshold, std::string free, std::string premium)
{
    Data::PrizeTrackItem step;
    step.Threshold = threshold;
    step.Free.AccessoryId = std::move(free);
    step.Premium.AccessoryId = std::move(premium);
    return step;
}

// The summer event world with steps at 5, 10 and 15 (the second's free prize empty), the
// accessories of the game data, a 300-gem pass ending on 1 April 2026, and the device's clock at
// 10:00 on 1 March.
struct EventWorld
{
    // Order matters here: the scene has to be loaded before the view can be created in it, and the
    // worlds, accessories, current world and icon are filled in before Build. The track itself is
    // left to Make, so a test can still change the state first.
    EventWorld()
    {
        harness.RegisterScene("World", 1, [](Engine::Scene&) {});
        harness.LoadScene("World");
        harness.SetWallClock(Engine::DateTime(2026, 3, 1, 10, 0, 0, Engine::DateTimeKind::Local));
        remote = std::make_unique<Kestrix::Testing::TestRemoteSettings>(harness);
        settingsHolder = std::make_unique<PrizeTrackSettings>(remote->settings(), a.worlds, a.saves);
        // Every accessory named by the steps is added, so a prize that does not arrive points to
        // the track's rules and not to absent data.
        for (AccessoryId id : {AccessoryId::PartyHat, AccessoryId::Bow, AccessoryId::Crown, AccessoryId::Flowers,
                               AccessoryId::TopHat})
            a.Add(MakeAccessory(id, Data::AccessoryType::Hat, Data::RequirementType::None));
        for (Data::WorldData& world : a.worlds.Worlds)
            if (world.WorldId == WorldId::EventSummer)
            {
                world.EventPassPrice = 300;
                world.EventEndDate = Engine::DateTime(2026, 4, 1, 0, 0, 0, Engine::DateTimeKind::Local);
                world.PrizeData.PrizeTrack = {Step(5, "PartyHat", "Bow"), Step(10, "", "Crown"),
                                              Step(15, "Flowers", "TopHat")};
            }
        // Declared by hand because the fixture runs without the installer that normally does it.
        a.board.container.DeclareSignal<PrizeTrack::PurchasePartyPassSignal>();
        a.settings().SetCurrentWorld(WorldId::EventSummer);
        a.gameData.PartyPassIcon = "icon_party_pass";
        a.Build();
        view = &harness.activeScene().CreateGameObject("PrizeTrackView").AddComponent<Views::PrizeTrackView>();
    }
    // Only constructs the track. Each test calls Initialize itself, after choosing the world,
    // because that is where the world is checked.
    PrizeTrack& Make()
    {
        track = std::make_unique<PrizeTrack>(tabs, *view, board, a.gameData, *settingsHolder, a.saves, *a.inventory, a.bus,
                                             a.celebrations, timers);
        return *track;
    }
    // Takes the saved value, which is one below the level reached: Reach(9) stands for level 10.
    // It raises no event, so the track notices only at the next trigger.
    void Reach(int highestAnimal) { a.saves.playerData.MaxUnlockLevel = highestAnimal; }
    // Lists celebrations in the order shown, using the icon where a title is empty, so that an
    // untitled one still counts.
    std::vector<std::string> Celebrated() const
    {
        std::vector<std::string> titles;
        for (const auto& shown : a.celebrations.shown())
            titles.push_back(shown.title.empty() ? shown.icon : shown.title);
        return titles;
    }

    // Declared first because members are initialised in this order and later ones, such as the
    // timers, are built from the harness.
    Engine::Testing::Harness harness{[]
                                     {
                                         Engine::Testing::Harness::Options options;
                                         // Keeps the wall clock at the set time while frames
                                         // advance, so stepping the timers does not change the
                                         // expected time left.
                                         options.wallClockFollowsFrames = false;
                                         return options;
                                     }()};
    std::unique_ptr<Kestrix::Testing::TestRemoteSettings> remote;
    AccessoryWorld a;
    DailyReward::Testing::RecordingTabs tabs;
    UnlockBoard board;
    Timers::TimerManager timers{harness.runtime()};
    std::unique_ptr<PrizeTrackSettings> settingsHolder;
    Views::PrizeTrackView* view = nullptr;
    // Declared last, so it is destroyed first, while the tabs, board, timers and settings it
    // refers to still exist.
    std::unique_ptr<PrizeTrack> track;
};

TEST(PrizeTrack, TheProgressBarFillsTowardsTheNextStep)
{
    struct Case
    {
        int level, previous, next;
        float fill;
    };
    // The level is saved one low, so the fill is (level + 1 - previous) / (next - previous). For 6
    // between 5 and 10 that is 2 / 5 = 0.4, and for 4 between 1 and 5 it is 4 / 4, a full bar.
    for (const Case c : {Case{6, 5, 10, 0.4f}, Case{3, 1, 5, 0.75f}, Case{4, 1, 5, 1.0f}, Case{0, 1, 5, 0.0f}})
        EXPECT_FLOAT_EQ(Views::PrizeTrackView::Progress(c.level, c.previous, c.next), c.fill)
            << c.level << " " << c.previous << " " << c.next;
}

TEST(PrizeTrack, FreePrizesComeWithTheLevelsAndPremiumOnesWithThePass)
{
    EventWorld w;
    PrizeTrack& track = w.Make();
    track.Initialize();
    EXPECT_TRUE(w.tabs.IsShown(TabId::PartyPass));
    // Just over the timer's one-second period, so the countdown has been written at least once.
    w.harness.StepSeconds(1.1);
    // From 10:00 on 1 March to midnight on 1 April is 31 days less 10 hours, hence 30 days and 14
    // hours.
    EXPECT_EQ(w.tabs.times.at(TabId::PartyPass), Engine::TimeSpan::FromDays(30) + Engine::TimeSpan::FromHours(14));

    // Level 10 reached: the first step's free hat; the second step's free prize is empty.
    w.Reach(9);
    // The event follows the change to the save, because the track reads its progress from there
    // and ignores the number passed.
    w.board.unlock.Invoke(9);
    EXPECT_EQ(w.a.Owned(AccessoryId::PartyHat), 1);
    EXPECT_EQ(w.a.Owned(AccessoryId::Bow), 0);
    EXPECT_EQ(w.a.Owned(AccessoryId::Crown), 0);
    EXPECT_EQ(w.Celebrated().size(), 1u);

    // The pass (bought on the track screen) grants the premium prizes of both reached steps at
    // once, each celebrated.
    w.a.bus.Fire(PrizeTrack::PurchasePartyPassSignal{});
    EXPECT_TRUE(w.a.saves.playerData.PurchasedPartyPass);
    EXPECT_EQ(w.a.saves.forcedSaves, 1);
    EXPECT_EQ(w.a.Owned(AccessoryId::Bow), 1);
    EXPECT_EQ(w.a.Owned(AccessoryId::Crown), 1);
    EXPECT_EQ(w.a.Owned(AccessoryId::TopHat), 0);
    // One for the party hat, one for the pass itself, then the bow and the crown. The pass comes
    // second because it is celebrated before its prizes are granted.
    ASSERT_EQ(w.Celebrated().size(), 4u);
    EXPECT_EQ(w.Celebrated()[1], "Party Pass!");
    // Two of three steps are reached, and completion depends on the last one alone.
    EXPECT_TRUE(w.a.settings().CompletedEvents.empty());

    // Owned prizes are not granted again; the last step completes the event once.
    w.Reach(14);
    w.board.unlock.Invoke(14);
    // The repeated event shows that a second pass neither grants again nor adds another
    // completion.
    w.board.unlock.Invoke(14);
    EXPECT_EQ(w.a.Owned(AccessoryId::PartyHat), 1);
    EXPECT_EQ(w.a.Owned(AccessoryId::Flowers), 1);
    EXPECT_EQ(w.a.Owned(AccessoryId::TopHat), 1);
    ASSERT_EQ(w.a.settings().CompletedEvents.size(), 1u);
    EXPECT_EQ(w.a.settings().CompletedEvents.at(WorldId::EventSummer),
              Engine::DateTime(2026, 3, 1, 10, 0, 0, Engine::DateTimeKind::Local));
}

TEST(PrizeTrack, DoesNothingOutsideEventWorlds)
{
    EventWorld w;
    // Changed before Initialize, which is the one place that decides whether the track takes part.
    w.a.settings().SetCurrentWorld(WorldId::World1);
    PrizeTrack& track = w.Make();
    track.Initialize();
    // Beyond the last threshold, so a track that was listening would have granted every free
    // prize.
    w.Reach(20);
    w.board.unlock.Invoke(20);
    w.harness.StepSeconds(1.1);
    EXPECT_FALSE(w.tabs.IsShown(TabId::PartyPass));
    EXPECT_TRUE(w.tabs.times.empty());
    EXPECT_TRUE(w.a.settings().AccessoryInventory.empty());
}

TEST(PrizeTrackSettings, RemoteValuesOverrideTheWorldsAndBadOnesFallBackWithOneWarning)
{
    struct Case
    {
        const char* name;
        std::string endDate;
        std::string price;
        Engine::DateTime expectedEnd;
        int expectedPrice;
        int warnings;
    };
    const Engine::DateTime worldEnd(2026, 4, 1, 0, 0, 0, Engine::DateTimeKind::Local);
    // An empty remote value counts as not set and stays silent. Text that cannot be parsed warns
    // once per setting, hence 2 for the third case. The last case parses as a number but is
    // refused for being negative.
    const Case cases[] = {
        {"empty: the world's", "", "", worldEnd, 300, 0},
        {"remote values", "2026-05-02T12:00:00", "120", Engine::DateTime(2026, 5, 2, 12, 0, 0), 120, 0},
        {"not a date, not a number", "soon", "lots", worldEnd, 300, 2},
        {"a negative price", "", "-5", worldEnd, 300, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EventWorld w;
        w.remote->SetAndActivate({{"EventEndDate", c.endDate}, {"EventPassGemPrice", c.price}});
        // Drops whatever building the world logged, leaving only the warnings caused by the reads.
        w.harness.ClearLogs();
        // Three reads of each value have to give the same answer while the warning count stays at
        // one per bad value.
        for (int read = 0; read < 3; ++read)
        {
            EXPECT_EQ(w.settingsHolder->GetEventEndDate(), c.expectedEnd);
            EXPECT_EQ(w.settingsHolder->GetEventPassPrice(), c.expectedPrice);
        }
        EXPECT_EQ(static_cast<int>(w.harness.Messages(Engine::LogType::Warning).size()), c.warnings);
        // A new settings update may warn again.
        w.remote->SetAndActivate({{"EventEndDate", c.endDate}, {"EventPassGemPrice", c.price}});
        // Cleared again so that the next count starts from zero; the same bad values have to
        // produce the same number of warnings after the update.
        w.harness.ClearLogs();
        w.settingsHolder->GetEventEndDate();
        w.settingsHolder->GetEventPassPrice();
        EXPECT_EQ(static_cast<int>(w.harness.Messages(Engine::LogType::Warning).size()), c.warnings);
    }
}

} // namespace
} // namespace Zoravel::Game::Tests
