/*
 * Drives the claim and completion commands through the signal bus, in a fake world with
 * controllable clock, save, wallet and analytics. Progress is made by firing caught butterflies,
 * and Pass lets the resulting completion happen. The tests check not only the final state but also
 * the order of events, the number of forced saves and what the saved copy contained.
 */
#include "progression/achievements/AchievementFixture.test.h"

#include <gtest/gtest.h>

namespace Kestrix::Achievement
{
namespace
{

using Testing::AchievementWorld;
using Testing::AddButterflies;

constexpr auto Daily = AchievementRefresh::Daily;
constexpr auto Never = AchievementRefresh::Never;

// Reduces the logged events to their names in logging order, so a test can check with one
// comparison that nothing extra was sent.
std::vector<std::string> Names(const Analytics::FakeAnalyticsProvider& analytics)
{
    std::vector<std::string> names;
    for (const auto& event : analytics.events)
        names.push_back(event.name);
    return names;
}

// Claiming the only prerequisite of another: paid, "AchievementClaimed", Claimed and written,
// then the other unlocks with its "AchievementActive" before the list is rebuilt. A second
// claim is refused.
TEST(AchievementCommands, ClaimPaysThenUnlocksWhatWaitedBeforeTheRebuild)
{
    AchievementWorld w;
    // A target of 1 lets a single butterfly complete it. The second achievement needs 3 and waits
    // for this one to be claimed, not merely completed.
    auto& first = AddButterflies(w.set, AchievementId::OpenBundles1, Never, AchievementCategory::Other, 1);
    first.RewardAmount = 20;
    AddButterflies(w.set, AchievementId::OpenBundles2, Never, AchievementCategory::Retention, 3)
        .Prerequisites = {AchievementId::OpenBundles1};
    w.Build();
    w.Enable();
    w.bus.Fire(ButterfliesCaughtSignal{1});
    // The signal alone doesn't finish the achievement; completion is handled during the pass.
    w.Pass();
    ASSERT_EQ(w.Status(AchievementId::OpenBundles1), AchievementStatus::Completed);
    EXPECT_EQ(w.RedDot(), 1);

    // Drops what setup and completion recorded, so the lists checked below hold only what the
    // claim caused.
    w.analytics().events.clear();
    w.order.clear();
    const int forced = w.saves.forcedSaves;
    // Notes the unlock in the same list as the view's rebuild, which makes their relative order
    // visible. The connection must stay alive until the claim has been fired.
    Engine::ScopedConnection note = w.bus.Subscribe<AchievementUnlockedCommand::Signal>(
        [&](const AchievementUnlockedCommand::Signal&) { w.order.push_back("unlocked"); });
    w.bus.Fire(AchievementClaimedCommand::Signal{AchievementId::OpenBundles1});

    EXPECT_EQ(w.wallet.gems, 20);
    EXPECT_EQ(w.Status(AchievementId::OpenBundles1), AchievementStatus::Claimed);
    EXPECT_EQ(w.Status(AchievementId::OpenBundles2), AchievementStatus::Unlocked);
    EXPECT_TRUE(w.tracker->HasProcessor(AchievementId::OpenBundles2));
    // A claimed achievement has neither a running processor nor saved processor data, while the
    // newly unlocked one has just received its processor.
    EXPECT_FALSE(w.tracker->HasProcessor(AchievementId::OpenBundles1));
    EXPECT_FALSE(w.saves.data.AchievementProcessorMetadata.contains(AchievementId::OpenBundles1));
    EXPECT_EQ(Names(w.analytics()), (std::vector<std::string>{"AchievementClaimed", "AchievementActive"}));
    EXPECT_EQ(w.analytics().events[1].parameters,
              (Analytics::AnalyticsParameters{
                  {"RefreshType", "Never"}, {"AchievementId", "OpenBundles2"}, {"Category", "Retention"}}));
    EXPECT_EQ(w.order, (std::vector<std::string>{"unlocked", "rebuild"}));
    // Exactly one forced save for the whole claim: the unlock that follows doesn't force another.
    EXPECT_EQ(w.saves.forcedSaves, forced + 1);
    ASSERT_FALSE(w.saves.forced.empty());
    // Looks at the copy taken at the forced save, not at the live data, which proves that the
    // status was set before writing.
    EXPECT_EQ(w.saves.forced.back().GetAchievementStatus(AchievementId::OpenBundles1),
              AchievementStatus::Claimed);
    EXPECT_TRUE(w.session.achievementClaimed);
    EXPECT_EQ(w.RedDot(), 0);

    w.bus.Fire(AchievementClaimedCommand::Signal{AchievementId::OpenBundles1});
    EXPECT_EQ(w.wallet.gems, 20) << "a second claim pays nothing";
    EXPECT_EQ(w.saves.forcedSaves, forced + 1);
}

// The seconds since the last stamp, taken before the status changes.
TEST(AchievementCommands, CompletionAndClaimTimesRunFromTheLastStamp)
{
    AchievementWorld w;
    AddButterflies(w.set, AchievementId::OpenBundles1, Never, AchievementCategory::Engagement, 1);
    w.Build();
    w.Enable();
    // The clock moves after Enable, so the unlock's stamp is 90.5 seconds old at completion.
    w.wallClock.Advance(Engine::TimeSpan::FromSeconds(90.5));
    w.bus.Fire(ButterfliesCaughtSignal{1});
    w.analytics().events.clear();
    w.Pass();
    ASSERT_EQ(Names(w.analytics()), std::vector<std::string>{"AchievementCompleted"});
    EXPECT_EQ(w.analytics().events[0].parameters,
              (Analytics::AnalyticsParameters{{"AchievementId", "OpenBundles1"},
                                              {"TimeToCompleteInSeconds", "90.5"},
                                              {"RefreshType", "Never"},
                                              {"Category", "Engagement"}}));
    EXPECT_EQ(w.saves.forced.back().GetAchievementStatus(AchievementId::OpenBundles1),
              AchievementStatus::Completed);

    // Completion renewed the stamp, so the claim reports 12 seconds and not 102.5, the time since
    // the unlock.
    w.wallClock.Advance(Engine::TimeSpan::FromSeconds(12));
    w.bus.Fire(AchievementClaimedCommand::Signal{AchievementId::OpenBundles1});
    ASSERT_EQ(w.analytics().events.size(), 2u);
    EXPECT_EQ(w.analytics().events[1].parameters[1],
              (std::pair<std::string, std::string>{"TimeToClaimInSeconds", "12"}));
}

// A refresh reports every quest of its period now active, and those still waiting to be claimed.
TEST(AchievementCommands, RefreshReportsActiveAndWaitingQuests)
{
    AchievementWorld w(Engine::DateTime(2026, 12, 28, 9, 0, 0, Engine::DateTimeKind::Local));
    // The only quest with a target of 1. The others need 5, so the single butterfly below
    // completes this one and leaves them active.
    AddButterflies(w.set, AchievementId::ButterfliesCaughtDaily1, Daily, AchievementCategory::Engagement, 1);
    AddButterflies(w.set, AchievementId::ButterfliesCaughtDaily2, Daily, AchievementCategory::Retention, 5);
    AddButterflies(w.set, AchievementId::ButterfliesCaughtDaily3, Daily, AchievementCategory::Revenue, 5);
    AddButterflies(w.set, AchievementId::OpenBundles1, Daily, AchievementCategory::Other, 5);
    w.Build();
    w.Enable();
    // Counts the active reports for the daily period only. It relies on "RefreshType" being the
    // first parameter of that event.
    auto active = [&]
    {
        int count = 0;
        for (const auto& event : w.analytics().events)
            if (event.name == "AchievementActive" && event.parameters[0].second == "Daily")
                ++count;
        return count;
    };
    EXPECT_EQ(active(), 4);
    w.bus.Fire(ButterfliesCaughtSignal{1});
    w.Pass();
    ASSERT_EQ(w.Status(AchievementId::ButterfliesCaughtDaily1), AchievementStatus::Completed);

    w.analytics().events.clear();
    // Moves to the same hour of the next local day, so the daily period has changed while the
    // first quest is still unclaimed.
    w.wallClock.Set(Engine::DateTime(2026, 12, 29, 9, 0, 0, Engine::DateTimeKind::Local));
    const int rebuilds = w.view.rebuilds;
    // One butterfly is too few for the quests with a target of 5, so no completion adds a rebuild
    // to the single one expected from the refresh.
    w.bus.Fire(ButterfliesCaughtSignal{1});
    w.Pass();
    EXPECT_EQ(active(), 4) << "three drawn, one still waiting";
    EXPECT_EQ(w.view.rebuilds, rebuilds + 1);
}

// The set is empty, so the command must stop at the record lookup, before it touches a status or
// forces a save.
TEST(AchievementCommands, CompletionOfAnIdWithoutARecordIsIgnored)
{
    AchievementWorld w;
    w.Build();
    w.bus.Fire(AchievementCompletedCommand::Signal{AchievementId::OpenBundles5});
    EXPECT_TRUE(w.saves.data.AchievementStatuses.empty());
    EXPECT_EQ(w.saves.forcedSaves, 0);
}

} // namespace
} // namespace Kestrix::Achievement
