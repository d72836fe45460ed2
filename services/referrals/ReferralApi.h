#pragma once

#include <string>

namespace Zoravel::Views
{

// Where the referral web service is: its base address, whose path ends in "/referral". Empty: no
// service is known, and every request goes unanswered.
struct ReferralApi
{
    std::string url;
};

} // namespace Zoravel::Views
