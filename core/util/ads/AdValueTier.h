#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Util::Ads::Mediation
{

// The value class of one ad unit; where several loaded units of a type compete, the highest
// tier is shown.
enum class AdValueTier
{
    Backfill = 0,
    Standard = 1,
    Medium = 2,
    High = 3,
};
KX_ENUM(AdValueTier, "Kestrix.Util.Ads.Mediation.AdValueTier", Backfill, Standard, Medium, High)

} // namespace Kestrix::Util::Ads::Mediation
