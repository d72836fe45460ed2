#pragma once

namespace Kestrix::System
{

// The platform's in-app review, as the rating prompt uses it: prepared while its question is on
// screen, launched when the player agrees.
class IReviewRequest
{
public:
    virtual ~IReviewRequest() = default;

    // Shows the review flow once the review info is there; each launch uses the info up.
    virtual void RequestReview() = 0;
    // Asks the review service for review info.
    virtual void Init() = 0;
};

} // namespace Kestrix::System
