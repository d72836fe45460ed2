/*
 * Ties the review request to the question's life: Init as it opens, RequestReview on a yes.
 */
#include "services/prompts/RatingUserPrompt.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "services/prompts/IReviewRequest.h"

namespace Kestrix::Util::Prompt
{

void RatingUserPrompt::ShowPrompt(std::function<void()> okAction, const std::string& titleToken,
                                  const std::string& bodyToken)
{
    review_.Init();
    ThresholdUserPrompt::ShowPrompt(std::move(okAction), titleToken, bodyToken);
}

void RatingUserPrompt::DoAction()
{
    // Called by PerformActionAndMarkComplete, which then marks the prompt done, so agreeing once
    // ends it whatever the review brings.
    services().analytics.SendDesignEvent(Analytics::DesignEvent::RatingPreemptYes);
    services().analytics.SendDesignEvent(Analytics::DesignEvent::RatedApp);
    review_.RequestReview();
}

} // namespace Kestrix::Util::Prompt
