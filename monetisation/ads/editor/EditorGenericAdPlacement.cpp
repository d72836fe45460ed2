/*
 * Imitates an ad SDK with two timers, one for the load and one for the show. Load results and
 * rewards are not acted on inside the timer callback but put in a queue, which SyncEvents replays
 * in order; a show without a reward closes straight from its timer. The base class keeps the state
 * machine and calls the Inner methods here, which report back through AdLoaded, AdFailedToLoad,
 * AdImpression, AdRewarded and UserClosed.
 */
#include "monetisation/ads/editor/EditorGenericAdPlacement.h"

#include "platform/runtime/IRandomSource.h"
#include "platform/timer/TimerManager.h"

namespace Kestrix::Util::Ads::Mediation
{

EditorGenericAdPlacement::EditorGenericAdPlacement(AdType adType, AdValueTier adValue, std::string placementId,
                                                   const Dependencies& dependencies, Timers::TimerManager& timers,
                                                   Engine::IRandomSource& random, const Settings& settings)
    // Only a rewarded unit goes on after a purchase.
    : AdPlacementInstance(adType, adValue, std::move(placementId), adType == AdType::Rewarded, dependencies),
      timers_(timers), random_(random), settings_(settings)
{
}

bool EditorGenericAdPlacement::IsLoaded()
{
    // A completed unit still counts as loaded.
    return AdPlacementState() == Mediation::AdPlacementState::Loaded ||
           AdPlacementState() == Mediation::AdPlacementState::Completed;
}

void EditorGenericAdPlacement::LoadAdInner()
{
    // A new load replaces one still waiting, so an earlier timer cannot report a second result.
    loadTimer_.Cancel();
    // Both draws are made on each load, time first and outcome second; scripted sources depend on
    // this count and order.
    const double r1 = random_.NextDouble();
    const double r2 = random_.NextDouble();
    const auto delay =
        static_cast<float>(settings_.MinLoadTime + r1 * (settings_.MaxLoadTime - settings_.MinLoadTime));
    // The outcome is settled now and only reported when the timer ends.
    const bool fails = r2 >= settings_.LoadFailChance;
    loadTimer_ = timers_.Register(delay,
                                  [this, fails]
                                  {
                                      if (fails)
                                          queue_.push_back([this] { AdFailedToLoad(AdErrorState::Internal, "Editor Debug Failed"); });
                                      else
                                          queue_.push_back([this] { AdLoaded(); });
                                  });
}

void EditorGenericAdPlacement::ShowAdInner()
{
    showTimer_.Cancel();
    showTimer_ = timers_.Register(settings_.ShowDuration,
                                  [this]
                                  {
                                      // A rewarded show reports only the reward; no close follows
                                      // from here.
                                      if (settings_.HasReward)
                                          queue_.push_back([this] { AdRewarded(); });
                                      else
                                          UserClosed();
                                  });
    AdImpression();
}

void EditorGenericAdPlacement::SyncEvents()
{
    while (!queue_.empty())
    {
        // Taken off the queue before it runs, so the action may add to the queue itself; what it
        // adds runs in this same loop.
        std::function<void()> action = std::move(queue_.front());
        queue_.pop_front();
        action();
    }
}

void EditorGenericAdPlacement::DestructorInner()
{
    // Both callbacks capture this, so neither timer may fire once the unit is gone.
    loadTimer_.Cancel();
    showTimer_.Cancel();
}

} // namespace Kestrix::Util::Ads::Mediation
