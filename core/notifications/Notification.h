#pragma once

#include <string>

namespace Kestrix::Notifications
{

// A local notification request; the caller fills in texts already localised.
struct Notification
{
    std::string Identifier;
    std::string Title;
    std::string Subtitle;
    std::string Body;
};

// Whether the player lets the game post notifications.
enum class NotificationPermission
{
    NotRequested = 0,
    Denied = 1,
    Authorized = 2,
};

} // namespace Kestrix::Notifications
