/*
 * Drives the network status check frame by frame against a scripted HTTP client and looks at four
 * outputs: the requests made, the availability flag, the analytics events and the crash reporter's
 * custom key. A test scripts an answer for the url, calls Initialize, then lets Frames advance the
 * harness and tick the check until an interval has passed. Settings, lifecycle, analytics and
 * harness come from the fixture base, so remote values have to be fetched before Initialize to
 * count from the first check.
 */
#include "services/network/NetworkStatus.h"

#include "core/settings/ServerSettingsFixture.test.h"
#include "platform/engine/Runtime.h"
#include "platform/testing/FakeCrashReporter.h"
#include "platform/testing/FakeHttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kestrix::Util::Network
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The check with the built-in interval (60 s) unless the test fetches another, against a
// scripted client whose answers complete at once.
class NetworkStatusTest : public Tests::ServerSettingsFixture
{
protected:
    NetworkStatusTest() { url = settings->NetworkStatusUrl(); }

    std::vector<std::string> Events() const
    {
        std::vector<std::string> names;
        for (const auto& event : analytics.events)
            if (event.name.starts_with("Network"))
                names.push_back(event.name);
        return names;
    }
    // Steps the frames, ticking the check each frame as its container does.
    void Frames(int count)
    {
        // Time moves before the tick, so each Tick sees the clock of the frame just stepped.
        for (int i = 0; i < count; ++i)
        {
            harness.Step();
            status.Tick();
        }
    }
    // Rounds to the nearest whole frame: at a frame delta of 0.02 s, 9.5 s gives 475 frames.
    int Seconds(double seconds) const { return static_cast<int>(seconds / harness.frameDelta() + 0.5); }

    std::string url;
    Engine::Testing::FakeHttpClient http;
    Engine::Testing::FakeCrashReporter crashReporter;
    // Declared last because its constructor takes references to the members above it.
    NetworkStatus status{analytics, *settings, lifecycle, http, crashReporter, harness.runtime().time()};
};

TEST_F(NetworkStatusTest, AFirstFailureSaysNothingAndEachChangeIsReportedOnce)
{
    status.Initialize();
    ASSERT_EQ(http.requests.size(), 1u) << "at start, at once";
    EXPECT_EQ(http.requests[0].url, url);
    EXPECT_FALSE(status.Available());
    EXPECT_THAT(Events(), IsEmpty()) << "it starts as unavailable";
    EXPECT_EQ(crashReporter.customKeys["NetworkStatus"], "False");

    struct Step
    {
        int status; // 0: no answer
        bool available;
    };
    // From the initial unavailable state the flag changes at the first 200, at 500 and at the last
    // 200, which gives the three events expected below.
    const std::vector<Step> steps = {{200, true}, {204, true}, {500, false}, {0, false}, {404, false}, {200, true}};
    for (const Step& step : steps)
    {
        if (step.status != 0)
            http.Answer(url, step.status);
        else
            http.Forget(url);
        // One frame beyond the interval, so that rounding cannot leave a step without its check.
        Frames(Seconds(60.0) + 1);
        EXPECT_EQ(status.Available(), step.available) << step.status;
        EXPECT_EQ(crashReporter.customKeys["NetworkStatus"], step.available ? "True" : "False");
    }
    EXPECT_THAT(Events(), ElementsAre("NetworkAvailable", "NetworkUnavailable", "NetworkAvailable"));
    EXPECT_EQ(harness.Messages(Engine::LogType::Log).back(), "Network status is now True");
}

TEST_F(NetworkStatusTest, ChecksComeOncePerIntervalOfFixedTimeAndOnAResumeOnlyWhenItHasPassed)
{
    remoteConfig.SetServerValue("NetworkStatusInterval", "10");
    FetchAndActivate();
    http.Answer(url, 200);
    status.Initialize();
    Frames(Seconds(9.5));
    EXPECT_EQ(http.requests.size(), 1u);
    lifecycle.paused.Invoke(false);
    EXPECT_EQ(http.requests.size(), 1u) << "a resume before the interval";
    // 9.5 s plus 1 s passes the 10 s mark once, hence exactly one more request.
    Frames(Seconds(1.0));
    EXPECT_EQ(http.requests.size(), 2u);

    // Paused, fixed time stands still: a resume after a long pause does not check again at once.
    harness.Pause();
    harness.StepSeconds(30.0);
    harness.Resume();
    lifecycle.paused.Invoke(false);
    EXPECT_EQ(http.requests.size(), 2u);
    Frames(Seconds(10.0));
    EXPECT_EQ(http.requests.size(), 3u);
    lifecycle.paused.Invoke(false);
    EXPECT_EQ(http.requests.size(), 3u);
}

} // namespace
} // namespace Kestrix::Util::Network
