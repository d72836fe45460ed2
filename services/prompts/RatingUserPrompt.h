#pragma once

#include "services/prompts/ThresholdUserPrompt.h"

namespace Kestrix::System
{
class IReviewRequest;
}

namespace Kestrix::Util::Prompt
{

// Asks for a rating; the review flow is prepared while the question is on screen and launched
// when the player agrees.
class RatingUserPrompt : public ThresholdUserPrompt
{
public:
    void ShowPrompt(std::function<void()> okAction, const std::string& titleToken,
                    const std::string& bodyToken) override;
    void DoAction() override;

protected:
    RatingUserPrompt(Services services, ThresholdServices thresholdServices, System::IReviewRequest& review)
        : ThresholdUserPrompt(services, thresholdServices), review_(review)
    {
    }

private:
    System::IReviewRequest& review_;
};

} // namespace Kestrix::Util::Prompt
