#pragma once

#include "platform/async/Operation.h"
#include "platform/runtime/Enum.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Services
{

// How a request to the in-app review service ended.
enum class ReviewErrorCode
{
    NoError = 0,
    ServiceUnavailable = 1,
    StoreNotFound = 2,
    InvalidRequest = 3,
    InternalError = 4,
};
KX_ENUM(ReviewErrorCode, "Services.ReviewErrorCode", NoError, ServiceUnavailable, StoreNotFound, InvalidRequest,
        InternalError)

// What a granted request hands back, for one launch of the review flow.
struct ReviewInfo
{
    std::uint64_t id = 0;
    bool operator==(const ReviewInfo&) const = default;
};

// One request to the review service, done some frames after it was made; routines co_await it.
template <class Result>
class ReviewOperation final : public Async::Operation
{
public:
    ReviewErrorCode Error() const { return error_; }
    // Present once done without an error.
    const std::optional<Result>& GetResult() const { return result_; }

    void Complete(ReviewErrorCode error, std::optional<Result> result)
    {
        if (!MarkDone())
            return;
        error_ = error;
        result_ = error == ReviewErrorCode::NoError ? std::move(result) : std::nullopt;
    }

private:
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    std::optional<Result> result_;
};

// The platform's in-app review service: asking for review info, then launching the review flow
// with it.
class IReviewService
{
public:
    using InfoOperation = ReviewOperation<ReviewInfo>;
    // The flow's own outcome is not told to the app; a launch answers only whether it ran.
    using LaunchOperation = ReviewOperation<bool>;

    virtual ~IReviewService() = default;

    virtual std::shared_ptr<InfoOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<LaunchOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

} // namespace Services
