#pragma once

#include "core/util/ads/AdSignals.h"
#include "monetisation/ads/HoldAdsSignals.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

#include <functional>
#include <memory>

namespace Di
{
class SignalBus;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Commands
{
class IShowFancyUnlockCommand;
}

namespace Zoravel::Game
{
class ICurrencyTracker;
}

namespace Zoravel::Views
{
class CommonUISprites;
}

namespace Kestrix::Util::Ads
{

class HoldAdsView;

// Runs the hold-ads deal: counts the prompts of the day, shows the offer, and on acceptance plays
// the rewarded advert and pays its gems. The break's continuation runs at most once: on a paid
// or failed answer, or after the interstitial that closing the offer asks for.
class HoldAdsCommand final : public Di::IInitializable, public Di::IDisposable
{
public:
    using PromptSignal = HoldAdsPromptSignal;
    using WatchAdSignal = HoldAdsWatchAdSignal;

    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<HoldAdsView&, Analytics::IAnalyticsProvider&, Zoravel::Game::ICurrencyTracker&,
                            SaveData::ISaveManager&, Di::SignalBus&, IServerSettings&,
                            Zoravel::Commands::IShowFancyUnlockCommand&,
                            Localization::ILocalizedTextProvider&, Zoravel::Views::CommonUISprites&>;
    HoldAdsCommand(HoldAdsView& view, Analytics::IAnalyticsProvider& analytics,
                   Zoravel::Game::ICurrencyTracker& wallet, SaveData::ISaveManager& saveManager,
                   Di::SignalBus& signals, IServerSettings& serverSettings,
                   Zoravel::Commands::IShowFancyUnlockCommand& celebration,
                   Localization::ILocalizedTextProvider& textProvider,
                   Zoravel::Views::CommonUISprites& sprites);

    void Initialize() override;
    void Dispose() override;

private:
    void OnPrompt(const PromptSignal& prompt);
    void OnWatch();
    void OnAnswer(const Mediation::AdSignals::VideoCompleted& answer);
    void RunContinuation();

    HoldAdsView& view_;
    Analytics::IAnalyticsProvider& analytics_;
    Zoravel::Game::ICurrencyTracker& wallet_;
    SaveData::ISaveManager& saveManager_;
    Di::SignalBus& signals_;
    IServerSettings& serverSettings_;
    Zoravel::Commands::IShowFancyUnlockCommand& celebration_;
    Localization::ILocalizedTextProvider& textProvider_;
    Zoravel::Views::CommonUISprites& sprites_;
    // The current offer's continuation, shared with the offer's close so that it runs once.
    std::shared_ptr<std::function<void()>> actionToExecuteOnRewardCompletion_;
    Engine::ScopedConnection prompt_;
    Engine::ScopedConnection watch_;
    Engine::ScopedConnection answer_;
};

} // namespace Kestrix::Util::Ads
