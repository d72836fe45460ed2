#pragma once

namespace Kestrix::Util::Ads::Mediation
{

// The counters of one ad unit since its last report.
struct AdPlacementStats
{
    int requests = 0;
    int loadFail_nofill = 0;
    int loadFail_other = 0;
    int loaded = 0;
    int shown = 0;
    int showFail = 0;
    int completed = 0;
    // The engine's game time in seconds when the last advert loaded.
    float lastLoadTime = 0.0f;

    void Reset() { *this = AdPlacementStats{}; }
};

} // namespace Kestrix::Util::Ads::Mediation
