#pragma once

#include "platform/engine/Event.h"
#include "platform/services/review/IReviewService.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace Engine
{
class Runtime;
}

namespace Services
{

// The review service of a local run: every request answers a few frames after it was made, on
// the main thread. Tests set the error the next requests or launches end with; every launch is
// recorded with the info it was given. Info is issued once: a launch with info it never issued,
// or issued info used twice, ends with InvalidRequest.
class LocalReviewService final : public IReviewService
{
public:
    explicit LocalReviewService(Engine::Runtime& runtime, int answerFrames = 2);

    std::shared_ptr<InfoOperation> RequestReviewFlow() override;
    std::shared_ptr<LaunchOperation> LaunchReviewFlow(const ReviewInfo& info) override;

    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    const std::vector<ReviewInfo>& launches() const { return launches_; }
    int requests() const { return requests_; }

private:
    struct Pending
    {
        std::int64_t dueFrame;
        std::function<void()> complete;
    };
    void Tick();

    Engine::Runtime& runtime_;
    int answerFrames_;
    std::uint64_t nextId_ = 1;
    std::vector<std::uint64_t> issued_;
    std::deque<Pending> pending_;
    std::vector<ReviewInfo> launches_;
    int requests_ = 0;
    Engine::ScopedConnection frames_;
};

} // namespace Services
