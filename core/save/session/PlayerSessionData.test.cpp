/*
 * Checks when PlayerSessionData makes a new session id, when it reports one to analytics, and how
 * its counters behave. Each test builds a session from the fixture's fakes and the harness clock,
 * then drives it by raising focus events, setting the advert flag or stepping frames. The ids that
 * reached analytics are read back through ReportedSessions, so a test can tell an id that was
 * merely made from one that was reported.
 */
#include "core/save/session/PlayerSessionData.h"

#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/util/ads/FakeAdMediator.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

namespace Zoravel::SessionData::Tests
{
namespace
{

using Engine::DateTime;
using Engine::DateTimeKind;

class PlayerSessionDataTest : public ::testing::Test
{
protected:
    PlayerSessionDataTest() { harness.SetWallClock(DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc)); }

    // Also checks the shape of what was recorded: every event must be a SessionStart whose single
    // parameter holds the id.
    std::vector<std::string> ReportedSessions() const
    {
        std::vector<std::string> ids;
        for (const auto& event : analytics.events)
        {
            EXPECT_EQ(event.name, "SessionStart");
            EXPECT_EQ(event.parameters.size(), 1u);
            ids.push_back(event.parameters.at(0).second);
        }
        return ids;
    }

    Engine::Testing::Harness harness;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Kestrix::Util::Ads::Mediation::FakeAdMediator ads;
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
};

TEST_F(PlayerSessionDataTest, StartReplacesTheFirstIdAndReportsOnlyTheNewOne)
{
    harness.Step(30);
    PlayerSessionData session(lifecycle, ads, analytics, harness.runtime().time());
    const Engine::Guid made = session.SessionGuid();
    EXPECT_FALSE(made.IsEmpty());
    // Construction makes an id but reports nothing. Initialize replaces that id, so the first one
    // never reaches analytics.
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(session.LastInterstitialTime(), DateTime::Now());
    EXPECT_EQ(session.LastRewardedAdWatchedTime(), DateTime::MinValue());
    EXPECT_TRUE(session.LastIncidentId().IsEmpty());
    EXPECT_FLOAT_EQ(session.SessionStartTime(), harness.runtime().time().time());

    session.Initialize();
    EXPECT_NE(session.SessionGuid(), made);
    EXPECT_EQ(ReportedSessions(), std::vector<std::string>{session.SessionGuid().ToString()});
    // A GUID written with hyphens has 32 hex digits and 4 hyphens, 36 characters in all.
    EXPECT_EQ(session.SessionGuid().ToString().size(), 36u);
}

TEST_F(PlayerSessionDataTest, FocusFromTheHomeScreenStartsASessionButNotAfterAnAdvert)
{
    PlayerSessionData session(lifecycle, ads, analytics, harness.runtime().time());
    session.Initialize();
    const Engine::Guid first = session.SessionGuid();

    ads.fromAd = true;
    lifecycle.didFocus.Invoke(true);
    EXPECT_EQ(session.SessionGuid(), first);

    ads.fromAd = false;
    // Losing focus starts nothing even with the advert flag down; only the gain of focus below
    // does.
    lifecycle.didFocus.Invoke(false);
    EXPECT_EQ(session.SessionGuid(), first);

    harness.Step(10);
    lifecycle.didFocus.Invoke(true);
    EXPECT_NE(session.SessionGuid(), first);
    EXPECT_FLOAT_EQ(session.SessionStartTime(), harness.runtime().time().time());
    EXPECT_EQ(ReportedSessions(),
              (std::vector<std::string>{first.ToString(), session.SessionGuid().ToString()}));
}

TEST_F(PlayerSessionDataTest, CountersOfTheRun)
{
    PlayerSessionData session(lifecycle, ads, analytics, harness.runtime().time());
    session.IncrementPurchaseCount(2);
    session.IncrementPurchaseCount(2);
    session.IncrementPurchaseCount(0);
    // Zero is counted like any other key: two calls with 2 and one with 0 give {0: 1, 2: 2}.
    EXPECT_EQ(session.PurchaseCountsFromLastStoreVisit(), (std::map<int, int>{{0, 1}, {2, 2}}));
    // The accessor hands out the session's own map, so clearing the result empties the counts
    // themselves.
    session.PurchaseCountsFromLastStoreVisit().clear();
    EXPECT_TRUE(session.PurchaseCountsFromLastStoreVisit().empty());

    EXPECT_EQ(session.LowMemoryCount(), 0);
    session.IncrementLowMemoryWarning();
    session.IncrementLowMemoryWarning();
    EXPECT_EQ(session.LowMemoryCount(), 2);

    harness.Step(12);
    session.GameStarted();
    EXPECT_FLOAT_EQ(session.SessionStartTime(), harness.runtime().time().time());
}

} // namespace
} // namespace Zoravel::SessionData::Tests
