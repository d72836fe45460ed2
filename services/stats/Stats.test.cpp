/*
 * Exercises the three stats classes against recording fakes, so the cases can compare exact
 * events, save calls and stored values. The PlayerStats cases mostly fire the fake lifecycle's
 * signals and then read what arrived in analytics and in the saved id lists. The validator case
 * takes one world through no entry, an equal one and a different one. The tracker case steps
 * engine time and looks at totals and save requests.
 */
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/settings/ServerSettingsFixture.test.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/util/ads/FakeAdMediator.h"
#include "platform/engine/Runtime.h"
#include "platform/testing/FakeCrashReporter.h"
#include "platform/timer/TimerManager.h"
#include "services/stats/MaxUnlockLevelValidator.h"
#include "services/stats/PlayerStats.h"
#include "services/stats/PlaytimeTracker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Game
{
namespace
{

using Kestrix::Analytics::FakeAnalyticsProvider;
using Kestrix::Testing::SaveCall;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PlayerStatsTest : public Kestrix::Util::Tests::ServerSettingsFixture
{
protected:
    // These values are set after stats is built, which works because PlayerStats keeps references
    // and reads them only when it sends something.
    PlayerStatsTest()
    {
        analytics.instanceId = Engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
        analytics.advertisingId = "ad-1";
        analytics.deviceId = "dev-1";
        saves.playerData.CoinBalance = 12.5f;
        saves.playerData.MergeCount = 7;
        saves.playerData.OpenedBundleCount = 9;
        saves.playerData.SpawnerTaps = 30;
        saves.settings.GemBalance = 40;
        saves.settings.MergePoints = 120;
    }

    // Picks out events by name, since one resume also sends the balances alongside what a case
    // looks for.
    std::vector<FakeAnalyticsProvider::Event> Named(const std::string& name) const
    {
        std::vector<FakeAnalyticsProvider::Event> found;
        for (const auto& event : analytics.events)
            if (event.name == name)
                found.push_back(event);
        return found;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& event : analytics.events)
            names.push_back(event.name);
        return names;
    }

    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Util::Ads::Mediation::FakeAdMediator ads;
    Engine::Testing::FakeCrashReporter crashReporter;
    // Initialised after the fakes it refers to, and destroyed before them.
    PlayerStats stats{analytics, lifecycle, saves, ads, *settings, crashReporter};
};

TEST_F(PlayerStatsTest, AWorldStartSendsTheUserIdAndTheSixBalancesInOrder)
{
    stats.SendPlayerStats();
    EXPECT_EQ(crashReporter.userId, analytics.UserId());
    EXPECT_EQ(analytics.events,
              (std::vector<FakeAnalyticsProvider::Event>{{"PlayerCurrencyBalance", {{"value", "12.5"}}},
                                                         {"PlayerMergeCount", {{"value", "7"}}},
                                                         {"OpenBundleCount", {{"value", "9"}}},
                                                         {"SpawnerTaps", {{"value", "30"}}},
                                                         {"GemBalance", {{"value", "40"}}},
                                                         {"MergePoints", {{"value", "120"}}}}));
    // An identifier check would have saved here, because none of the three ids is stored yet.
    EXPECT_THAT(saves.calls, IsEmpty()) << "the world start checks no identifiers";
}

TEST_F(PlayerStatsTest, TheFirstResumeRecordsEveryIdWithEmptyPreviousValuesAndTheSameIdsAgainSendNothing)
{
    // No id list has an entry yet, so all three ids are new and each previous value is an empty
    // string.
    lifecycle.paused.Invoke(false);
    const auto ids = Named("UserIds");
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].parameters, (Kestrix::Analytics::AnalyticsParameters{{"adid", "ad-1"},
                                                                          {"deviceid", "dev-1"},
                                                                          {"uid", analytics.UserId()},
                                                                          {"prevuid", ""},
                                                                          {"prevadid", ""},
                                                                          {"prevdevid", ""}}));
    EXPECT_THAT(saves.settings.analytics_user_ids, ElementsAre(analytics.UserId()));
    EXPECT_THAT(saves.settings.advertising_ids, ElementsAre("ad-1"));
    EXPECT_THAT(saves.settings.device_ids, ElementsAre("dev-1"));
    // The settings save is requested before the forced save, and there is just one pair although
    // three ids were added.
    EXPECT_THAT(saves.calls, ElementsAre(SaveCall::RequestSaveSettings, SaveCall::ForceSave));
    for (const auto& log : harness.Messages(Engine::LogType::Log))
        EXPECT_EQ(log.find(analytics.UserId()), std::string::npos) << "no whole id in the log: " << log;

    // The pause and the resume both repeat the identifier check with ids already listed. The
    // resume still sends its balances, so only UserIds has to be absent.
    analytics.events.clear();
    lifecycle.paused.Invoke(true);
    lifecycle.paused.Invoke(false);
    EXPECT_THAT(Named("UserIds"), IsEmpty());
    EXPECT_EQ(saves.forcedSaves, 1);
}

TEST_F(PlayerStatsTest, ANewAdvertisingIdAloneReportsTheOldOneAsPrevious)
{
    // A pause sends no balances and goes straight to the identifier check, which stores the first
    // set of ids.
    lifecycle.paused.Invoke(true);
    analytics.events.clear();
    analytics.advertisingId = "ad-2";
    lifecycle.paused.Invoke(true);
    const auto ids = Named("UserIds");
    ASSERT_EQ(ids.size(), 1u);
    // Index 4 is prevadid: the order is adid, deviceid, uid, prevuid, prevadid, prevdevid.
    EXPECT_EQ(ids[0].parameters[4], (std::pair<std::string, std::string>{"prevadid", "ad-1"}));
    EXPECT_THAT(saves.settings.advertising_ids, ElementsAre("ad-1", "ad-2"));
    EXPECT_EQ(saves.settings.analytics_user_ids.size(), 1u) << "the user id is not appended again";
}

// Both directions of both signals are tried, as each handler has its own advert check. The empty
// crash reporter id shows that SendPlayerStats was not reached.
TEST_F(PlayerStatsTest, LifecycleEventsRightAfterAnAdvertSendNothing)
{
    ads.fromAd = true;
    lifecycle.paused.Invoke(true);
    lifecycle.paused.Invoke(false);
    lifecycle.didFocus.Invoke(false);
    lifecycle.didFocus.Invoke(true);
    EXPECT_THAT(analytics.events, IsEmpty());
    EXPECT_THAT(saves.calls, IsEmpty());
    EXPECT_TRUE(crashReporter.userId.empty());
}

TEST_F(PlayerStatsTest, AResumeSendsTheBalancesAndOnlyThePredictiveEventsSwitchedOn)
{
    // With the three ids already listed, the identifier check finds nothing new and adds no
    // UserIds event to the exact list of names below.
    saves.settings.analytics_user_ids = {analytics.UserId()};
    saves.settings.advertising_ids = {"ad-1"};
    saves.settings.device_ids = {"dev-1"};
    saves.settings.AdRewardedCount = 4;
    saves.settings.MTXCount = 2;
    lifecycle.paused.Invoke(false);
    EXPECT_THAT(Names(), ElementsAre("PlayerCurrencyBalance", "PlayerMergeCount", "OpenBundleCount", "SpawnerTaps",
                                     "GemBalance", "MergePoints"))
        << "the predictive switches are off by default";

    // pAdReward_Bottom stays off. It would carry the same 4 as pAdReward_Top, so its absence shows
    // that each switch is read separately.
    remoteConfig.SetServerValue("pAdReward_Top", "true");
    remoteConfig.SetServerValue("pMTX_Top", "true");
    FetchAndActivate();
    analytics.events.clear();
    lifecycle.paused.Invoke(false);
    EXPECT_EQ(Named("pAdReward_Top"),
              (std::vector<FakeAnalyticsProvider::Event>{{"pAdReward_Top", {{"Value", "4"}}}}));
    EXPECT_EQ(Named("pMTX_Top"), (std::vector<FakeAnalyticsProvider::Event>{{"pMTX_Top", {{"Value", "2"}}}}));
    EXPECT_THAT(Named("pAdReward_Bottom"), IsEmpty());
}

TEST_F(PlayerStatsTest, LosingTheFocusReportsBothPlayTimesAndGainingItOnlySaysSo)
{
    saves.settings.TotalPlayTimeSeconds = 300;
    saves.playerData.TotalPlayTimeSeconds = 120;
    saves.settings.WorldUnlockStrategy = WorldUnlock::WorldUnlockStrategyType::MergePoint;
    // The loss reads 300 from the settings and 120 from the player data; the 120 merge points come
    // from the fixture and are a separate number.
    lifecycle.didFocus.Invoke(false);
    lifecycle.didFocus.Invoke(true);
    EXPECT_EQ(analytics.events, (std::vector<FakeAnalyticsProvider::Event>{
                                    {"AppLostFocus",
                                     {{"GameTimeSec", "300"},
                                      {"TarnwickTimeSec", "120"},
                                      {"MergePoints", "120"},
                                      {"WorldUnlockStrategy", "MergePoint"}}},
                                    {"AppGainedFocus", {{"value", "1"}}}}));
}

TEST_F(PlayerStatsTest, NothingIsHeardAfterDisposal)
{
    // Without this, the resume would send the six balances and UserIds, and the focus change one
    // more event.
    stats.Dispose();
    lifecycle.paused.Invoke(false);
    lifecycle.didFocus.Invoke(true);
    EXPECT_THAT(analytics.events, IsEmpty());
}

TEST(MaxUnlockLevelValidatorTest, OnlyADisagreeingEntryIsReportedAndNothingIsRepaired)
{
    Engine::Testing::Harness harness;
    Kestrix::Testing::RecordingSaveManager saves;
    FakeAnalyticsProvider analytics;
    MaxUnlockLevelValidator validator(saves, analytics);
    saves.playerData.MaxUnlockLevel = 5;

    // The settings have no entry for World2 yet, which ends the check before any comparison with
    // 5.
    validator.Validate(WorldId::World2);
    saves.settings.MaxUnlockLevel[WorldId::World2] = 5;
    validator.Validate(WorldId::World2);
    EXPECT_THAT(analytics.events, IsEmpty()) << "no entry, then an agreeing one";

    // Settings 7 against data 5 is the only mismatch, so one event and one error are expected from
    // the three calls.
    saves.settings.MaxUnlockLevel[WorldId::World2] = 7;
    validator.Validate(WorldId::World2);
    EXPECT_EQ(analytics.events, (std::vector<FakeAnalyticsProvider::Event>{
                                    {"MaxUnlockDiscrepency",
                                     {{"WorldId", "World2"}, {"SettingsValue", "7"}, {"DataValue", "5"}}}}));
    EXPECT_THAT(harness.Messages(Engine::LogType::Error),
                ElementsAre("Max unlock level discrepency in World2: Settings[7], Data[5]"));
    // Both values stay as they were, so another call would report the same mismatch again.
    EXPECT_EQ(saves.settings.MaxUnlockLevel[WorldId::World2], 7);
    EXPECT_EQ(saves.playerData.MaxUnlockLevel, 5);
}

TEST(PlaytimeTrackerTest, TwelveSecondsOfPlayAddTenToBothPlayTimes)
{
    Engine::Testing::Harness harness;
    Kestrix::Testing::RecordingSaveManager saves;
    Timers::TimerManager timers(harness.runtime());
    PlaytimeTracker tracker(saves, timers);
    tracker.Initialize();
    // Ticks at 5 and 10 seconds each add 5 and request both saves; the remaining 2 seconds do not
    // count yet.
    harness.StepSeconds(12.0);
    EXPECT_EQ(saves.settings.TotalPlayTimeSeconds, 10);
    EXPECT_EQ(saves.playerData.TotalPlayTimeSeconds, 10);
    EXPECT_EQ(saves.Count(SaveCall::RequestSave), 2);
    EXPECT_EQ(saves.Count(SaveCall::RequestSaveSettings), 2);

    // Those 2 seconds and these 3 complete the third interval, taking the total from 10 to 15.
    harness.StepSeconds(3.0);
    EXPECT_EQ(saves.settings.TotalPlayTimeSeconds, 15);
}

} // namespace
} // namespace Zoravel::Game
