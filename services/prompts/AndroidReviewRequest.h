#pragma once

#include "platform/async/Routine.h"
#include "platform/di/Deps.h"
#include "platform/services/review/IReviewService.h"
#include "services/prompts/IReviewRequest.h"

#include <optional>

namespace Kestrix::Util
{
class IAsyncProcessor;
}

namespace Kestrix::System
{

// The review through the platform's review service, in routines of the async processor that end
// with the scene. A failed request or launch is logged and shows nothing; after a failed Init a
// RequestReview waits for info until the next Init brings some.
class AndroidReviewRequest final : public IReviewRequest
{
public:
    using Inject = Di::Deps<::Services::IReviewService&, Util::IAsyncProcessor&>;

    AndroidReviewRequest(::Services::IReviewService& reviewManager, Util::IAsyncProcessor& asyncProcessor)
        : reviewManager_(reviewManager), asyncProcessor_(asyncProcessor)
    {
    }

    void RequestReview() override;
    void Init() override;

    bool HasReviewInfo() const { return reviewInfo_.has_value(); }

private:
    Async::Routine RequestReviewInfo();
    Async::Routine LaunchReview();

    ::Services::IReviewService& reviewManager_;
    Util::IAsyncProcessor& asyncProcessor_;
    std::optional<::Services::ReviewInfo> reviewInfo_;
};

// The desktop's review: there is none.
class EditorReviewRequest final : public IReviewRequest
{
public:
    void RequestReview() override;
    void Init() override {}
};

} // namespace Kestrix::System
