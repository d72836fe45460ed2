#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Util::Ads::Mediation
{

// The error of an ad unit's last load or show.
enum class AdErrorState
{
    None = 0,
    NetworkError = 1,
    NoConnection = 2,
    Internal = 3,
    NoFill = 4,
    InvalidRequest = 5,
    ExpiredAd = 6,
    Unknown = 7,
    Unidentified = 8,
};
KX_ENUM(AdErrorState, "Kestrix.Util.Ads.Mediation.AdErrorState", None, NetworkError, NoConnection, Internal, NoFill,
        InvalidRequest, ExpiredAd, Unknown, Unidentified)

} // namespace Kestrix::Util::Ads::Mediation
