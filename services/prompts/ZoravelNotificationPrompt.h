/*
 * Supplies the type and the threshold value that the inherited prompt logic works with, and passes
 * the constructor's services on to the base. The permission is looked at on each request for the
 * value, so a change in the system's answer takes effect at the next check.
 */
#pragma once

#include "platform/di/Deps.h"
#include "services/prompts/NotificationsUserPrompt.h"

#include <limits>

namespace Zoravel::UserPrompt
{

// The notification prompt, by the current world's experience level until the system has been
// asked (never on Android, whose manager always holds the permission).
class ZoravelNotificationPrompt final : public Kestrix::Util::Prompt::NotificationsUserPrompt
{
public:
    using Inject = Di::Deps<const Kestrix::Data::IUserPromptSettings&, Kestrix::Views::IViewDisplayManager&,
                            const Kestrix::Localization::ILocalizedTextProvider&, Kestrix::SaveData::ISaveManager&,
                            Kestrix::Analytics::IAnalyticsProvider&, Kestrix::Util::ITimeProvider&,
                            SessionData::IPlayerSessionData&, Debugging::DebugSettings&,
                            Kestrix::Notifications::INotificationManager&>;

    // The services go to the base in two braced groups filled by position. The first must follow
    // the field order of UserPromptBase::Services, so a new field there has to be added here in
    // the same place.
    ZoravelNotificationPrompt(const Kestrix::Data::IUserPromptSettings& promptSettings,
                              Kestrix::Views::IViewDisplayManager& viewManager,
                              const Kestrix::Localization::ILocalizedTextProvider& textProvider,
                              Kestrix::SaveData::ISaveManager& saveData,
                              Kestrix::Analytics::IAnalyticsProvider& analytics,
                              Kestrix::Util::ITimeProvider& timeProvider,
                              SessionData::IPlayerSessionData& playerSession, Debugging::DebugSettings& debugSettings,
                              Kestrix::Notifications::INotificationManager& notifications)
        : NotificationsUserPrompt({promptSettings, viewManager, textProvider, saveData, analytics},
                                  {timeProvider, playerSession, debugSettings}, notifications)
    {
    }

    PromptType_t PromptType() const override { return PromptType_t::Notification; }
    int GetThresholdValue() override
    {
        // While the permission is unasked, level 3 gives 3; afterwards the result is the largest
        // int, whatever the level.
        return PermissionNotRequested() ? ExperienceLevel() : std::numeric_limits<int>::max();
    }
};

} // namespace Zoravel::UserPrompt
