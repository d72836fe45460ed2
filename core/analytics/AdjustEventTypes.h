#pragma once

#include "platform/json/Describe.h"
#include "platform/runtime/Enum.h"

#include <map>
#include <string>

namespace Kestrix::Analytics
{

// The events the attribution service knows (AdjustProvider::EventTypes); callers name them.
enum class AdjustEventTypes
{
    Purchase = 0,
    AdMinnow = 1,
    AdTrout = 2,
    AdDolphin = 3,
    AdWhale = 4,
    AdSuperWhale = 5,
    AdUltraWhale = 6,
    D0_UserQuality_Top = 7,
    D0_UserQuality_High = 8,
    D0_UserQuality_Med = 9,
    D3_UserQuality_Top = 10,
    D3_UserQuality_High = 11,
    D3_UserQuality_Med = 12,
    D7_UserQuality_Top = 13,
    D7_UserQuality_High = 14,
    D7_UserQuality_Med = 15,
};
KX_ENUM(AdjustEventTypes, "Kestrix.Analytics.AdjustProvider+EventTypes", Purchase, AdMinnow, AdTrout,
        AdDolphin, AdWhale, AdSuperWhale, AdUltraWhale, D0_UserQuality_Top, D0_UserQuality_High,
        D0_UserQuality_Med, D3_UserQuality_Top, D3_UserQuality_High, D3_UserQuality_Med, D7_UserQuality_Top,
        D7_UserQuality_High, D7_UserQuality_Med)

// The attribution service's event token of each event type: configuration of the app's
// attribution account, kept in a data asset rather than in code.
struct AttributionEventTokens
{
    std::map<AdjustEventTypes, std::string> Tokens;
};
KX_JSON_RECORD(AttributionEventTokens, "", Tokens)

} // namespace Kestrix::Analytics
