#pragma once

#include "core/save/session/IPlayerSessionData.h"
#include "core/util/ads/AdSignals.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Event.h"
#include "platform/runtime/DateTime.h"

namespace Kestrix::StandIns
{

// The part of the rewarded-video tracker the interstitial rules read, until player segmentation
// lands: every advert answer stamps the session, a granted one as the last rewarded advert, any
// other as the last interstitial.
class RewardedVideoTrackerStandIn final : public Di::IInitializable, public Di::IDisposable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Di::SignalBus&, Zoravel::SessionData::IPlayerSessionData&>;
    RewardedVideoTrackerStandIn(Di::SignalBus& signals, Zoravel::SessionData::IPlayerSessionData& session)
        : signals_(signals), session_(session)
    {
    }

    void Initialize() override
    {
        completed_ = signals_.Subscribe<Util::Ads::Mediation::AdSignals::VideoCompleted>(
            [this](const Util::Ads::Mediation::AdSignals::VideoCompleted& answer)
            {
                if (answer.grantReward)
                    session_.SetLastRewardedAdWatchedTime(Engine::DateTime::Now());
                else
                    session_.SetLastInterstitialTime(Engine::DateTime::Now());
            });
    }
    void Dispose() override { completed_.Disconnect(); }

private:
    Di::SignalBus& signals_;
    Zoravel::SessionData::IPlayerSessionData& session_;
    Engine::ScopedConnection completed_;
};

} // namespace Kestrix::StandIns
