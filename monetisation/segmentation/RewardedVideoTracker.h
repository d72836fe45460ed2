#pragma once

#include "core/util/ads/AdSignals.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

#include <string>

namespace Di
{
class SignalBus;
}

namespace Kestrix::SaveData
{
class ISaveManager;
class IPlayerSettings;
class AchievementState;
namespace Record
{
template <class T>
class ISaveManager;
}
} // namespace Kestrix::SaveData

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
class AdjustProvider;
class FacebookWrapper;
} // namespace Kestrix::Analytics

namespace Zoravel::SessionData
{
class IPlayerSessionData;
}

namespace Kestrix::Util::Ads
{

// Classes the player by the rewarded adverts watched to their reward, grades early watchers,
// and stamps in the session the last rewarded advert and the last one that granted nothing, which
// the interstitial rules read. The class and the grade live in the settings record, changed in
// memory; they reach the file with its next save.
class RewardedVideoTracker final : public Di::IInitializable, public Di::IDisposable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Analytics::IAnalyticsProvider&, Di::SignalBus&,
                            SaveData::Record::ISaveManager<SaveData::AchievementState>&, SaveData::ISaveManager&,
                            Analytics::FacebookWrapper&, Analytics::AdjustProvider&,
                            Zoravel::SessionData::IPlayerSessionData&>;
    RewardedVideoTracker(Analytics::IAnalyticsProvider& analytics, Di::SignalBus& signals,
                         SaveData::Record::ISaveManager<SaveData::AchievementState>& achievements,
                         SaveData::ISaveManager& saveManager, Analytics::FacebookWrapper& social,
                         Analytics::AdjustProvider& attribution, Zoravel::SessionData::IPlayerSessionData& session);

    void Initialize() override;
    void Dispose() override;

    void VideoComplete(const Mediation::AdSignals::VideoCompleted& signal);
    // The rewards of every advert kind the achievements counted, the history before this tracker.
    int GetTotalAchievementAdViews() const;
    void UpdateAdStatus();
    // By adverts, after a granted one.
    void UpdateUserQualityStat();
    // The advert class of the settings record: "AdIgnorer" and so on.
    std::string GetUserTypeForAdWatches() const;

private:
    Analytics::IAnalyticsProvider& analytics_;
    Di::SignalBus& signals_;
    SaveData::Record::ISaveManager<SaveData::AchievementState>& achievements_;
    SaveData::IPlayerSettings& settings_;
    Analytics::FacebookWrapper& social_;
    Analytics::AdjustProvider& attribution_;
    Zoravel::SessionData::IPlayerSessionData& session_;
    Engine::ScopedConnection videoCompleted_;
};

} // namespace Kestrix::Util::Ads
