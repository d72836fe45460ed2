/*
 * Checks the front with two recording adapters and a real async processor placed in a harness
 * scene, since Init needs something to run its routines on. The tests cover a start that happens
 * once however often it is asked for, readiness and ids combined from both adapters, and calls
 * that reach both with the same contents.
 */
#include "core/analytics/MultiplexingAnalyticsProvider.h"

#include "core/testing/FakeAnalyticsProvider.h"
#include "core/util/lifecycle/AsyncProcessor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kestrix::Analytics
{
namespace
{

using ::testing::ElementsAre;

class MultiplexingAnalyticsProviderTest : public ::testing::Test
{
protected:
    MultiplexingAnalyticsProviderTest()
    {
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
        // The scene's object owns the component; this is only a borrowed pointer, valid while the
        // scene is loaded.
        processor =
            &harness.activeScene().CreateGameObject("AsyncProcessor").AddComponent<Util::AsyncProcessor>();
        front = std::make_unique<MultiplexingAnalyticsProvider>(
            std::vector<IAnalyticsProvider*>{&first, &second}, *processor);
    }

    // Members are destroyed in reverse order: the front first, then the harness, and the two
    // adapters last, so nothing that refers to them outlives them.
    FakeAnalyticsProvider first;
    FakeAnalyticsProvider second;
    Engine::Testing::Harness harness;
    Util::AsyncProcessor* processor = nullptr;
    std::unique_ptr<MultiplexingAnalyticsProvider> front;
};

TEST_F(MultiplexingAnalyticsProviderTest, StartsEveryAdapterOnceAndIgnoresLaterStarts)
{
    // The counts are checked before any step, so each routine must run as far as its first wait
    // within Init itself.
    front->Init();
    EXPECT_EQ(first.initCalls, 1);
    EXPECT_EQ(second.initCalls, 1);
    front->Init();
    // Steps past the fixed update the routines wait for, so the third Init meets routines that
    // have had time to finish and must still start nothing.
    harness.Step(3);
    front->Init();
    EXPECT_EQ(first.initCalls, 1);
    EXPECT_EQ(second.initCalls, 1);
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), ::testing::Contains("Analytics already initialised"));
}

TEST_F(MultiplexingAnalyticsProviderTest, IsReadyWhenEveryAdapterIsAndTakesTheIdsFromTheFirst)
{
    first.ready = true;
    EXPECT_FALSE(front->IsReady());
    second.ready = true;
    EXPECT_TRUE(front->IsReady());
    first.instanceId = Engine::Guid::NewGuid();
    first.deviceId = "device";
    first.advertisingId = "ad";
    // The second adapter answers differently, so the check below fails if the front takes the id
    // from the wrong one.
    second.deviceId = "other";
    EXPECT_EQ(front->InstanceId(), first.instanceId);
    EXPECT_EQ(front->UserId(), first.instanceId.ToString("N"));
    EXPECT_EQ(front->DeviceId(), "device");
    EXPECT_EQ(front->AdvertisingId(), "ad");
}

TEST_F(MultiplexingAnalyticsProviderTest, ForwardsEveryCallToEachAdapterInTurn)
{
    front->LogEvent("SwitchBiome", {{"from", "World1"}});
    // The fakes record the number as text; 2.5 is exact in binary and so reads back as "2.5".
    front->SendDesignEvent(DesignEvent::BonusEnd, 2.5f);
    front->SendTutorialEvent(4);
    front->SetUserProperty("TestGroup", "A");
    front->SetGlobalParameter("World", "World2");
    for (const FakeAnalyticsProvider* adapter : {&first, &second})
    {
        EXPECT_THAT(adapter->events,
                    ElementsAre(FakeAnalyticsProvider::Event{"SwitchBiome", {{"from", "World1"}}},
                                FakeAnalyticsProvider::Event{"BonusEnd", {{"value", "2.5"}}},
                                FakeAnalyticsProvider::Event{"tutorial_step4", {{"value", "1"}}}));
        EXPECT_EQ(adapter->userProperties.size(), 1u);
        EXPECT_EQ(adapter->globalParameters.size(), 1u);
    }
}

} // namespace
} // namespace Kestrix::Analytics
