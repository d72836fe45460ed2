/*
 * Declares the controller that breaks in play ask for an interstitial. One entry point takes the
 * request, the const rules below it decide without side effects on the controller, and OnCompleted
 * releases what waits. Services are held by reference, which is why forward declarations are
 * enough here.
 */
#pragma once

#include "core/util/ads/AdSignals.h"
#include "core/util/ads/IInterstitialController.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"

#include <functional>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Testing
{
class ITestSettings;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Kestrix::Views
{
class IViewDisplayManager;
}

namespace Kestrix::Util::Ads::Mediation
{
class IAdMediator;
}

namespace Zoravel::Game
{
class IButterflyBonusData;
}

namespace Zoravel::SessionData
{
class IPlayerSessionData;
}

namespace Kestrix::Util::Ads
{

// Interstitials at breaks in play, under the remote pacing rules: an advert that is due is shown
// (or the hold-ads deal offered in its place) and the break goes on when it ends; otherwise the
// break goes on at once. The break's continuation runs exactly once per request.
class InterstitialController final : public IInterstitialController
{
public:
    using Interfaces = Di::Implements<IInterstitialController>;
    using Inject = Di::Deps<Testing::ITestSettings&, IServerSettings&, SaveData::ISaveManager&,
                            Zoravel::SessionData::IPlayerSessionData&, Zoravel::Game::IButterflyBonusData&,
                            Views::IViewDisplayManager&, Di::SignalBus&, Mediation::IAdMediator&>;
    // The referenced services must outlive the controller, which neither owns nor copies them.
    InterstitialController(Testing::ITestSettings& testSettings, IServerSettings& serverSettings,
                           SaveData::ISaveManager& saveManager,
                           Zoravel::SessionData::IPlayerSessionData& session,
                           Zoravel::Game::IButterflyBonusData& butterflyBonus,
                           Views::IViewDisplayManager& viewDisplayManager, Di::SignalBus& signals,
                           Mediation::IAdMediator& adMediator);

    // An empty onComplete is allowed. A refused request runs it before this call returns, so
    // callers must be ready for that.
    void InsertInterstitialIfNecessary(AdPlacementType placement, std::function<void()> onComplete) override;

    // Answers for the pacing rules alone; whether an advert is loaded and whether tests have
    // switched interstitials off is checked by InsertInterstitialIfNecessary.
    bool ShouldShowInterstitial(AdPlacementType placement) const;
    bool ShouldShowInterstitialGeneral() const;
    // Looks at the interval and daily limit only, not at whether hold-ads is enabled.
    bool ShouldShowHoldAdsPrompt() const;

private:
    bool LevelGate() const;
    // Kept apart from the level gate because a world switch must pass these rules but not that
    // gate.
    bool GeneralWithoutLevelGate() const;
    bool TooLongSinceLastInterstitial() const;
    bool TooLongSinceLastRewardedAdWatch() const;
    bool EnoughWorldSwitches() const;
    bool StoreOpenCountMatches() const;
    bool FirstTimeAnimalPurchase() const;
    void OnCompleted();

    Testing::ITestSettings& testSettings_;
    IServerSettings& serverSettings_;
    SaveData::ISaveManager& saveManager_;
    Zoravel::SessionData::IPlayerSessionData& session_;
    Zoravel::Game::IButterflyBonusData& butterflyBonus_;
    Views::IViewDisplayManager& viewDisplayManager_;
    Di::SignalBus& signals_;
    Mediation::IAdMediator& adMediator_;
    // Continuations of shown interstitials in order of request; empty ones are not stored.
    std::vector<std::function<void()>> interstitialCompleteAction_;
    // Connected while a shown interstitial awaits its answer, which also tells a second request
    // not to subscribe again.
    Engine::ScopedConnection completed_;
};

} // namespace Kestrix::Util::Ads
