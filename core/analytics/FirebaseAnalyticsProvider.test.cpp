/*
 * Runs the adapter against a fake service, a fake advertising id and a harness that supplies the
 * device, the game clock and the captured log. Most tests call Init, let the advertising id answer
 * or game time pass, and then compare what the fake service recorded with the exact events
 * expected. Between them they fix the order of the start, what is queued or dropped before
 * readiness, how texts are cut, and the name and parameters each sending method produces. Ticks
 * are called by hand, so a test decides when the queue goes out.
 */
#include "core/analytics/FirebaseAnalyticsProvider.h"

#include "core/analytics/AnalyticsReadySignal.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Device.h"
#include "platform/testing/FakeAnalyticsService.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace Kestrix::Analytics
{
namespace
{

using Engine::Testing::FakeAnalyticsService;
using Services::AnalyticsParameter;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Params = std::vector<AnalyticsParameter>;

// The adapter keeps references to the service, the advertising id, the device and the signals, so
// those members are declared before it and destroyed after it. The handler captures this and is
// subscribed in the constructor's body, once every member exists.
class FirebaseAnalyticsProviderTest : public ::testing::Test
{
protected:
    FirebaseAnalyticsProviderTest()
    {
        signals.Declare<AnalyticsReadySignal>();
        readySignal = signals.Subscribe<AnalyticsReadySignal>(
            [this]
            {
                ++readySignals;
                // Readiness is recorded inside the handler, because a look at the adapter after
                // Init could not tell which came first.
                readyWhenSignalled = adapter.IsReady();
            }).Release();
    }

    // Starts the adapter and lets the advertising id arrive.
    void StartReady()
    {
        adapter.Init();
        advertising.Answer("ad-id");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(adapter.IsReady());
    }

    std::vector<FakeAnalyticsService::Event> Sent() const { return service.events; }

    Engine::Testing::Harness harness;
    FakeAnalyticsService service;
    Engine::Testing::FakeAdvertisingIdentifier advertising;
    Di::SignalBus signals;
    FirebaseAnalyticsProvider adapter{service, advertising, harness.runtime().device(), signals};
    Engine::Connection readySignal;
    int readySignals = 0;
    // Starts as true, so a false read later proves that the handler ran and found the adapter not
    // yet ready.
    bool readyWhenSignalled = true;
};

TEST_F(FirebaseAnalyticsProviderTest, StartsWithTheServiceIdsAndIsReadyAtTheAdvertisingIdsAnswer)
{
    // Upper case with dashes on purpose: UserId must return the same digits in lower case without
    // dashes.
    service.instanceIdText = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";
    adapter.Init();
    EXPECT_EQ(service.fixChecks, 1);
    EXPECT_EQ(readySignals, 1);
    EXPECT_FALSE(readyWhenSignalled) << "the ids are announced before readiness";
    // Init has returned and the ids are announced, but the advertising id is still outstanding,
    // and readiness waits for it.
    EXPECT_FALSE(adapter.IsReady());
    EXPECT_EQ(adapter.UserId(), "0a1b2c3d4e5f60718293a4b5c6d7e8f9");
    EXPECT_EQ(adapter.DeviceId(), harness.runtime().device().deviceUniqueIdentifier());
    EXPECT_FALSE(adapter.DeviceId().empty());

    advertising.Answer("38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_TRUE(adapter.IsReady());
    EXPECT_EQ(adapter.AdvertisingId(), "38400000-8cf0-11bd-b23e-10b96e40000d");
}

TEST_F(FirebaseAnalyticsProviderTest, WithoutAnAdvertisingIdItIsReadyOneGameSecondLater)
{
    // No answer will come, so only the game clock can end the wait: 0.9 seconds is too early, and
    // 0.9 + 0.2 = 1.1 is past the one second.
    advertising.refuse = true;
    adapter.Init();
    harness.StepSeconds(0.9);
    EXPECT_FALSE(adapter.IsReady());
    harness.StepSeconds(0.2);
    EXPECT_TRUE(adapter.IsReady());
    EXPECT_EQ(adapter.AdvertisingId(), "");
}

TEST_F(FirebaseAnalyticsProviderTest, AnUnusableInstanceIdIsReplacedByARandomOne)
{
    for (const char* text : {"", "not-a-guid"})
    {
        // Each text gets a service and an adapter of its own, because one adapter goes through its
        // start only once here. The advertising id is not answered inside the loop, so each of
        // these adapters is gone before the answer below.
        FakeAnalyticsService other;
        other.instanceIdText = text;
        FirebaseAnalyticsProvider fresh(other, advertising, harness.runtime().device(), signals);
        // Clearing the log in each round lets the count below stand for this start alone.
        harness.ClearLogs();
        fresh.Init();
        EXPECT_FALSE(fresh.InstanceId().IsEmpty()) << text;
        EXPECT_EQ(fresh.UserId().size(), 32u);
        EXPECT_EQ(fresh.UserId(), fresh.InstanceId().ToString("N"));
        EXPECT_EQ(harness.Messages(Engine::LogType::Warning).size(), 1u) << text;
    }
    // A call that fails outright is logged as an error, where an unusable text is a warning. The
    // start goes on in both cases, with a random id, and still becomes ready at the advertising
    // id's answer.
    service.failInstanceId = true;
    adapter.Init();
    EXPECT_FALSE(adapter.InstanceId().IsEmpty());
    EXPECT_EQ(harness.Messages(Engine::LogType::Error).size(), 1u);
    advertising.Answer("");
    EXPECT_TRUE(adapter.IsReady());
}

TEST_F(FirebaseAnalyticsProviderTest, MissingDependenciesLeaveItNeverReadyAndEveryEventQueued)
{
    service.status = Services::DependencyStatus::UnavailableMissing;
    // Sent before Init: queuing does not depend on the start having begun.
    adapter.LogEvent("Early", {});
    adapter.Init();
    // Two seconds is longer than the one-second fallback, so it is the failed check that keeps the
    // adapter from being ready, not a wait still running.
    harness.StepSeconds(2);
    EXPECT_FALSE(adapter.IsReady());
    EXPECT_EQ(readySignals, 0);
    EXPECT_EQ(adapter.UserId(), "00000000000000000000000000000000");
    EXPECT_THAT(harness.Messages(Engine::LogType::Error),
                ElementsAre("Could not resolve all analytics dependencies: UnavailableMissing"));
    // A tick before readiness must leave the queue as it is; the event is neither sent nor lost.
    adapter.Tick();
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_EQ(adapter.QueuedEventCount(), 1u);
}

TEST_F(FirebaseAnalyticsProviderTest, EventsWaitForReadinessAndTheFirstTickSendsThemInOrderOnce)
{
    adapter.LogEvent("First", {{"a", "1"}});
    adapter.SendDesignEvent(DesignEvent::SkipTutorial);
    // Unlike events, user properties have no queue. This one is dropped with the single warning
    // counted below, which also shows that queuing the two events logs none.
    adapter.SetUserProperty("TestGroup", "B");
    adapter.Tick();
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_THAT(service.userProperties, IsEmpty()) << "dropped before readiness";
    EXPECT_EQ(harness.Messages(Engine::LogType::Warning).size(), 1u);

    StartReady();
    // Ready, but not yet ticked: this event goes straight to the service and so overtakes the two
    // still queued. The expected order is therefore WhileReady, First, SkipTutorial, Later.
    adapter.LogEvent("WhileReady", {});
    adapter.SetUserProperty("TestGroup", "C");
    adapter.Tick();
    // The second tick finds the queue already sent and must not repeat it.
    adapter.Tick();
    adapter.LogEvent("Later", {});
    EXPECT_THAT(Sent(), ElementsAre(FakeAnalyticsService::Event{"WhileReady", std::nullopt},
                                    FakeAnalyticsService::Event{"First", Params{{"a", "1"}}},
                                    FakeAnalyticsService::Event{"SkipTutorial", Params{{"value", "1"}}},
                                    FakeAnalyticsService::Event{"Later", std::nullopt}));
    EXPECT_THAT(service.userProperties, ElementsAre(std::pair<std::string, std::string>("TestGroup", "C")));
}

TEST_F(FirebaseAnalyticsProviderTest, ParametersAreCutAndFollowedByTheGlobalParametersOfTheMoment)
{
    const std::string longName(45, 'n');
    const std::string longValue(150, 'v');
    const std::string longGlobal(300, 'g');
    adapter.SetGlobalParameter("World", "World1");
    adapter.SetGlobalParameter("XPLevel", longGlobal);
    // The parameters are built now, while World is still World1, and the queued event keeps that
    // value although it is sent after the change. The 45-unit name is cut to 40 and the 150-unit
    // value to 100, but the 300-unit global stays whole.
    adapter.LogEvent("Queued", {{longName, longValue}});
    adapter.SetGlobalParameter("World", "World2"); // replaced in place
    StartReady();
    adapter.SendDesignEvent(DesignEvent::SpawnerTaps, 12);
    // The generic event is the exception twice over: its long name and value go out uncut, and no
    // global parameters follow.
    adapter.SendGenericEvent(longName, longValue);
    adapter.Tick();
    EXPECT_THAT(
        Sent(),
        ElementsAre(
            FakeAnalyticsService::Event{
                "SpawnerTaps", Params{{"value", "12"}, {"World", "World2"}, {"XPLevel", longGlobal}}},
            FakeAnalyticsService::Event{"generic_event", Params{{longName, longValue}}},
            FakeAnalyticsService::Event{"Queued", Params{{std::string(40, 'n'), std::string(100, 'v')},
                                                         {"World", "World1"},
                                                         {"XPLevel", longGlobal}}}));
}

TEST_F(FirebaseAnalyticsProviderTest, CutsCountUtf16UnitsAndNeverSplitACharacter)
{
    StartReady();
    // "é" is one unit in two bytes; "🐸" two units in four bytes.
    std::string accents;
    // 41 units in 82 bytes, one unit over the limit. The cut leaves 40 units, which are 80 bytes,
    // so a cut that counted bytes would fail here.
    for (int i = 0; i < 41; ++i)
        accents += "é";
    // 39 + 2 = 41 units. A cut at exactly 40 would fall between the two halves of the frog, so the
    // whole character goes and 39 units remain.
    const std::string frogs = std::string(39, 'x') + "🐸";
    adapter.LogEvent("Cut", {{accents, "v"}, {frogs, "w"}});
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "é";
    EXPECT_THAT(Sent(), ElementsAre(FakeAnalyticsService::Event{
                            "Cut", Params{{forty, "v"}, {std::string(39, 'x'), "w"}}}));
}

TEST_F(FirebaseAnalyticsProviderTest, EventFormsOfTheFront)
{
    StartReady();
    adapter.SendTutorialEvent(3);
    adapter.SendProgressionEvent("World1", 5);
    // Given parameters take the place of the default "value" = "1"; they are not added to it.
    adapter.SendProgressionEvent("World2", 7, {{"stars", "3"}});
    adapter.SendViewItemListEvent();
    adapter.SendBeginCheckoutEvent();
    adapter.SendDesignEvent(DesignEvent::ClickStarterPackButtton);
    // 1.5 is exact in binary, so its text has no rounding digits.
    adapter.SendDesignEvent(DesignEvent::GemBalance, 1.5f);
    adapter.SendErrorEvent("Save", "disk full");
    // The reason is the source followed directly by the exception's type name, with no separator,
    // and the message is its what() text.
    adapter.SendExceptionEvent("Tick", std::runtime_error("boom"));
    // This call and the next add nothing to the event list: eleven calls, nine events.
    adapter.SendBusinessEvent("USD", 199, "gems", "Gems100", "store");
    adapter.SetCurrentScreen("pnlShop");
    EXPECT_THAT(Sent(),
                ElementsAre(FakeAnalyticsService::Event{"tutorial_step3", Params{{"value", "1"}}},
                            FakeAnalyticsService::Event{"progress_World1_5", Params{{"value", "1"}}},
                            FakeAnalyticsService::Event{"progress_World2_7", Params{{"stars", "3"}}},
                            FakeAnalyticsService::Event{"view_item_list", Params{{"value", "1"}}},
                            FakeAnalyticsService::Event{"begin_checkout", Params{{"value", "1"}}},
                            FakeAnalyticsService::Event{"ClickStarterPackButtton", Params{{"value", "1"}}},
                            FakeAnalyticsService::Event{"GemBalance", Params{{"value", "1.5"}}},
                            FakeAnalyticsService::Event{"Error",
                                                        Params{{"reason", "Save"}, {"message", "disk full"}}},
                            FakeAnalyticsService::Event{
                                "Error", Params{{"reason", "Tickstd::runtime_error"}, {"message", "boom"}}}));
}

TEST_F(FirebaseAnalyticsProviderTest, TheQuickStartOnlyChecksTheDependencies)
{
    // The plain check is used instead of the one that also fixes. Readiness follows at once, with
    // no advertising id to wait for, no instance id taken and no signal fired.
    adapter.InitSynchronous();
    EXPECT_EQ(service.plainChecks, 1);
    EXPECT_EQ(service.fixChecks, 0);
    EXPECT_TRUE(adapter.IsReady());
    EXPECT_EQ(readySignals, 0);
    EXPECT_TRUE(adapter.InstanceId().IsEmpty());

    FakeAnalyticsService missing;
    missing.status = Services::DependencyStatus::UnavailableOther;
    FirebaseAnalyticsProvider other(missing, advertising, harness.runtime().device(), signals);
    other.InitSynchronous();
    EXPECT_FALSE(other.IsReady());
    // Exactly one error, from the second adapter, so the successful quick start above logged none.
    EXPECT_EQ(harness.Messages(Engine::LogType::Error).size(), 1u);
}

} // namespace
} // namespace Kestrix::Analytics
