/*
 * Drives the simulated network a frame at a time and checks which callbacks arrive, in which frame
 * and on which thread. A test may first replace the network through Use; it then registers
 * callbacks, makes its requests and alternates Step with Take. Step waits for the delivery thread
 * after every Tick, so a line can be pinned to an exact frame despite the second thread. The
 * recorder keeps a reference to the network, so Use has to come before the first call of
 * recorder().
 */
#include "platform/services/ads/LocalAdNetwork.h"

#include "platform/engine/LogType.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Services
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const std::string ValidKey(86, 'k');

// Records what a listener hears, from whichever thread, each line with the frame it was told at
// and whether it came off the main thread.
class Recorder
{
public:
    explicit Recorder(LocalAdNetwork& network) : network_(network) {}

    // Every callback copies the note helper, which holds a pointer to this Recorder, so the
    // Recorder must be alive whenever the network delivers. The name goes in front of each line
    // and tells apart listeners that share one Recorder.
    AdCallbacks Callbacks(const std::string& name = {})
    {
        auto note = [this, name](std::string line)
        {
            std::lock_guard lock(mutex_);
            // The flag starts true and falls for good at the first callback on the constructing
            // thread, so it means something once a line has been heard.
            if (std::this_thread::get_id() == mainThread_)
                offMainThread_ = false;
            lines_.push_back(name + line);
        };
        AdCallbacks callbacks;
        callbacks.loaded = [note](const std::string& id, const AdInfo& info)
        { note("loaded " + id + " " + info.networkName); };
        callbacks.loadFailed = [note](const std::string& id, int code)
        { note("loadFailed " + id + " " + std::to_string(code)); };
        callbacks.displayed = [note](const std::string& id, const AdInfo&) { note("displayed " + id); };
        callbacks.displayFailed = [note](const std::string& id, int code, const AdInfo&)
        { note("displayFailed " + id + " " + std::to_string(code)); };
        callbacks.hidden = [note](const std::string& id, const AdInfo&) { note("hidden " + id); };
        callbacks.receivedReward = [note](const std::string& id, const std::string&, int, const AdInfo&)
        { note("reward " + id); };
        return callbacks;
    }

    // Steps the network a frame at a time, waiting for each frame's callbacks.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            network_.Tick();
            network_.WaitUntilDelivered();
        }
    }

    // The lines heard so far, and forgets them.
    std::vector<std::string> Take()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }
    bool offMainThread() const
    {
        std::lock_guard lock(mutex_);
        return offMainThread_;
    }

private:
    LocalAdNetwork& network_;
    const std::thread::id mainThread_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    bool offMainThread_ = true;
};

class LocalAdNetworkTest : public ::testing::Test
{
protected:
    // Destroys the network in place, along with any listener already added to it.
    void Use(const char* script) { network = std::make_unique<LocalAdNetwork>(AdNetworkScript::Parse(script)); }

    // Steps until the condition holds; the frames it took.
    int StepsUntil(const std::function<bool()>& condition, int limit = 1000)
    {
        // The condition is checked after each step, so 1 is the lowest result; -1 means it did not
        // hold within the limit.
        for (int frames = 1; frames <= limit; ++frames)
        {
            recorder().Step();
            if (condition())
                return frames;
        }
        return -1;
    }

    Recorder& recorder()
    {
        if (!recorder_)
            recorder_ = std::make_unique<Recorder>(*network);
        return *recorder_;
    }

    // Declared before the network, so it is built first and destroyed last.
    Engine::Testing::Harness harness; // for the log
    std::unique_ptr<LocalAdNetwork> network = std::make_unique<LocalAdNetwork>();
    std::unique_ptr<Recorder> recorder_;
};

TEST_F(LocalAdNetworkTest, StartsAfterItsLatencyOnlyWithAKeyOfTheRightForm)
{
    Use(R"({"startFrames": 3})");
    std::vector<std::thread::id> heard;
    std::mutex mutex;
    network->AddInitializedListener(
        [&]
        {
            std::lock_guard lock(mutex);
            heard.push_back(std::this_thread::get_id());
        });

    // Drops one of the 86 characters; the rest are of the right alphabet, so the length alone is
    // at fault.
    network->SetSdkKey(ValidKey.substr(1));
    network->InitializeSdk();
    recorder().Step(10);
    EXPECT_FALSE(network->IsInitialized());
    EXPECT_THAT(harness.Messages(Engine::LogType::Error),
                ElementsAre("The ad SDK cannot start: its key is not of the form of an SDK key"));
    for (const auto& entry : harness.logs())
        EXPECT_THAT(entry.condition, ::testing::Not(HasSubstr("kkkk"))) << "the key is never logged";

    // Again 86 characters, now with a dash from the URL-safe alphabet. The refused attempt must
    // not block this one.
    network->SetSdkKey(std::string(85, 'A') + "-");
    network->InitializeSdk();
    // With startFrames 3, two frames are too few and the third one starts it.
    recorder().Step(2);
    EXPECT_FALSE(network->IsInitialized());
    recorder().Step(1);
    EXPECT_TRUE(network->IsInitialized());
    std::lock_guard lock(mutex);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0], std::this_thread::get_id()) << "from the network's own thread";
}

TEST_F(LocalAdNetworkTest, UnscriptedAdvertsFillAfterHalfASecondAndPlayToTheirEnd)
{
    network->AddListener(AdFormat::Rewarded, recorder().Callbacks());
    network->LoadRewardedAd("r1");
    // The load is asked in frame 0 and settles in frame 30, half a second at sixty frames a
    // second.
    EXPECT_EQ(StepsUntil([&] { return network->IsRewardedAdReady("r1"); }), 30);
    EXPECT_THAT(recorder().Take(), IsEmpty()) << "the ready flag comes before the loaded callback";
    recorder().Step();
    EXPECT_THAT(recorder().Take(), ElementsAre("loaded r1 LocalNetwork"));
    EXPECT_TRUE(recorder().offMainThread());

    network->ShowRewardedAd("r1");
    EXPECT_FALSE(network->IsRewardedAdReady("r1")) << "the advert is used";
    recorder().Step();
    EXPECT_THAT(recorder().Take(), ElementsAre("displayed r1"));
    // The show was asked one frame before displayed, so the reward comes 121 frames after the
    // request and hidden 30 later, at 151.
    recorder().Step(120);
    EXPECT_THAT(recorder().Take(), ElementsAre("reward r1"));
    recorder().Step(30);
    EXPECT_THAT(recorder().Take(), ElementsAre("hidden r1"));
    recorder().Step(300);
    EXPECT_THAT(recorder().Take(), IsEmpty());
}

TEST_F(LocalAdNetworkTest, LoadsFollowTheirScriptInOrderAndTheLastOneRepeats)
{
    Use(R"({"default": {"loadFrames": 2,
        "loads": ["nofill", {"outcome": "nofill", "code": -5001}, {"outcome": "error", "code": -103}, "fill"]}})");
    network->AddListener(AdFormat::Interstitial, recorder().Callbacks());
    for (int load = 0; load < 5; ++load)
    {
        // A failure arrives 2 frames after its load and a fill's loaded callback after 3, so three
        // steps cover both. The fifth load finds the unit ready from the fourth and still loads
        // again.
        network->LoadInterstitial("i1");
        recorder().Step(3);
    }
    EXPECT_THAT(recorder().Take(), ElementsAre("loadFailed i1 204", "loadFailed i1 -5001", "loadFailed i1 -103",
                                               "loaded i1 LocalNetwork", "loaded i1 LocalNetwork"));
    EXPECT_THAT(harness.Messages(Engine::LogType::Warning),
                ElementsAre("Ad unit i1 (Interstitial) failed to load: error 204",
                            "Ad unit i1 (Interstitial) failed to load: error -5001",
                            "Ad unit i1 (Interstitial) failed to load: error -103"));
}

TEST_F(LocalAdNetworkTest, AFillMayHoldBackItsLoadedCallbackWhileTheUnitReportsReady)
{
    Use(R"({"units": {
        "late": {"loadFrames": 1, "loads": [{"outcome": "fill", "loadedCallbackFrames": 5}]},
        "never": {"loadFrames": 1, "loads": [{"outcome": "fill", "loadedCallbackFrames": "never"}]}}})");
    network->AddListener(AdFormat::Interstitial, recorder().Callbacks());
    network->LoadInterstitial("late");
    network->LoadInterstitial("never");
    // Both units settle in frame 1. The callback of "late" is due 5 frames on, in frame 6, so it
    // is absent after frame 5 and there one step later.
    recorder().Step();
    EXPECT_TRUE(network->IsInterstitialReady("late"));
    EXPECT_TRUE(network->IsInterstitialReady("never"));
    recorder().Step(4);
    EXPECT_THAT(recorder().Take(), IsEmpty());
    recorder().Step();
    EXPECT_THAT(recorder().Take(), ElementsAre("loaded late LocalNetwork"));
    recorder().Step(100);
    EXPECT_THAT(recorder().Take(), IsEmpty());
}

TEST_F(LocalAdNetworkTest, ShowsEndAsScripted)
{
    // The rewarded block sets its shows but not its timing; the timelines below rest on loadFrames
    // and showFrames from the default block.
    Use(R"({"default": {"loadFrames": 1, "showFrames": 10},
             "rewarded": {"shows": [{"outcome": "complete", "closeAfterFrames": 4}, "close",
                                    {"outcome": "fail", "code": -23}, "noclose"]}})");
    network->AddListener(AdFormat::Rewarded, recorder().Callbacks());
    network->AddListener(AdFormat::Interstitial, recorder().Callbacks("i: "));
    const auto showOnce = [&](const std::string& id, bool rewarded)
    {
        rewarded ? network->LoadRewardedAd(id) : network->LoadInterstitial(id);
        // The load settles in the first frame and is announced in the second; Take then clears
        // that line so the timeline holds the show alone. Frame 1 is the first step after the show
        // call.
        recorder().Step(2);
        recorder().Take();
        rewarded ? network->ShowRewardedAd(id) : network->ShowInterstitial(id);
        std::vector<std::pair<int, std::string>> timeline;
        for (int frame = 1; frame <= 40; ++frame)
        {
            recorder().Step();
            for (std::string& line : recorder().Take())
                timeline.emplace_back(frame, std::move(line));
        }
        return timeline;
    };
    using Timeline = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(showOnce("r", true), (Timeline{{1, "displayed r"}, {11, "reward r"}, {15, "hidden r"}}));
    EXPECT_EQ(showOnce("r", true), (Timeline{{1, "displayed r"}, {11, "hidden r"}}));
    EXPECT_EQ(showOnce("r", true), (Timeline{{1, "displayFailed r -23"}}));
    EXPECT_EQ(showOnce("r", true), (Timeline{{1, "displayed r"}, {11, "reward r"}}));
    // The previous show did not close, so the unit is still showing here; the new load inside
    // showOnce releases it.
    EXPECT_EQ(showOnce("r", true), (Timeline{{1, "displayed r"}, {11, "reward r"}})) << "the last one repeats";
    EXPECT_EQ(showOnce("i", false), (Timeline{{1, "i: displayed i"}, {11, "i: hidden i"}})) << "no reward";

    // The interstitial has closed and no load followed, so the unit is idle.
    network->ShowInterstitial("i");
    recorder().Step();
    EXPECT_THAT(recorder().Take(), ElementsAre("i: displayFailed i -24")) << "nothing ready";
}

TEST_F(LocalAdNetworkTest, ARemovedListenerHearsNothingMoreAndOthersStillDo)
{
    Use(R"({"default": {"loadFrames": 1}})");
    const auto first = network->AddListener(AdFormat::Interstitial, recorder().Callbacks("first "));
    network->AddListener(AdFormat::Interstitial, recorder().Callbacks("second "));
    network->AddListener(AdFormat::Rewarded, recorder().Callbacks("rewarded "));
    for (int i = 0; i < 20; ++i)
    {
        network->LoadInterstitial("u" + std::to_string(i));
    }
    network->Tick(); // settles the twenty loads
    network->Tick(); // hands twenty loaded callbacks to the delivery thread
    // Tick was called without a wait after it, so deliveries may still be running here. How many
    // come before the removal depends on thread timing, so the checks look at what the lines say
    // and not at their number.
    network->RemoveListener(first);
    const std::vector<std::string> beforeRemoval = recorder().Take();
    network->WaitUntilDelivered();
    for (const std::string& line : recorder().Take())
        EXPECT_THAT(line, HasSubstr("second ")) << "after RemoveListener returned";
    for (const std::string& line : beforeRemoval)
        EXPECT_THAT(line, ::testing::Not(HasSubstr("rewarded"))) << "each format to its own listeners";
}

TEST_F(LocalAdNetworkTest, ABannerFillsOnCreationRefreshesAndStopsWhenDestroyed)
{
    Use(R"({"banner": {"loadFrames": 2, "refreshFrames": 10, "loads": ["fill", "nofill", "fill"]}})");
    network->AddListener(AdFormat::Banner, recorder().Callbacks());
    network->CreateBanner("b", BannerPosition::TopCenter);
    // Visibility follows the calls and not the fill, so it is already true in frame 0.
    network->ShowBanner("b");
    EXPECT_TRUE(network->bannerVisible("b"));
    std::vector<std::pair<int, std::string>> timeline;
    for (int frame = 1; frame <= 40; ++frame)
    {
        recorder().Step();
        for (std::string& line : recorder().Take())
            timeline.emplace_back(frame, std::move(line));
    }
    // The first load settles at 2 and is heard at 3. The refresh starts 10 frames after settling,
    // at 12, and its failure is heard at 14, in the frame it settles. The next starts at 24, fills
    // at 26 and is heard at 27; the last starts at 36, fills at 38 and is heard at 39.
    EXPECT_EQ(timeline, (std::vector<std::pair<int, std::string>>{{3, "loaded b LocalNetwork"},
                                                                   {14, "loadFailed b 204"},
                                                                   {27, "loaded b LocalNetwork"},
                                                                   {39, "loaded b LocalNetwork"}}));
    network->HideBanner("b");
    EXPECT_FALSE(network->bannerVisible("b"));
    // A refresh is pending for frame 48; the destruction must cancel it, or the next 100 frames
    // would bring more callbacks.
    network->DestroyBanner("b");
    recorder().Step(100);
    EXPECT_THAT(recorder().Take(), IsEmpty());
}

TEST_F(LocalAdNetworkTest, TheDebuggerLogsTheTableOfUnits)
{
    // InitializeSdk is not called, which loads do not require, so the table says "not started".
    network->LoadInterstitial("i1");
    network->LoadRewardedAd("r1");
    // One frame past the fills at 30. Of the two units r1 alone is then shown, and the rows come
    // in the order of the identifiers, as units_ is a sorted map.
    recorder().Step(31);
    network->ShowRewardedAd("r1");
    network->ShowMediationDebugger();
    EXPECT_THAT(harness.Messages(Engine::LogType::Log),
                ElementsAre("Ad network debugger: not started, 2 ad units, frame 31\n"
                            "i1 Interstitial ready loads 1 fills 1 failures 0 shows 0\n"
                            "r1 Rewarded showing loads 1 fills 1 failures 0 shows 1"));
}

} // namespace
} // namespace Services
