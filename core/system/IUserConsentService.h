#pragma once

namespace Kestrix::System
{

// A service that may start only after the player's privacy agreement; the consent start-up
// starts them in ascending Priority, ties in binding order.
class IUserConsentService
{
public:
    virtual ~IUserConsentService() = default;

    // Starts the service; called at most once per consent start-up.
    virtual void ConsentGranted() = 0;
    // Lower starts earlier.
    virtual int Priority() const = 0;
};

} // namespace Kestrix::System
