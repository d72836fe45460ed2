/*
 * Steps a harness frame by frame to check when the local review service answers and with what
 * error. One test takes info through two launches, the other scripts a failing request.
 */
#include "platform/services/review/LocalReviewService.h"

#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

namespace Services
{
namespace
{

TEST(LocalReviewServiceTest, RequestsAnswerAFewFramesLaterAndInfoServesOneLaunch)
{
    Engine::Testing::Harness harness;
    LocalReviewService review(harness.runtime());
    auto request = review.RequestReviewFlow();
    EXPECT_FALSE(request->isDone());
    // Three steps cover the default wait of two frames.
    harness.Step(3);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);
    ASSERT_TRUE(request->GetResult());

    // Both launches are made before a frame passes. The first call takes the id at once, so the
    // second already finds it gone.
    auto first = review.LaunchReviewFlow(*request->GetResult());
    auto second = review.LaunchReviewFlow(*request->GetResult());
    harness.Step(3);
    EXPECT_EQ(first->Error(), ReviewErrorCode::NoError);
    EXPECT_EQ(second->Error(), ReviewErrorCode::InvalidRequest) << "the info was used already";
    // A refused launch is recorded too.
    EXPECT_EQ(review.launches().size(), 2u);
}

TEST(LocalReviewServiceTest, AScriptedFailureGivesNoInfo)
{
    Engine::Testing::Harness harness;
    LocalReviewService review(harness.runtime());
    // Must be set before the request, which copies the error when it is made.
    review.requestError = ReviewErrorCode::ServiceUnavailable;
    auto request = review.RequestReviewFlow();
    harness.Step(3);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->Error(), ReviewErrorCode::ServiceUnavailable);
    EXPECT_FALSE(request->GetResult());
}

} // namespace
} // namespace Services
