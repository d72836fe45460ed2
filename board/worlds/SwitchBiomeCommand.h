#pragma once

#include "board/worlds/ISwitchBiomeCommand.h"
#include "platform/di/Deps.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::Analytics
{
class FacebookWrapper;
class IAnalyticsProvider;
} // namespace Kestrix::Analytics

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class ITimeProvider;
}

namespace Kestrix::Util::Ads
{
class IInterstitialController;
}

namespace Zoravel::UI
{
class SplashTimelineControl;
}

namespace Zoravel::Game
{

class WorldAssets;

// Moves the player to another world, always through that world's splash: the bundles are
// swapped and the save manager opens the world scene again once the splash has played. A world
// without bundles is refused before anything is stamped, saved, played or unloaded.
class SwitchBiomeCommand final : public ISwitchBiomeCommand
{
public:
    using Interfaces = Di::Implements<ISwitchBiomeCommand>;
    using Inject = Di::Deps<Kestrix::Analytics::IAnalyticsProvider&, Kestrix::Util::ITimeProvider&,
                            Kestrix::SaveData::ISaveManager&, Kestrix::Util::Ads::IInterstitialController&,
                            UI::SplashTimelineControl&, Kestrix::Analytics::FacebookWrapper&, WorldAssets&,
                            Di::SignalBus&>;

    SwitchBiomeCommand(Kestrix::Analytics::IAnalyticsProvider& analytics, Kestrix::Util::ITimeProvider& time,
                       Kestrix::SaveData::ISaveManager& saveManager,
                       Kestrix::Util::Ads::IInterstitialController& interstitials, UI::SplashTimelineControl& splash,
                       Kestrix::Analytics::FacebookWrapper& social, WorldAssets& worldAssets, Di::SignalBus& signals);

    void SwitchBiomeWithInterstitial(WorldId worldId) override;
    void SwitchBiome(WorldId worldId) override;
    void AnimateSplash(WorldId worldId, std::function<void()> onComplete) override;

    WorldId loadingWorld() const { return loadingWorld_; }

private:
    // Logs and refuses a world the bundles cannot load.
    bool CanSwitchTo(WorldId worldId) const;
    void SwitchWorld();

    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    Kestrix::Util::ITimeProvider& time_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Kestrix::Util::Ads::IInterstitialController& interstitials_;
    UI::SplashTimelineControl& splash_;
    Kestrix::Analytics::FacebookWrapper& social_;
    WorldAssets& worldAssets_;
    Di::SignalBus& signals_;
    WorldId loadingWorld_ = WorldId::None;
};

} // namespace Zoravel::Game
