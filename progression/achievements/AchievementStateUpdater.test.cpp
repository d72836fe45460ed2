/*
 * Drives the updater through a real signal bus, with a fake clock and a save manager that records
 * requests. The Counting fixture joins these parts and counts the updater's passes. The tests fire
 * signals and read the record directly, or set the clock and call Tick to see when a pass and a
 * save request come.
 */
#include "progression/achievements/AchievementStateUpdater.h"

#include "board/grid/BoardSignals.h"
#include "core/data/AccessoryId.h"
#include "core/testing/FakeClock.h"
#include "core/testing/RecordingRecordSaveManager.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "progression/achievements/AchievementState.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace Kestrix::Achievement
{
namespace
{

using SaveData::AchievementState;
using Zoravel::Game::WorldId;

// A container whose bus carries the stat signals, as the world scene declares them.
struct StatSignals
{
    StatSignals()
    {
        container.InstallSignalBus();
        Zoravel::Game::DeclareBoardSignals(container);
        Zoravel::Game::DeclareProjectBoardSignals(container);
    }
    Di::Container container;
};

// The member order matters, as members are built from top to bottom and destroyed in reverse: bus
// is taken from the container in signals, and updater needs saves, bus and clock. passes comes
// after updater, so the connection goes before the updater it belongs to.
struct Counting
{
    Counting()
    {
        // The body runs once all members exist, so updater is ready to be listened to.
        passes = updater.OnAchievementStateChanged().Add([this](AchievementState&) { ++passCount; });
    }

    StatSignals signals;
    Di::SignalBus& bus = signals.container.Resolve<Di::SignalBus>();
    Testing::RecordingRecordSaveManager<AchievementState> saves;
    Testing::FakeClock clock;
    AchievementStateUpdater updater{saves, bus, clock};
    int passCount = 0;
    Engine::ScopedConnection passes;
    // An alias of the record the updater writes to, so a test sees each count without a Tick.
    AchievementState& state = saves.data;
};

TEST(AchievementStateUpdater, CountsNothingBeforeInitializeOrAfterDispose)
{
    Counting w;
    w.bus.Fire(ButterfliesCaughtSignal{1});
    w.bus.Fire(AnimalMergeSignal{WorldId::World1, 3, 1});
    // Past the 3 second interval, so it is saveNeeded_ being false that holds the pass back, not
    // the clock.
    w.clock.gameTime = 5.0f;
    w.updater.Tick();
    EXPECT_EQ(w.state.ButterfliesCaught, 0);
    EXPECT_TRUE(w.state.AnimalMergeCounts.empty());
    EXPECT_EQ(w.passCount, 0) << "nothing was counted";

    w.updater.Initialize();
    w.bus.Fire(ButterfliesCaughtSignal{1});
    EXPECT_EQ(w.state.ButterfliesCaught, 1) << "the earlier catch is not counted later";

    w.updater.Dispose();
    w.bus.Fire(ButterfliesCaughtSignal{1});
    EXPECT_EQ(w.state.ButterfliesCaught, 1);
}

// What each of the nine signals adds, and to which keys.
TEST(AchievementStateUpdater, EachSignalAddsToItsCounters)
{
    // The BoostsUsed case captures this by reference, so it must outlive the cases. Multiplier 10
    // gives the key 10x, and one hour gives the expected TimeSpan(1, 0, 0).
    Kestrix::Data::BoostData boost;
    boost.Name = "Sunshine";
    boost.Multiplier = 10;
    boost.DurationHours = 1;

    // fire sends the signals of a case, check then compares the record, and name labels a failure.
    struct Case
    {
        const char* name;
        std::function<void(Di::SignalBus&)> fire;
        std::function<void(const AchievementState&)> check;
    };
    const Case cases[] = {
        {"OpenContainer",
         [](auto& bus) {
             bus.Fire(OpenContainerSignal{Zoravel::Game::ContainerType::Gift, 1});
         },
         [](const AchievementState& s)
         {
             EXPECT_EQ(s.ContainerOpenCounts, (std::map<Zoravel::Game::ContainerType, int>{
                                                  {Zoravel::Game::ContainerType::Gift, 1}}));
         }},
        {"CurrencySpend above 2^31",
         [](auto& bus) {
             // An int ends at 2'147'483'647, so this amount shows that the sum is kept in 64 bits.
             bus.Fire(CurrencySpendSignal{Data::CurrencyType::Gems, 3'000'000'000});
         },
         [](const AchievementState& s)
         { EXPECT_EQ(s.CurrencySpendCounts.at(Data::CurrencyType::Gems), 3'000'000'000); }},
        {"CurrencySpend of 0",
         [](auto& bus) {
             // The check reads with at, which throws on a missing key, so it also proves that
             // spending 0 creates the entry.
             bus.Fire(CurrencySpendSignal{Data::CurrencyType::Gems, 0});
         },
         [](const AchievementState& s) { EXPECT_EQ(s.CurrencySpendCounts.at(Data::CurrencyType::Gems), 0); }},
        {"AnimalMerge",
         [](auto& bus) {
             bus.Fire(AnimalMergeSignal{WorldId::World2, 4, 1});
         },
         [](const AchievementState& s)
         {
             // Comparing the whole map also shows that no other key was written.
             EXPECT_EQ(s.AnimalMergeCounts,
                       (std::map<std::string, int>{{"World2:4", 1}, {"World2:0", 1}, {"None:0", 1}}));
         }},
        {"AnimalPurchase",
         [](auto& bus) {
             bus.Fire(AnimalPurchaseSignal{WorldId::World1, 2, 1});
         },
         [](const AchievementState& s)
         {
             EXPECT_EQ(s.AnimalPuchaseCounts,
                       (std::map<std::string, int>{{"World1:2", 1}, {"World1:0", 1}, {"None:0", 1}}));
         }},
        {"ActiveAccessory",
         [](auto& bus)
         {
             bus.Fire(ActiveAccessorySignal{WorldId::World2, Zoravel::Data::AccessoryId::CowboyHat, 1});
             bus.Fire(ActiveAccessorySignal{WorldId::World2, Zoravel::Data::AccessoryId::PartyHat, 1});
             // Takes the first hat's 1 back: its entry goes from 1 to 0 and stays, while both
             // totals go 1, 2, 1.
             bus.Fire(ActiveAccessorySignal{WorldId::World2, Zoravel::Data::AccessoryId::CowboyHat, -1});
         },
         [](const AchievementState& s)
         {
             EXPECT_EQ(s.ActiveAccessoryCounts, (std::map<std::string, int>{{"World2:CowboyHat", 0},
                                                                            {"World2:PartyHat", 1},
                                                                            {"World2:Total", 1},
                                                                            {"None:Total", 1}}));
         }},
        {"BoostsUsed", [&](auto& bus) { bus.Fire(BoostsUsedSignal{boost}); },
         [](const AchievementState& s)
         {
             EXPECT_EQ(s.BoostsUsed, (std::map<std::string, int>{{"Sunshine", 1}, {"10x", 1}}));
             EXPECT_EQ(s.BoostHoursUsed, Engine::TimeSpan(1, 0, 0));
         }},
        {"DailyBonus", [](auto& bus) { bus.Fire(DailyBonusSignal{Data::DailyBonusType::Gems}); },
         [](const AchievementState& s)
         {
             EXPECT_EQ(s.DailyBonusCounts,
                       (std::map<Data::DailyBonusType, int>{{Data::DailyBonusType::Gems, 1},
                                                            {Data::DailyBonusType::Any, 1}}));
         }},
        {"AdRewardCounts",
         [](auto& bus) {
             bus.Fire(AdRewardCountsSignal{WatchAdType::HeartsMultiplier, 5});
         },
         [](const AchievementState& s) { EXPECT_EQ(s.AdRewardCounts.at(WatchAdType::HeartsMultiplier), 5); }},
        {"ButterfliesCaught", [](auto& bus) { bus.Fire(ButterfliesCaughtSignal{1}); },
         [](const AchievementState& s) { EXPECT_EQ(s.ButterfliesCaught, 1); }},
        // The store's first animal arrives as level 0, the world's total: each total once.
        {"AnimalPurchase of level 0",
         [](auto& bus) {
             bus.Fire(AnimalPurchaseSignal{WorldId::World1, 0, 1});
         },
         [](const AchievementState& s) {
             // World1:0 would be 2 if level 0 were counted both as an animal and as the world's
             // total.
             EXPECT_EQ(s.AnimalPuchaseCounts, (std::map<std::string, int>{{"World1:0", 1}, {"None:0", 1}}));
         }},
        {"AnimalMerge of level 0",
         [](auto& bus) {
             bus.Fire(AnimalMergeSignal{WorldId::World3, 0, 2});
         },
         [](const AchievementState& s) {
             EXPECT_EQ(s.AnimalMergeCounts, (std::map<std::string, int>{{"World3:0", 2}, {"None:0", 2}}));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh record, as maps are compared whole and counts left by an earlier
        // case would break that.
        Counting w;
        w.updater.Initialize();
        c.fire(w.bus);
        // No Tick comes before this, as the handlers run inside Fire and write to the record at
        // once.
        c.check(w.state);
    }
}

// Signals a second apart: one pass, once 3 seconds have gone since the last, with one save
// request; no pass without a change.
TEST(AchievementStateUpdater, PassesAtMostEveryThreeSecondsAfterAChange)
{
    Counting w;
    w.updater.Initialize();
    // Measured from lastCheck_ at 0, these ticks all come too early and return without moving
    // lastCheck_, while the three catches gather in the record.
    for (float t : {0.5f, 1.5f, 2.5f})
    {
        w.clock.gameTime = t;
        w.bus.Fire(ButterfliesCaughtSignal{1});
        w.updater.Tick();
    }
    EXPECT_EQ(w.passCount, 0);
    // Exactly 3.0 is enough, as the updater turns back only below the interval. One pass and one
    // save request cover all three catches.
    w.clock.gameTime = 3.0f;
    w.updater.Tick();
    EXPECT_EQ(w.passCount, 1);
    EXPECT_EQ(w.saves.saveRequests, 1);
    EXPECT_EQ(w.state.ButterfliesCaught, 3);

    w.bus.Fire(ButterfliesCaughtSignal{1});
    // 5.9 - 3.0 is 2.9, still short; at 6.0 the difference is 3.0 and the pass comes.
    w.clock.gameTime = 5.9f;
    w.updater.Tick();
    EXPECT_EQ(w.passCount, 1) << "3 seconds since the last pass have not gone";
    w.clock.gameTime = 6.0f;
    w.updater.Tick();
    EXPECT_EQ(w.passCount, 2);

    // 14 seconds after the last pass the clock allows another, so only the cleared saveNeeded_
    // stops it and a third save request.
    w.clock.gameTime = 20.0f;
    w.updater.Tick();
    EXPECT_EQ(w.passCount, 2) << "nothing counted since";
    EXPECT_EQ(w.saves.saveRequests, 2);
}

} // namespace
} // namespace Kestrix::Achievement
