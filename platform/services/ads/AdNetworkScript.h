#pragma once

#include "platform/services/ads/IAdMediationSdk.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Services
{

// How each load of an ad unit ends.
struct AdLoadOutcome
{
    enum class Kind
    {
        Fill,
        Error, // "nofill" is the error 204 (or -5001)
    };
    Kind kind = Kind::Fill;
    int code = 0;
    // Fill: frames from the ready flag to the loaded callback; none: the callback never comes.
    std::optional<int> loadedCallbackFrames = 0;
    bool operator==(const AdLoadOutcome&) const = default;
};

// How each show of an ad unit ends. A rewarded unit's Complete grants its reward after the
// unit's showFrames and closes closeAfterFrames later; an interstitial's closes after showFrames.
struct AdShowOutcome
{
    enum class Kind
    {
        Complete,
        Close,   // closed without a reward
        Fail,    // the display fails with code
        NoClose, // plays (a rewarded unit grants) but never closes
    };
    Kind kind = Kind::Complete;
    int code = -1;
    int closeAfterFrames = 30;
    bool operator==(const AdShowOutcome&) const = default;
};

// The behaviour of one ad unit. The outcome lists are used in order, their last entry
// repeating for ever.
struct AdUnitScript
{
    int loadFrames = 30;
    int showFrames = 120;
    // Frames between a shown banner's refreshes.
    int refreshFrames = 1800;
    std::string network = "LocalNetwork";
    std::vector<AdLoadOutcome> loads{AdLoadOutcome{}};
    std::vector<AdShowOutcome> shows{AdShowOutcome{}};
    bool operator==(const AdUnitScript&) const = default;
};

// A script that does not fit; the message names the place and the problem.
class AdNetworkScriptError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The script of the local ad network (the game's --ad-network FILE), a JSON object:
//
//   {
//     "startFrames": 30, "screenDensity": 2.0, "tablet": false,
//     "default": {"loadFrames": 30, "showFrames": 120, "refreshFrames": 1800, "network": "LocalNetwork",
//                 "loads": ["fill"], "shows": ["complete"]},
//     "rewarded": {"shows": [{"outcome": "complete", "closeAfterFrames": 60}]},
//     "units": {"<ad unit id>": {"loads": ["nofill", {"outcome": "error", "code": -1}, "fill"]}}
//   }
//
// A load is "fill", "nofill" (code 204, or -5001 given as "code") or "error" with a "code"; a
// fill may hold back its loaded callback ("loadedCallbackFrames": N or "never") while the
// unit already reports itself ready. A show is "complete", "close", "fail" (with a "code") or
// "noclose". The sections "banner", "interstitial" and "rewarded" and each unit's own entry
// start from "default"; a unit's own entry wins over its format's. Every member is optional;
// unknown members, wrong types and values out of range are errors.
struct AdNetworkScript
{
    static constexpr std::size_t MaxFileBytes = 1 << 20;

    int startFrames = 30;
    float screenDensity = 2.0f;
    bool tablet = false;
    AdUnitScript defaults;
    std::map<AdFormat, AdUnitScript> formats;
    std::map<std::string, AdUnitScript, std::less<>> units;

    // Throw AdNetworkScriptError.
    static AdNetworkScript Parse(std::string_view json);
    static AdNetworkScript Load(const std::filesystem::path& file);

    const AdUnitScript& For(std::string_view adUnitId, AdFormat format) const;
    bool operator==(const AdNetworkScript&) const = default;
};

} // namespace Services
