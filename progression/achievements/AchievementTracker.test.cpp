/*
 * Runs the achievement lifecycle in an AchievementWorld and reads the outcome from the saved
 * record, the red dot, the wallet and the tracker's processors. A test fills the set before it
 * builds the world, then switches the world on, fires signals and calls Pass so that counted
 * progress takes effect. Statuses meant to be restored go into the record before the switch-on,
 * and the clock is moved before the pass that should notice it. The table at the end drives the
 * initializer instead, which decides whether and when the enabling signal goes out.
 */
#include "board/economy/IExperienceTracker.h"
#include "board/economy/StubExperienceTracker.test.h"
#include "progression/achievements/AchievementFixture.test.h"
#include "progression/achievements/AchievementInitializer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kestrix::Achievement
{
namespace
{

using Engine::DateTime;
using Engine::DateTimeKind;
using Testing::AchievementWorld;
using Testing::AddButterflies;
using Zoravel::Game::WorldId;

constexpr auto Daily = AchievementRefresh::Daily;
constexpr auto Weekly = AchievementRefresh::Weekly;
constexpr auto Never = AchievementRefresh::Never;
constexpr auto Engagement = AchievementCategory::Engagement;
constexpr auto Retention = AchievementCategory::Retention;
constexpr auto Revenue = AchievementCategory::Revenue;

// The kind is Local because day and week boundaries are checked at local midnight. December 2026
// is fixed, so a test only picks the day: Local(26, 23, 59) is one minute before the Sunday that
// starts a new week.
DateTime Local(int day, int hour, int minute)
{
    return DateTime(2026, 12, day, hour, minute, 0, DateTimeKind::Local); // 26 Saturday, 27 Sunday, 28 Monday
}

// Two daily and one weekly quest per category, some of another world, and one-off achievements
// with and without prerequisites.
void FillSet(AchievementSet& set)
{
    // This quest shares period and category with the next one but belongs to World2, so it would
    // compete for the daily Engagement draw if worlds were not told apart.
    AddButterflies(set, AchievementId::ButterfliesCaughtDaily1, Daily, Engagement, 2, WorldId::World2);
    AddButterflies(set, AchievementId::ButterfliesCaughtDaily2, Daily, Engagement, 2);
    AddButterflies(set, AchievementId::ButterfliesCaughtDaily3, Daily, Retention, 3);
    AddButterflies(set, AchievementId::ButterfliesCaughtWeekly1, Weekly, Engagement, 5);
    AddButterflies(set, AchievementId::ButterfliesCaughtWeekly2, Weekly, Revenue, 5);
    AddButterflies(set, AchievementId::OpenBundles1, Never, Engagement, 1);
    // AddButterflies returns the stored record, so the prerequisite can be set on it in place. It
    // must be there before Build and Enable, or the requirement pass would unlock this achievement
    // at once.
    AddButterflies(set, AchievementId::OpenBundles2, Never, Engagement, 2).Prerequisites = {
        AchievementId::OpenBundles1};
}

// At the first switch-on the requirement pass unlocks what needs nothing, quests wait blocked
// and both periods are drawn, one quest per category for this world.
TEST(AchievementLifecycle, FreshRecordAtSwitchOn)
{
    AchievementWorld w;
    FillSet(w.set);
    w.Build();
    w.Enable();

    EXPECT_EQ(w.Status(AchievementId::ButterfliesCaughtDaily1), AchievementStatus::Blocked)
        << "of another world";
    // The other three quests are the sole candidates of their period and category in this world,
    // so the draw has one possible result and the test needs no fixed random seed.
    EXPECT_EQ(w.Status(AchievementId::ButterfliesCaughtDaily2), AchievementStatus::Unlocked);
    EXPECT_EQ(w.Status(AchievementId::ButterfliesCaughtDaily3), AchievementStatus::Unlocked);
    EXPECT_EQ(w.Status(AchievementId::ButterfliesCaughtWeekly1), AchievementStatus::Unlocked);
    EXPECT_EQ(w.Status(AchievementId::ButterfliesCaughtWeekly2), AchievementStatus::Unlocked);
    EXPECT_EQ(w.Status(AchievementId::OpenBundles1), AchievementStatus::Unlocked);
    EXPECT_EQ(w.Status(AchievementId::OpenBundles2), AchievementStatus::Locked);
    EXPECT_TRUE(w.tracker->HasProcessor(AchievementId::OpenBundles1)) << "made at the tracker's start";
    EXPECT_TRUE(w.tracker->HasProcessor(AchievementId::ButterfliesCaughtDaily2));
    // The world is built without a time here, so this stamp also shows its default clock: Monday
    // the 28th at noon.
    EXPECT_EQ(w.saves.data.LastAchievementRefresh.at(Daily), Local(28, 12, 0));
    EXPECT_EQ(w.journal.toggles, std::vector<bool>{true});

    // Counting has started: two catches complete the daily quest and the one-off of one catch at
    // the next pass, not the daily quest of three.
    w.bus.Fire(ButterfliesCaughtSignal{2});
    w.Pass();
    EXPECT_EQ(w.Status(AchievementId::ButterfliesCaughtDaily2), AchievementStatus::Completed);
    EXPECT_EQ(w.Status(AchievementId::OpenBundles1), AchievementStatus::Completed);
    // Two catches against a target of 3 leave this one running.
    EXPECT_EQ(w.Status(AchievementId::ButterfliesCaughtDaily3), AchievementStatus::Unlocked);
    // The red dot counts what waits to be claimed: the daily quest and the one-off.
    EXPECT_EQ(w.RedDot(), 2);
}

// A signal that carries false leaves the record without a single status, and a catch fired
// afterwards is not counted either, so nothing listens for progress before a real switch-on.
TEST(AchievementLifecycle, DisabledOrSecondEnableSignalsDoNothingMore)
{
    AchievementWorld w;
    FillSet(w.set);
    w.Build();
    w.bus.Fire(AchievementEnabledCommand::Signal{false});
    EXPECT_TRUE(w.saves.data.AchievementStatuses.empty());
    w.bus.Fire(ButterfliesCaughtSignal{1});
    EXPECT_EQ(w.saves.data.ButterfliesCaught, 0);
}

// The weekly stamp written on Saturday 23:59 rolls over at the first pass after Sunday 00:00;
// one written Sunday 00:01 does not roll again that week; the next refresh from a Wednesday is
// the next Sunday midnight.
TEST(AchievementLifecycle, DayAndWeekBoundaries)
{
    AchievementWorld w(Local(26, 23, 59));
    FillSet(w.set);
    w.Build();
    w.Enable();
    // An assertion rather than an expectation: the later checks compare with this stamp and mean
    // nothing if it is wrong.
    ASSERT_EQ(w.saves.data.LastAchievementRefresh.at(Weekly), Local(26, 23, 59));

    // Only two minutes have gone by, but they cross midnight into Sunday, so both the day and the
    // week have changed.
    w.wallClock.Set(Local(27, 0, 1));
    w.Pass();
    EXPECT_EQ(w.saves.data.LastAchievementRefresh.at(Weekly), Local(26, 23, 59))
        << "nothing counted: no pass";
    // The catch is what makes the next Pass do its work. The rollover is lazy, so without a
    // counted change even an overdue refresh stays pending.
    w.bus.Fire(ButterfliesCaughtSignal{1});
    w.Pass();
    EXPECT_EQ(w.saves.data.LastAchievementRefresh.at(Weekly), Local(27, 0, 1));
    EXPECT_EQ(w.saves.data.LastAchievementRefresh.at(Daily), Local(27, 0, 1));

    // Wednesday. The weekly stamp of Sunday 00:01 lies in the same Sunday-to-Saturday week and
    // stays, while the daily stamp is three days old and is replaced once, by the current time and
    // not by midnight.
    w.wallClock.Set(Local(30, 10, 0));
    w.bus.Fire(ButterfliesCaughtSignal{1});
    w.Pass();
    EXPECT_EQ(w.saves.data.LastAchievementRefresh.at(Weekly), Local(27, 0, 1)) << "same week";
    EXPECT_EQ(w.saves.data.LastAchievementRefresh.at(Daily), Local(30, 10, 0));
    // From Wednesday 30 December the next Sunday is 3 January, so the computation has to carry
    // over the end of both month and year.
    EXPECT_EQ(w.tracker->GetNextAchievementRefresh(Weekly),
              DateTime(2027, 1, 3, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(w.tracker->GetNextAchievementRefresh(Daily),
              DateTime(2026, 12, 31, 0, 0, 0, DateTimeKind::Local));
    // One-off achievements have no next refresh, and the maximum date stands for that.
    EXPECT_EQ(w.tracker->GetNextAchievementRefresh(Never), DateTime::MaxValue());
}

// Completed Monday and not claimed: Tuesday keeps it and draws nothing of its category; after
// the claim that category stays empty until Wednesday.
TEST(AchievementLifecycle, CompletedQuestKeepsItsCategory)
{
    AchievementWorld w(Local(28, 9, 0));
    FillSet(w.set);
    w.Build();
    w.Enable();
    // Two catches meet the target of the daily Engagement quest and bring the daily Retention
    // quest to 2 of 3.
    w.bus.Fire(ButterfliesCaughtSignal{2});
    w.Pass();
    ASSERT_EQ(w.Status(AchievementId::ButterfliesCaughtDaily2), AchievementStatus::Completed);

    w.wallClock.Set(Local(29, 9, 0));
    // This third catch would complete the Retention quest if its old count still held. It is
    // expected Unlocked below because the rollover restarts it before targets are checked.
    w.bus.Fire(ButterfliesCaughtSignal{1});
    w.Pass();
    EXPECT_EQ(w.Status(AchievementId::ButterfliesCaughtDaily2), AchievementStatus::Completed);
    EXPECT_EQ(w.Status(AchievementId::ButterfliesCaughtDaily1), AchievementStatus::Blocked);
    EXPECT_EQ(w.Status(AchievementId::ButterfliesCaughtDaily3), AchievementStatus::Unlocked) << "drawn again";

    // The claim works from the signal itself: the status is Claimed on the next line, with no pass
    // between.
    w.bus.Fire(AchievementClaimedCommand::Signal{AchievementId::ButterfliesCaughtDaily2});
    EXPECT_EQ(w.Status(AchievementId::ButterfliesCaughtDaily2), AchievementStatus::Claimed);
    // Still Tuesday, whose refresh has already run, so this pass has no new draw to make and the
    // claimed quest is not reopened.
    w.bus.Fire(ButterfliesCaughtSignal{1});
    w.Pass();
    EXPECT_EQ(w.Status(AchievementId::ButterfliesCaughtDaily2), AchievementStatus::Claimed)
        << "until Wednesday";

    w.wallClock.Set(Local(30, 9, 0));
    w.bus.Fire(ButterfliesCaughtSignal{1});
    w.Pass();
    EXPECT_EQ(w.Status(AchievementId::ButterfliesCaughtDaily2), AchievementStatus::Unlocked);
    // A redrawn quest has progress data again, which the item rows can ask the tracker for.
    EXPECT_FALSE(w.tracker->GetMetadata(AchievementId::ButterfliesCaughtDaily2) == nullptr);
}

// A quest of another world, left running there, waits here with its snapshot but no processor;
// the day's refresh blocks it and drops that snapshot too, so a later draw starts it afresh.
TEST(AchievementLifecycle, ARefreshDropsTheSnapshotOfAQuestLeftInAnotherWorld)
{
    AchievementWorld w(Local(28, 9, 0));
    FillSet(w.set);
    w.Build();
    w.Enable();
    auto& state = w.saves.data;
    // Written straight into the record after the switch-on, past the tracker, so that no processor
    // is made. This imitates a quest drawn while the other world was loaded.
    state.SetAchievementStatus(AchievementId::ButterfliesCaughtDaily1, AchievementStatus::Unlocked);
    auto snapshot = std::make_unique<ButterflyAchievementProcessorMetadata>();
    snapshot->StartValue = 4;
    // The map takes over ownership of the snapshot. Only its presence is checked later, so the
    // start value of 4 has no effect on the result.
    state.AchievementProcessorMetadata[AchievementId::ButterfliesCaughtDaily1] = std::move(snapshot);
    ASSERT_FALSE(w.tracker->HasProcessor(AchievementId::ButterfliesCaughtDaily1));

    // A new day and one catch together trigger the daily refresh, which has to reach quests
    // without a processor too.
    w.wallClock.Set(Local(29, 9, 0));
    w.bus.Fire(ButterfliesCaughtSignal{1});
    w.Pass();
    EXPECT_EQ(w.Status(AchievementId::ButterfliesCaughtDaily1), AchievementStatus::Blocked);
    EXPECT_FALSE(state.AchievementProcessorMetadata.contains(AchievementId::ButterfliesCaughtDaily1));
}

// Restored at the start: Unlocked ones of this world or of every world, Completed ones of any
// world; not those of another world, whose snapshots wait.
TEST(AchievementLifecycle, ProcessorsRestoredByWorldAndStatus)
{
    // FillSet is left out so that just four one-offs exist, one for each combination of world and
    // status under test. The target of 9 is never approached because no catches are fired.
    AchievementWorld w;
    AddButterflies(w.set, AchievementId::OpenBundles1, Never, Engagement, 9, WorldId::World1);
    AddButterflies(w.set, AchievementId::OpenBundles2, Never, Engagement, 9, WorldId::World2);
    AddButterflies(w.set, AchievementId::OpenBundles3, Never, Engagement, 1, WorldId::World2);
    AddButterflies(w.set, AchievementId::OpenBundles4, Never, Engagement, 9);
    auto& state = w.saves.data;
    // The statuses have to be in the record before Enable, since the tracker makes its processors
    // from them when it starts.
    state.SetAchievementStatus(AchievementId::OpenBundles1, AchievementStatus::Unlocked);
    state.SetAchievementStatus(AchievementId::OpenBundles2, AchievementStatus::Unlocked);
    state.SetAchievementStatus(AchievementId::OpenBundles3, AchievementStatus::Completed);
    state.SetAchievementStatus(AchievementId::OpenBundles4, AchievementStatus::Unlocked);
    auto snapshot = std::make_unique<ButterflyAchievementProcessorMetadata>();
    snapshot->StartValue = 4;
    state.AchievementProcessorMetadata[AchievementId::OpenBundles2] = std::move(snapshot);
    w.Build();
    w.Enable();
    EXPECT_TRUE(w.tracker->HasProcessor(AchievementId::OpenBundles1));
    EXPECT_FALSE(w.tracker->HasProcessor(AchievementId::OpenBundles2));
    // A completed achievement gets its processor whatever its world, unlike an unlocked one. The
    // red dot is stricter and leaves it out, as the last check shows.
    EXPECT_TRUE(w.tracker->HasProcessor(AchievementId::OpenBundles3));
    EXPECT_TRUE(w.tracker->HasProcessor(AchievementId::OpenBundles4));
    EXPECT_TRUE(state.AchievementProcessorMetadata.contains(AchievementId::OpenBundles2))
        << "kept for its world";
    EXPECT_EQ(w.RedDot(), 0) << "the completed one belongs to another world";
}

// Refusal is checked for an unlocked and for a locked achievement, first by calling the tracker
// and then through the claim signal, which must leave status, gems and saves alone.
TEST(AchievementLifecycle, ClaimOfWhatIsNotCompletedIsRefused)
{
    AchievementWorld w;
    FillSet(w.set);
    w.Build();
    w.Enable();
    // Taken after the switch-on, which may itself have forced saves. Comparing with this count
    // isolates what the refused claims do.
    const int forced = w.saves.forcedSaves;
    EXPECT_FALSE(w.tracker->ClaimAchievement(AchievementId::OpenBundles1));
    EXPECT_FALSE(w.tracker->ClaimAchievement(AchievementId::OpenBundles2));
    w.bus.Fire(AchievementClaimedCommand::Signal{AchievementId::OpenBundles1});
    EXPECT_EQ(w.Status(AchievementId::OpenBundles1), AchievementStatus::Unlocked);
    EXPECT_EQ(w.wallet.gems, 0);
    EXPECT_EQ(w.saves.forcedSaves, forced);
}

// Gems with their reason, a fixed number of hearts, or seconds of the board's income.
TEST(AchievementLifecycle, ThreeRewards)
{
    AchievementWorld w;
    auto& gems = AddButterflies(w.set, AchievementId::OpenBundles1, Never, Engagement, 1);
    gems.RewardCurrency = AchievementRewardCurrency::Premium;
    gems.RewardAmount = 15;
    auto& hearts = AddButterflies(w.set, AchievementId::OpenBundles2, Never, Engagement, 1);
    hearts.RewardCurrency = AchievementRewardCurrency::FixedGrind;
    hearts.RewardAmount = 500;
    auto& income = AddButterflies(w.set, AchievementId::OpenBundles3, Never, Engagement, 1);
    income.RewardCurrency = AchievementRewardCurrency::MultiplierGrind;
    income.RewardAmount = 60;
    w.wallet.heartsPerSecond = 2.5f;
    // The world is built but not enabled: the rewarder is called directly and pays without looking
    // at a status, so no achievement has to be completed first.
    w.Build();
    w.rewarder->ApplyReward(AchievementId::OpenBundles1);
    EXPECT_EQ(w.wallet.gems, 15);
    EXPECT_EQ(w.wallet.reasons, std::vector<Zoravel::Game::GemRewardReason>{
                                    Zoravel::Game::GemRewardReason::AchievementClaimed});
    w.rewarder->ApplyReward(AchievementId::OpenBundles2);
    EXPECT_FLOAT_EQ(w.wallet.hearts, 500.0f);
    // 60 seconds at 2.5 hearts per second give 150, added to the 500 already there.
    w.rewarder->ApplyReward(AchievementId::OpenBundles3);
    EXPECT_FLOAT_EQ(w.wallet.hearts, 650.0f);
    // An id that is not in the set pays nothing and does not fail.
    w.rewarder->ApplyReward(AchievementId::OpenBundles6); // no record
    EXPECT_EQ(w.wallet.gems, 15);
}

} // namespace
} // namespace Kestrix::Achievement

namespace Kestrix::Achievement
{
namespace
{

using LevelStub = Zoravel::Game::Tests::StubExperienceTracker;

// Off remotely: nothing. Below the unlock level: the red dot is 0 and the switch waits for the
// level-up that reaches it, once.
TEST(AchievementLifecycle, SwitchOnGate)
{
    // The remote switch is kept as text because the remote settings are fed with strings.
    struct Case
    {
        const char* enabled;
        int level;
        bool onAtStart;
    };
    // With the unlock level at 3, level 3 itself is enough, level 2 has to wait, and level 5 does
    // not help while the feature is off.
    for (const Case c : {Case{"false", 5, false}, Case{"true", 3, true}, Case{"true", 2, false}})
    {
        SCOPED_TRACE(std::string(c.enabled) + " at level " + std::to_string(c.level));
        AchievementWorld w;
        w.remote.SetAndActivate({{"AchievementsEnabled", c.enabled}, {"AchievementsUnlockLevel", "3"}});
        w.Build();
        int enables = 0;
        // Subscribed before Initialize, since the signal may be sent during that call. The
        // connection must stay in scope, or the counting would stop.
        Engine::ScopedConnection count = w.bus.Subscribe<AchievementEnabledCommand::Signal>(
            [&](const AchievementEnabledCommand::Signal& signal) { enables += signal.IsEnabled ? 1 : 0; });
        LevelStub experience;
        experience.level = c.level;
        // A count other than 0 is planted so that a red dot that was reset can be told from one
        // that was never touched.
        w.notifications.SetCount(Data::NotificationType::AchievementCompleted, 4);
        AchievementInitializer initializer(w.remote.settings(), experience, w.bus, w.notifications);
        initializer.Initialize();
        EXPECT_EQ(enables, c.onAtStart ? 1 : 0);
        if (std::string(c.enabled) == "true" && !c.onAtStart)
        {
            EXPECT_EQ(w.RedDot(), 0);
            // Reaching level 3 sends the signal, and level 4 must not send it again, so the count
            // stays at 1.
            experience.levelUp.Invoke(3);
            experience.levelUp.Invoke(4);
            EXPECT_EQ(enables, 1);
        }
        if (std::string(c.enabled) == "false")
        {
            // With the feature off, even a level far above the threshold changes nothing, and the
            // planted count of 4 survives.
            experience.levelUp.Invoke(6);
            EXPECT_EQ(enables, 0);
            EXPECT_EQ(w.RedDot(), 4);
        }
    }
}

} // namespace
} // namespace Kestrix::Achievement
