/*
 * Exercises the harness's hold on the process-wide wall clock and its temporary folder: the clock
 * moves with stepped frames or stays put, it is released when the harness ends, and two harnesses
 * alive together get different folders.
 */
#include "platform/testing/Harness.h"

#include "platform/engine/Time.h"
#include "platform/runtime/WallClock.h"

#include <gtest/gtest.h>

namespace Engine::Testing
{
namespace
{

TEST(Harness, WallClockFollowsTheSteppedFramesAndIsReleasedAfterwards)
{
    const DateTime start(2024, 3, 1, 12, 0, 0, DateTimeKind::Utc);
    {
        Harness harness;
        harness.SetWallClock(start);
        harness.StepSeconds(15.0);
        EXPECT_EQ(DateTime::UtcNow(), start + TimeSpan::FromSeconds(15));
        harness.AdvanceWallClock(TimeSpan::FromHours(4));
        EXPECT_EQ(DateTime::UtcNow(), start + TimeSpan::FromSeconds(15) + TimeSpan::FromHours(4));
        // 15 s at the default delta of 1/60 s is 15 * 60 = 900 frames; AdvanceWallClock adds its
        // four hours without stepping one.
        EXPECT_EQ(harness.runtime().time().frameCount(), 900);
    }
    // The inner block has ended and destroyed the harness, which is what releases the clock.
    EXPECT_FALSE(WallClock::IsFixed());
}

TEST(Harness, FrozenWallClockStaysWhereItWasSet)
{
    Harness::Options options;
    options.wallClockFollowsFrames = false;
    Harness harness(options);
    const DateTime start(2024, 3, 1, 12, 0, 0, DateTimeKind::Utc);
    harness.SetWallClock(start);
    harness.Step(100);
    EXPECT_EQ(DateTime::UtcNow(), start);
}

TEST(Harness, EachHarnessHasItsOwnDataFolder)
{
    Harness first;
    Harness second;
    EXPECT_NE(first.runtime().dataRoot(), second.runtime().dataRoot());
    EXPECT_TRUE(std::filesystem::is_directory(first.runtime().dataRoot()));
}

} // namespace
} // namespace Engine::Testing
