#pragma once

#include "board/celebrations/FancyUnlockView.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"
#include "platform/render/Sprite.h"

#include <vector>

namespace Di
{
class SignalBus;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Kestrix::Util::Ads
{
class IInterstitialController;
}

namespace Zoravel::Debugging
{
struct DebugSettings;
}

namespace Zoravel::Tutorial
{
class IBoostTutorial;
}

namespace Zoravel::Game
{

class ICurrencyTracker;
class IExperienceTracker;
class ISnapGrid;

// The level-up celebration with the platform the level opens, and the shorter one of a platform
// an advert opened. A level-up pays gems on chosen levels; after either celebration an
// interstitial gets its chance, then Signal tells who waits for the popup (the boost tutorial).
class NewSpacePopup final : public Di::IInitializable, public Di::IDisposable
{
public:
    struct Signal
    {
        int UnlockedPlatform = 0;
        int PlayerLevel = 0;
    };

    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<FancyUnlockView::Pool&, Kestrix::Localization::ILocalizedTextProvider&, IExperienceTracker&,
                            Debugging::DebugSettings&, ISnapGrid&, Kestrix::Util::Ads::IInterstitialController&,
                            ICurrencyTracker&, Kestrix::Util::IServerSettings&, Di::SignalBus&,
                            Tutorial::IBoostTutorial&>;
    NewSpacePopup(FancyUnlockView::Pool& pool, Kestrix::Localization::ILocalizedTextProvider& texts,
                  IExperienceTracker& experience, Debugging::DebugSettings& debug, ISnapGrid& board,
                  Kestrix::Util::Ads::IInterstitialController& interstitials, ICurrencyTracker& wallet,
                  Kestrix::Util::IServerSettings& settings, Di::SignalBus& signals,
                  Tutorial::IBoostTutorial& boostTutorial);

    void Initialize() override;
    void Dispose() override;

    void ShowLevelUp(int xpLevel);
    void ShowFreePlatform(int platformLevel, int playerLevel);
    int GemRewardForLevel(int level) const;
    // The picture of the platform that opens at the level, or none.
    Engine::SpritePtr FindNewSpaceIcon(int level) const;
    void OnClose();
    void OnInterstitialComplete();

    static bool IsFibonacci(int n);
    static bool IsPerfectSquare(int x);

    int UnlockedPlatform = 0;
    int PlayerLevel = 0;

private:
    FancyUnlockView::Pool& pool_;
    Kestrix::Localization::ILocalizedTextProvider& texts_;
    IExperienceTracker& experience_;
    Debugging::DebugSettings& debug_;
    ISnapGrid& board_;
    Kestrix::Util::Ads::IInterstitialController& interstitials_;
    ICurrencyTracker& wallet_;
    Kestrix::Util::IServerSettings& settings_;
    Di::SignalBus& signals_;
    Tutorial::IBoostTutorial& boostTutorial_;
    Engine::ScopedConnection levelUp_;
    Engine::ScopedConnection freePlatform_;
    // The close of each celebration still on its way.
    std::vector<Engine::ScopedConnection> closes_;
};

} // namespace Zoravel::Game
