/*
 * Checks the shape classes on both sides of each limit and in both orientations, and the answer
 * for a side of zero. Only the second test needs the harness, to read back the logged warnings.
 */
#include "core/util/screen/AspectFinder.h"

#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kestrix::Util::Tests
{
namespace
{

TEST(AspectFinder, ClassifiesEitherOrientationByTheRatioOfTheSides)
{
    struct Case
    {
        int width;
        int height;
        Aspect expected;
    };
    // The near misses fix the limits: 2159 / 1080 is just under 2 and 1334 / 1000 just over 4 / 3,
    // so both are Normal, while 1333 / 1000 is Wide.
    const Case cases[] = {
        {1080, 2160, Aspect::Tall},   {2160, 1080, Aspect::Tall},   {1536, 2048, Aspect::Wide},
        {2048, 1536, Aspect::Wide},   {1080, 1920, Aspect::Normal}, {1080, 2159, Aspect::Normal},
        {1000, 1334, Aspect::Normal}, {1000, 1333, Aspect::Wide},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(AspectFinder::GetDeviceAspect(c.width, c.height), c.expected);
    }
}

TEST(AspectFinder, AZeroSideIsUnknownWithAWarning)
{
    Engine::Testing::Harness harness;
    EXPECT_EQ(AspectFinder::GetDeviceAspect(0, 1920), Aspect::Unknown);
    EXPECT_EQ(AspectFinder::GetDeviceAspect(1080, 0), Aspect::Unknown);
    // One warning for each of the two calls.
    EXPECT_THAT(harness.Messages(Engine::LogType::Warning),
                testing::ElementsAre("Width or height cannot be zero", "Width or height cannot be zero"));
}

} // namespace
} // namespace Kestrix::Util::Tests
