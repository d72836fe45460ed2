#include "core/standins/TryShowRewardedCommandStandIn.h"

#include "core/util/ads/AdSignals.h"
#include "core/util/debug/DebugSettings.h"
#include "platform/di/SignalBus.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kestrix::StandIns
{
namespace
{

using Util::Ads::AdPlacementType;
using Util::Ads::Mediation::AdErrorState;
using Util::Ads::Mediation::AdSignals;
using Kind = TryShowRewardedCommandStandIn::Answer::Kind;

// The two signals the stand-in works with, declared before it subscribes.
struct AdvertBus : Di::SignalBus
{
    AdvertBus()
    {
        Declare<AdSignals::TryShowRewardedVideo>();
        Declare<AdSignals::VideoCompleted>().OptionalSubscriber();
    }
};

struct RewardedStandInTest : ::testing::Test
{
    RewardedStandInTest()
    {
        heard = bus.Subscribe<AdSignals::VideoCompleted>(
            [this](const AdSignals::VideoCompleted& c) { completions.push_back(c); });
    }

    void Request(AdPlacementType placement) { bus.Fire(AdSignals::TryShowRewardedVideo{placement}); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            standIn.Tick();
    }

    AdvertBus bus;
    Zoravel::Debugging::DebugSettings debug;
    TryShowRewardedCommandStandIn standIn{bus, debug};
    std::vector<AdSignals::VideoCompleted> completions;
    // Declared after completions, so the listener that appends to that vector is disconnected
    // first.
    Engine::ScopedConnection heard;
};

TEST_F(RewardedStandInTest, AnswersOnceAFewFramesLaterGrantedForTheAskingPlacement)
{
    Request(AdPlacementType::FreePlatform);
    // One frame short of the delay, so an answer that came early would show up here.
    Frames(TryShowRewardedCommandStandIn::AnswerDelayFrames - 1);
    EXPECT_TRUE(completions.empty());
    Frames(1);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].type, AdPlacementType::FreePlatform);
    EXPECT_EQ(completions[0].error, AdErrorState::None);
    EXPECT_TRUE(completions[0].grantReward);
    // Further frames must bring nothing: an answer leaves the queue when it is delivered.
    Frames(10);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(RewardedStandInTest, ScriptedAnswersApplyInOrderThenTheDefaultReturns)
{
    struct Case
    {
        Kind kind;
        AdPlacementType heardPlacement;
        AdErrorState error;
        bool granted;
    };
    // Four requests meet three scripted answers, so the last row checks the return to the default.
    // In the third row the placement heard differs from the one asked for.
    const std::vector<Case> cases = {
        {Kind::Refused, AdPlacementType::FreeStoreItem, AdErrorState::None, false},
        {Kind::Error, AdPlacementType::FreeStoreItem, AdErrorState::NoFill, false},
        {Kind::OtherPlacement, AdPlacementType::DoubleCurrencyRate, AdErrorState::None, true},
        {Kind::Granted, AdPlacementType::FreeStoreItem, AdErrorState::None, true},
    };
    standIn.Script({Kind::Refused});
    standIn.Script({Kind::Error, AdErrorState::NoFill});
    standIn.Script({Kind::OtherPlacement, AdErrorState::None, AdPlacementType::DoubleCurrencyRate});
    for (const auto& c : cases)
    {
        // Cleared for each row, so the size of 1 below counts this request's answer alone.
        completions.clear();
        Request(AdPlacementType::FreeStoreItem);
        Frames(TryShowRewardedCommandStandIn::AnswerDelayFrames);
        ASSERT_EQ(completions.size(), 1u);
        EXPECT_EQ(completions[0].type, c.heardPlacement);
        EXPECT_EQ(completions[0].error, c.error);
        EXPECT_EQ(completions[0].grantReward, c.granted);
    }
}

TEST_F(RewardedStandInTest, SilenceAndTheFailSwitch)
{
    standIn.Script({Kind::Silence});
    Request(AdPlacementType::FreeStoreItem);
    Frames(10);
    EXPECT_TRUE(completions.empty());

    debug.AlwaysFailAdImpressions = true;
    Request(AdPlacementType::FreeStoreItem);
    Frames(TryShowRewardedCommandStandIn::AnswerDelayFrames);
    ASSERT_EQ(completions.size(), 1u);
    // The exact error is left open; any value but None counts as a failure.
    EXPECT_NE(completions[0].error, AdErrorState::None);
    EXPECT_FALSE(completions[0].grantReward);
}

TEST_F(RewardedStandInTest, ARequestFromAnAnswerWaitsItsOwnFramesAndAFloodFailsAtOnce)
{
    // This listener asks again from inside a delivery. Its second request uses another placement,
    // so that answer does not set off a third.
    auto again = bus.Subscribe<AdSignals::VideoCompleted>(
        [this](const AdSignals::VideoCompleted& c)
        {
            if (c.type == AdPlacementType::FreePlatform)
                Request(AdPlacementType::FreeStoreItem);
        });
    Request(AdPlacementType::FreePlatform);
    Frames(TryShowRewardedCommandStandIn::AnswerDelayFrames);
    ASSERT_EQ(completions.size(), 1u);
    // The second request was queued during the third Tick, which does not count towards its own
    // delay; it needs three more.
    Frames(TryShowRewardedCommandStandIn::AnswerDelayFrames);
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions[1].type, AdPlacementType::FreeStoreItem);

    completions.clear();
    // The bound is inclusive: with MaxPending at 8 this makes nine requests, eight that fill the
    // queue and a ninth that is refused on the spot.
    for (std::size_t i = 0; i <= TryShowRewardedCommandStandIn::MaxPending; ++i)
        Request(AdPlacementType::DoubleCurrencyRate);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_FALSE(completions[0].grantReward);
    Frames(TryShowRewardedCommandStandIn::AnswerDelayFrames);
    // The immediate failure and the eight queued answers make nine.
    EXPECT_EQ(completions.size(), 1u + TryShowRewardedCommandStandIn::MaxPending);
}

} // namespace
} // namespace Kestrix::StandIns
