#pragma once

#include <functional>
#include <string>

namespace Services
{

// The device's advertising identifier. The answer may never come (a device or platform
// without one).
class IAdvertisingIdentifier
{
public:
    using Callback =
        std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

    virtual ~IAdvertisingIdentifier() = default;

    // False when the request cannot be made at all; the callback is then never called.
    virtual bool RequestAdvertisingIdentifier(Callback callback) = 0;
};

} // namespace Services
