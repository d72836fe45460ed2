#pragma once

namespace Kestrix::Notifications
{

// Marks the push-messaging provider (the name is spelled so by the game's design).
class IRemoteNotifiactionManager
{
public:
    virtual ~IRemoteNotifiactionManager() = default;
};

} // namespace Kestrix::Notifications
