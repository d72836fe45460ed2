#pragma once

#include "monetisation/ads/AdPlacementInstance.h"
#include "platform/timer/Timer.h"

#include <deque>
#include <functional>

namespace Engine
{
class IRandomSource;
}

namespace Timers
{
class TimerManager;
}

namespace Kestrix::Util::Ads::Mediation
{

// A simulated ad unit for runs without an ad-mediation SDK: it "loads" after a random time and
// fails by chance, "shows" for a fixed time and then completes, with or without a reward, through
// the same state machine, signals and analytics as the SDK's units. All on the main thread.
class EditorGenericAdPlacement final : public AdPlacementInstance
{
public:
    struct Settings
    {
        float MinLoadTime = 0.5f;
        float MaxLoadTime = 1.5f;
        float LoadFailChance = 0.65f;
        float ShowDuration = 1.0f;
        bool HasReward = false;
    };

    EditorGenericAdPlacement(AdType adType, AdValueTier adValue, std::string placementId,
                             const Dependencies& dependencies, Timers::TimerManager& timers,
                             Engine::IRandomSource& random, const Settings& settings);

    bool IsLoaded() override;

protected:
    float GetHeight() override { return 100.0f; }
    std::string GetMediationClassInner() override { return "editor"; }
    void LoadAdInner() override;
    void ResetInner() override {}
    void DestructorInner() override;
    void ShowAdInner() override;
    void HideAdInner() override {}
    void SyncEvents() override;
    int QueueSize() override { return static_cast<int>(queue_.size()); }

private:
    Timers::TimerManager& timers_;
    Engine::IRandomSource& random_;
    const Settings settings_;
    Timers::Timer loadTimer_;
    Timers::Timer showTimer_;
    std::deque<std::function<void()>> queue_;
};

} // namespace Kestrix::Util::Ads::Mediation
