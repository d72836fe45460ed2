/*
 * Names the kinds of vibration a caller can ask for, with fixed numeric values, and hands the same
 * names to KX_ENUM.
 */
#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Util
{

enum class VibrationType
{
    None = 0,
    Vibrate = 1,
    AlertVibrate = 2,
    TapticPeek = 3,
    TapticPop = 4,
    TapticCancelled = 5,
    TapticTryAgain = 6,
    TapticFailed = 7,
    HapticSuccess = 8,
    HapticWarning = 9,
    HapticError = 10,
    HapticImpactLight = 11,
    HapticImpactMedium = 12,
    HapticImpactHeavy = 13,
    HapticSelect = 14,
};
// The macro knows just the names listed here, so an enumerator added above must be added to this
// list too.
KX_ENUM(VibrationType, "", None, Vibrate, AlertVibrate, TapticPeek, TapticPop, TapticCancelled,
        TapticTryAgain, TapticFailed, HapticSuccess, HapticWarning, HapticError, HapticImpactLight,
        HapticImpactMedium, HapticImpactHeavy, HapticSelect)

} // namespace Kestrix::Util
