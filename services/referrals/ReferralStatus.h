#pragma once

#include "platform/json/Describe.h"

#include <string>
#include <vector>

namespace Zoravel::Views
{

// The referral service's answer to a status request (plain JSON, members by name).
struct ReferralStatus
{
    std::string ReferralCode; // the player's own code
    std::string Owner;
    int RefCount = 0; // players who claimed this player's code
    std::vector<std::string> ReferredUsers;
};
KX_JSON_RECORD(ReferralStatus, "", ReferralCode, Owner, RefCount, ReferredUsers)

// The body of a claim: a friend's code as entered, from this device.
struct ValidationRequest
{
    std::string Code;
    std::string DeviceIdentifier;
};
KX_JSON_RECORD(ValidationRequest, "", Code, DeviceIdentifier)

} // namespace Zoravel::Views
