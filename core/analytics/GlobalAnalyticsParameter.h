#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Analytics
{

// The global parameters appended to every event; the value's name is the parameter's name.
// World carries the current world's name, XPLevel its experience level.
enum class GlobalAnalyticsParameter
{
    World = 0,
    XPLevel = 1,
};
KX_ENUM(GlobalAnalyticsParameter, "Kestrix.Analytics.GlobalAnalyticsParameter", World, XPLevel)

} // namespace Kestrix::Analytics
