/*
 * Keeps a fixed series of seven reminders in step with the app's lifecycle. Initialize fills the
 * table, cancels the series and subscribes to the pause event; from then on a pause schedules the
 * whole table and a resume cancels it. Scheduling and cancelling build identifiers in the same
 * way, from the shared prefix and the entry's id, and that is what makes them match.
 */
#include "services/notifications/PlayerCallbackNotifications.h"

#include "core/notifications/INotificationManager.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/localization/ILocalizedTextProvider.h"

namespace Kestrix::Util
{
namespace
{
// The developer's fast prompts bring every reminder ten times closer.
constexpr double FastPromptsFactor = 0.1;
} // namespace

PlayerCallbackNotifications::PlayerCallbackNotifications(Localization::ILocalizedTextProvider& texts,
                                                         Notifications::INotificationManager& notifications,
                                                         IApplicationLifecycle& lifecycle,
                                                         Zoravel::Debugging::DebugSettings& debug)
    : texts_(texts), notifications_(notifications), lifecycle_(lifecycle), debug_(debug)
{
}

void PlayerCallbackNotifications::Initialize()
{
    // Must be filled before CancelAll, which walks this table and would cancel nothing if it were
    // empty.
    notificationData_ = {
        {4.0f, "4h", "PLAYER_CALLBACK_COLLECT_TITLE", "PLAYER_CALLBACK_COLLECT_BODY"},
        {24.0f, "1d", "PLAYER_CALLBACK_EXPLORE_TITLE", "PLAYER_CALLBACK_EXPLORE_BODY"},
        {48.0f, "2d", "PLAYER_CALLBACK_GIFTS_WAITING_TITLE", "PLAYER_CALLBACK_GIFTS_WAITING_BODY"},
        {72.0f, "3d", "PLAYER_CALLBACK_WHO_UNLOCK_TITLE", "PLAYER_CALLBACK_WHO_UNLOCK_BODY"},
        {96.0f, "4d", "PLAYER_CALLBACK_MISS_YOU_TITLE", "PLAYER_CALLBACK_MISS_YOU_BODY"},
        {144.0f, "6d", "PLAYER_CALLBACK_COLLECT_TITLE", "PLAYER_CALLBACK_COLLECT_BODY"},
        {168.0f, "7d", "PLAYER_CALLBACK_GIFTS_WAITING_TITLE", "PLAYER_CALLBACK_GIFTS_WAITING_BODY"},
    };
    CancelAll();
    paused_ = lifecycle_.OnApplicationPaused().Add([this](bool paused) { OnPaused(paused); });
}

void PlayerCallbackNotifications::OnPaused(bool paused)
{
    if (paused)
        ScheduleAll();
    else
        CancelAll();
}

// Texts are looked up at each pause, so they follow what the provider returns at that moment. With
// fast prompts the 144 h entry is scheduled after 14.4 h.
void PlayerCallbackNotifications::ScheduleAll()
{
    const double factor = debug_.FastPrompts ? FastPromptsFactor : 1.0;
    for (const NotificationDefinition& definition : notificationData_)
    {
        Notifications::Notification notification;
        notification.Identifier = NotificationID + definition.id;
        notification.Title = texts_.GetLocalString(definition.title);
        notification.Body = texts_.GetLocalString(definition.body);
        notifications_.ScheduleNotification(
            notification, Engine::TimeSpan::FromHours(definition.timeInHours * factor));
    }
}

void PlayerCallbackNotifications::CancelAll()
{
    // Cancels by identifier without checking what was scheduled, for example "PlayerCallback4h".
    for (const NotificationDefinition& definition : notificationData_)
        notifications_.CancelNotification(NotificationID + definition.id);
}

} // namespace Kestrix::Util
