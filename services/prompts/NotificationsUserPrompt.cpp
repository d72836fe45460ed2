/*
 * Adds the system's permission state to the threshold prompt, tested before the question shows and
 * again when the player agrees.
 */
#include "services/prompts/NotificationsUserPrompt.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/notifications/INotificationManager.h"

namespace Kestrix::Util::Prompt
{

bool NotificationsUserPrompt::PermissionNotRequested() const
{
    return notifications_.PermissionState() == Notifications::NotificationPermission::NotRequested;
}

bool NotificationsUserPrompt::EvaluateConditions()
{
    // Permission goes first, because a passing base check already records the prompt as asked.
    return PermissionNotRequested() && ThresholdUserPrompt::EvaluateConditions();
}

void NotificationsUserPrompt::DoAction()
{
    // The state may have changed while the question was open.
    if (!PermissionNotRequested())
        return;
    services().analytics.SendDesignEvent(Analytics::DesignEvent::NotificationPreemptYes);
    notifications_.PromptForPermission();
}

} // namespace Kestrix::Util::Prompt
