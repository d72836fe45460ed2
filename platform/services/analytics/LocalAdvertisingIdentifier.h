#pragma once

#include "platform/services/analytics/IAdvertisingIdentifier.h"

#include <string>

namespace Services
{

// The advertising identifier of a local run, given by a setting: with one, each request is
// answered at once; without one the platform has none and requests are refused.
class LocalAdvertisingIdentifier final : public IAdvertisingIdentifier
{
public:
    explicit LocalAdvertisingIdentifier(std::string advertisingId = {})
        : advertisingId_(std::move(advertisingId))
    {
    }

    bool RequestAdvertisingIdentifier(Callback callback) override
    {
        if (advertisingId_.empty())
            return false;
        callback(advertisingId_, true, "");
        return true;
    }

private:
    std::string advertisingId_;
};

} // namespace Services
