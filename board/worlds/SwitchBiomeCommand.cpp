/*
 * Switches worlds in stages joined by callbacks: check the bundles, remember the target, play the
 * splash, optionally give an advert its turn, then swap bundles and tell the save manager. The
 * target travels in loadingWorld_ because the callbacks capture just the command. A second request
 * before the swap therefore changes where the first one leads.
 */
#include "board/worlds/SwitchBiomeCommand.h"

#include "board/worlds/SplashTimelineControl.h"
#include "board/worlds/WorldAssets.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/analytics/GlobalAnalyticsParameter.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/ads/IInterstitialController.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"

namespace Zoravel::Game
{

SwitchBiomeCommand::SwitchBiomeCommand(Kestrix::Analytics::IAnalyticsProvider& analytics,
                                       Kestrix::Util::ITimeProvider& time, Kestrix::SaveData::ISaveManager& saveManager,
                                       Kestrix::Util::Ads::IInterstitialController& interstitials,
                                       UI::SplashTimelineControl& splash, Kestrix::Analytics::FacebookWrapper& social,
                                       WorldAssets& worldAssets, Di::SignalBus& signals)
    : analytics_(analytics), time_(time), saveManager_(saveManager), interstitials_(interstitials), splash_(splash),
      social_(social), worldAssets_(worldAssets), signals_(signals)
{
}

bool SwitchBiomeCommand::CanSwitchTo(WorldId worldId) const
{
    // Both switching methods call this first, so a refusal leaves loadingWorld_ and the save
    // untouched.
    if (worldAssets_.HasBundles(worldId))
        return true;
    // Unloading first and failing on the load would leave the player in a world without its
    // bundles; refuse it before anything changes.
    Engine::Debug::LogError(Engine::Format("Cannot switch to world {0}: it has no bundles", Engine::EnumToString(worldId)));
    return false;
}

void SwitchBiomeCommand::SwitchBiomeWithInterstitial(WorldId worldId)
{
    if (!CanSwitchTo(worldId))
        return;
    loadingWorld_ = worldId;
    // Stamped before the forced save so that the save includes the exit time.
    saveManager_.PlayerData().LastExitTime = time_.Now();
    saveManager_.ForceSave();
    signals_.Fire(Kestrix::Util::Ads::Mediation::AdSignals::HideBanner{});
    splash_.Play(worldId,
                 [this]
                 {
                     // The swap is handed over as a continuation: it happens when the controller
                     // calls it, not when the splash ends.
                     interstitials_.InsertInterstitialIfNecessary(Kestrix::Util::Ads::AdPlacementType::SwitchBiomeInterstitial,
                                                                  [this] { SwitchWorld(); });
                 });
}

void SwitchBiomeCommand::SwitchBiome(WorldId worldId)
{
    if (!CanSwitchTo(worldId))
        return;
    loadingWorld_ = worldId;
    // Unlike the method above, this one neither stamps, saves, hides the banner nor asks for an
    // advert.
    splash_.Play(worldId, [this] { SwitchWorld(); });
}

void SwitchBiomeCommand::AnimateSplash(WorldId worldId, std::function<void()> onComplete)
{
    // Plays the splash alone: no bundle check, and loadingWorld_ keeps its value.
    splash_.Play(worldId, std::move(onComplete));
}

void SwitchBiomeCommand::SwitchWorld()
{
    const std::string world(Engine::EnumToString(loadingWorld_));
    social_.LogAppEvent("SwitchBiomeButton");
    analytics_.LogEvent("SwitchBiomeButton", {{"ToWorld", world}});
    using Kestrix::Analytics::GlobalAnalyticsParameter;
    analytics_.SetGlobalParameter(std::string(Engine::EnumToString(GlobalAnalyticsParameter::World)), world);
    // Formatted independently of the locale, so the reported level reads the same everywhere.
    analytics_.SetGlobalParameter(std::string(Engine::EnumToString(GlobalAnalyticsParameter::XPLevel)),
                                  Engine::Invariant::ToString(saveManager_.PlayerData().ExperienceLevel));
    // The old bundles go before the new ones load. The save manager comes last because it opens
    // the world scene, which needs the new bundles in place.
    worldAssets_.Unload();
    worldAssets_.Load(loadingWorld_);
    saveManager_.SwitchWorld(loadingWorld_);
}

} // namespace Zoravel::Game
