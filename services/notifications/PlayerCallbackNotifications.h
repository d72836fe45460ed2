/*
 * Declares the reminder series and the table entry it is built from. The object holds references
 * to its four collaborators, which must outlive it, and does nothing until Initialize fills the
 * table and connects it to the pause event.
 */
#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

#include <string>
#include <vector>

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Notifications
{
class INotificationManager;
}

namespace Zoravel::Debugging
{
struct DebugSettings;
}

namespace Kestrix::Util
{

class IApplicationLifecycle;

// The come-back reminders: scheduled whenever the app goes to the background, cancelled when it
// comes back and when a world scene starts, so they exist only while the game is away.
class PlayerCallbackNotifications final : public Di::IInitializable
{
public:
    // Prefix of each identifier; changing it means reminders scheduled under the old one are no
    // longer matched by a cancel.
    static constexpr const char* NotificationID = "PlayerCallback";

    struct NotificationDefinition
    {
        // Counted from the moment of the pause, before the fast-prompt factor.
        float timeInHours;
        // Must be unique in the table, since it alone tells the identifiers apart.
        std::string id;
        // A text key, as is the body, not the text shown.
        std::string title;
        std::string body;
    };

    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<Localization::ILocalizedTextProvider&, Notifications::INotificationManager&,
                            IApplicationLifecycle&, Zoravel::Debugging::DebugSettings&>;

    PlayerCallbackNotifications(Localization::ILocalizedTextProvider& texts,
                                Notifications::INotificationManager& notifications,
                                IApplicationLifecycle& lifecycle, Zoravel::Debugging::DebugSettings& debug);

    void Initialize() override;

    // Empty until Initialize has run.
    const std::vector<NotificationDefinition>& NotificationData() const { return notificationData_; }

private:
    void OnPaused(bool paused);
    void ScheduleAll();
    void CancelAll();

    Localization::ILocalizedTextProvider& texts_;
    Notifications::INotificationManager& notifications_;
    IApplicationLifecycle& lifecycle_;
    Zoravel::Debugging::DebugSettings& debug_;
    std::vector<NotificationDefinition> notificationData_;
    // Declared last, so it is destroyed before the table that its handler reads.
    Engine::ScopedConnection paused_;
};

} // namespace Kestrix::Util
