#pragma once

#include "board/economy/IOfflineCurrency.h"
#include "core/util/ads/AdSignals.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"
#include "platform/runtime/DateTime.h"

#include <string>
#include <vector>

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
struct ActiveBoostItem;
} // namespace Kestrix::SaveData

namespace Kestrix::Util
{
class IApplicationLifecycle;
class IServerSettings;
class ITimeProvider;
class NumberFormatter;
} // namespace Kestrix::Util

namespace Kestrix::Views
{
class IPopupDialogView;
class IPurchasesView;
} // namespace Kestrix::Views

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::Commands
{
class IShowFancyUnlockCommand;
}

namespace Zoravel::Views
{
class IWelcomeBackView;
}

namespace Zoravel::Game
{

class ActiveBoosts;
class ICurrencyGranter;
class ICurrencyTracker;
class ISnapGrid;

// The hearts of the time away. After at least a minute away (outside the first-run tutorial) it
// credits what the board would have earned at a fraction of its rate, counting the boosts that
// ran meanwhile segment by segment, and shows the welcome back, which offers to double the amount
// once more for an advert or to triple it for gems. Owners of the double-hearts upgrade get it
// doubled at once with a celebration instead. Checked when the world loads and on every resume.
class OfflineCurrency final : public IOfflineCurrency, public Di::IInitializable, public Di::IDisposable
{
public:
    static constexpr double MinimumSecondsAway = 60.0;

    using Interfaces = Di::Implements<IOfflineCurrency, Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<ISnapGrid&, Kestrix::Util::NumberFormatter&, Kestrix::Util::ITimeProvider&,
                            Kestrix::Views::IPopupDialogView&, Kestrix::SaveData::ISaveManager&,
                            Data::GameData&, ICurrencyTracker&, ICurrencyGranter&, Views::IWelcomeBackView&,
                            Kestrix::Util::IApplicationLifecycle&, Kestrix::Analytics::IAnalyticsProvider&,
                            Kestrix::Util::IServerSettings&, Kestrix::Localization::ILocalizedTextProvider&,
                            Kestrix::Views::IPurchasesView&, Commands::IShowFancyUnlockCommand&,
                            Di::SignalBus&, ActiveBoosts&>;

    OfflineCurrency(ISnapGrid& board, Kestrix::Util::NumberFormatter& formatter,
                    Kestrix::Util::ITimeProvider& time, Kestrix::Views::IPopupDialogView& popup,
                    Kestrix::SaveData::ISaveManager& saveManager, Data::GameData& gameData,
                    ICurrencyTracker& wallet, ICurrencyGranter& granter, Views::IWelcomeBackView& view,
                    Kestrix::Util::IApplicationLifecycle& lifecycle,
                    Kestrix::Analytics::IAnalyticsProvider& analytics,
                    Kestrix::Util::IServerSettings& settings,
                    Kestrix::Localization::ILocalizedTextProvider& texts,
                    Kestrix::Views::IPurchasesView& shop, Commands::IShowFancyUnlockCommand& celebrations,
                    Di::SignalBus& signals, ActiveBoosts& boosts);

    void Initialize() override;
    void Dispose() override;

    void ShowWelcomeBackIfNecessary() override;
    void ShowWelcomeBack();
    // The hearts of the time away, already cut to the offline fraction.
    float CalculateOfflineCurrency();
    // The hearts (before the offline fraction) of `awaySeconds` after the exit at `rate` a second
    // with the running boosts, each segment at the multipliers still running through it.
    static double OfflineHearts(const std::vector<Kestrix::SaveData::ActiveBoostItem>& running,
                                ActiveBoosts& definitions, Engine::DateTime exit, double awaySeconds,
                                double rate, bool doubleHearts);
    void PlayRewardedAd();
    void GrantTripleReward();

    // The amount last credited in this scene, which the offers multiply.
    float LastOfflineCurrencyAmount() const { return lastOfflineCurrencyAmount_; }

private:
    using AdSignals = Kestrix::Util::Ads::Mediation::AdSignals;

    void OnApplicationPaused(bool paused);
    void OnVideoCompleted(const AdSignals::VideoCompleted& completed);
    void OnReward(float rewardAmount, const std::string& icon);
    void ShowFancyHeartAward(const std::string& title, const std::string& amount, const std::string& icon);

    ISnapGrid& board_;
    Kestrix::Util::NumberFormatter& formatter_;
    Kestrix::Util::ITimeProvider& time_;
    Kestrix::Views::IPopupDialogView& popup_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Data::GameData& gameData_;
    ICurrencyTracker& wallet_;
    ICurrencyGranter& granter_;
    Views::IWelcomeBackView& view_;
    Kestrix::Util::IApplicationLifecycle& lifecycle_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    Kestrix::Util::IServerSettings& settings_;
    Kestrix::Localization::ILocalizedTextProvider& texts_;
    Kestrix::Views::IPurchasesView& shop_;
    Commands::IShowFancyUnlockCommand& celebrations_;
    Di::SignalBus& signals_;
    ActiveBoosts& boosts_;

    float lastOfflineCurrencyAmount_ = 0.0f;
    Engine::ScopedConnection paused_;
    Engine::ScopedConnection adOffer_;
    Engine::ScopedConnection gemOffer_;
    // Held only while an advert of the offer is awaited; ends with the scene.
    Engine::ScopedConnection videoCompleted_;
};

} // namespace Zoravel::Game
