/*
 * Fetches a review info ahead of time and spends it on a later launch. Init and RequestReview each
 * start a coroutine, and the two meet in reviewInfo_, so RequestReview may come first and wait.
 */
#include "services/prompts/AndroidReviewRequest.h"

#include "core/util/lifecycle/IAsyncProcessor.h"
#include "platform/async/Yield.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"

namespace Kestrix::System
{

void AndroidReviewRequest::Init()
{
    asyncProcessor_.StartCoroutine(RequestReviewInfo());
}

void AndroidReviewRequest::RequestReview()
{
    asyncProcessor_.StartCoroutine(LaunchReview());
}

Async::Routine AndroidReviewRequest::RequestReviewInfo()
{
    const auto request = reviewManager_.RequestReviewFlow();
    co_await request;
    if (request->Error() != ::Services::ReviewErrorCode::NoError)
    {
        // Leaves reviewInfo_ as it was, so an info from an earlier Init stays usable.
        Engine::Debug::LogError(Engine::EnumToString(request->Error()));
        co_return;
    }
    reviewInfo_ = request->GetResult();
}

Async::Routine AndroidReviewRequest::LaunchReview()
{
    // Goes on once an info is stored; each launch uses one up, so the next needs another Init.
    co_await Async::WaitUntil([this] { return reviewInfo_.has_value(); });
    // Taken at the launch, so two waiting requests never launch with the same info.
    const ::Services::ReviewInfo info = *reviewInfo_;
    reviewInfo_.reset();
    const auto launch = reviewManager_.LaunchReviewFlow(info);
    co_await launch;
    if (launch->Error() != ::Services::ReviewErrorCode::NoError)
        Engine::Debug::LogError(Engine::EnumToString(launch->Error()));
}

void EditorReviewRequest::RequestReview()
{
    Engine::Debug::Log("Review request not supported");
}

} // namespace Kestrix::System
