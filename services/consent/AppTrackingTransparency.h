#pragma once

#include "platform/di/Deps.h"

#include <functional>
#include <string>

namespace Kestrix::Util::Ads::AppTrackingTransparency
{

// The tracking-consent step after the privacy agreement. Only iOS asks the player; on this
// build the step completes at once and there is no status to report.
class AppTrackingTransparency final
{
public:
    using Inject = Di::Deps<>;

    // Calls onComplete once the step is over (at once here), unless it is empty.
    void RequestAuthorization(const std::function<void()>& onComplete) const
    {
        if (onComplete)
            onComplete();
    }
    std::string GetAuthorizationTrackingStatus() const { return "N/A"; }
};

} // namespace Kestrix::Util::Ads::AppTrackingTransparency
