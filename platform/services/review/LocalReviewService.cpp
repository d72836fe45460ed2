/*
 * Answers review calls in frame time: a call fixes its error at once and queues the completion in
 * pending_, and a callback in the Update phase runs what is due. An id enters issued_ when its
 * request completes without error and leaves it at the launch call that uses it, so the same info
 * cannot serve a second launch.
 */
#include "platform/services/review/LocalReviewService.h"

#include "platform/engine/FramePhase.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace Services
{

LocalReviewService::LocalReviewService(Engine::Runtime& runtime, int answerFrames)
    : runtime_(runtime), answerFrames_(answerFrames)
{
    frames_ = runtime_.AddFrameCallback(Engine::FramePhase::Update, [this] { Tick(); });
}

std::shared_ptr<IReviewService::InfoOperation> LocalReviewService::RequestReviewFlow()
{
    ++requests_;
    auto operation = std::make_shared<InfoOperation>();
    const ReviewErrorCode error = requestError;
    const std::uint64_t id = nextId_++;
    // A call at frame 10 with the default of 2 falls due at frame 12. The wait is the same for all
    // calls, so pending_ stays in due order and Tick need only look at its front.
    pending_.push_back({runtime_.time().frameCount() + answerFrames_, [this, operation, error, id]
                        {
                            if (error == ReviewErrorCode::NoError)
                                issued_.push_back(id);
                            operation->Complete(error, ReviewInfo{id});
                        }});
    return operation;
}

std::shared_ptr<IReviewService::LaunchOperation> LocalReviewService::LaunchReviewFlow(const ReviewInfo& info)
{
    launches_.push_back(info);
    auto operation = std::make_shared<LaunchOperation>();
    ReviewErrorCode error = launchError;
    const auto issued = std::find(issued_.begin(), issued_.end(), info.id);
    // Unknown info overrides launchError; known info is used up here, in the call, even if
    // launchError then fails the launch.
    if (issued == issued_.end())
        error = ReviewErrorCode::InvalidRequest;
    else
        issued_.erase(issued);
    pending_.push_back({runtime_.time().frameCount() + answerFrames_,
                        [operation, error] { operation->Complete(error, true); }});
    return operation;
}

void LocalReviewService::Tick()
{
    const std::int64_t frame = runtime_.time().frameCount();
    while (!pending_.empty() && pending_.front().dueFrame <= frame)
    {
        // Taken out of the queue before it runs, because a completion may start a request that
        // pushes into pending_.
        const std::function<void()> complete = std::move(pending_.front().complete);
        pending_.pop_front();
        complete();
    }
}

} // namespace Services
