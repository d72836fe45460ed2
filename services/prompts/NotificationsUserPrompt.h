#pragma once

#include "services/prompts/ThresholdUserPrompt.h"

namespace Kestrix::Notifications
{
class INotificationManager;
}

namespace Kestrix::Util::Prompt
{

// Asks to allow notifications, only while the system has not been asked yet.
class NotificationsUserPrompt : public ThresholdUserPrompt
{
public:
    bool EvaluateConditions() override;
    void DoAction() override;

protected:
    NotificationsUserPrompt(Services services, ThresholdServices thresholdServices,
                            Notifications::INotificationManager& notifications)
        : ThresholdUserPrompt(services, thresholdServices), notifications_(notifications)
    {
    }

    bool PermissionNotRequested() const;

private:
    Notifications::INotificationManager& notifications_;
};

} // namespace Kestrix::Util::Prompt
