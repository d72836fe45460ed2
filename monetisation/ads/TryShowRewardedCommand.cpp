/*
 * Between Initialize and Dispose, turns each TryShowRewardedVideo into one further signal: a
 * granted VideoCompleted or a ShowRewardedVideo.
 */
#include "monetisation/ads/TryShowRewardedCommand.h"

#include "core/data/PurchaseData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/SignalBus.h"

namespace Kestrix::Util::Ads
{

using Mediation::AdErrorState;
using Mediation::AdSignals;

bool AdPassActive(SaveData::ISaveManager& saveManager)
{
    return saveManager.Settings().IsProductActive(Data::PurchaseData::Id::AdPass);
}

void TryShowRewardedCommand::Initialize()
{
    request_ = signals_.Subscribe<AdSignals::TryShowRewardedVideo>(
        [this](const AdSignals::TryShowRewardedVideo& request) { Invoke(request); });
}

void TryShowRewardedCommand::Dispose()
{
    request_.Disconnect();
}

void TryShowRewardedCommand::Invoke(const AdSignals::TryShowRewardedVideo& request)
{
    // Looked up at each request, so a pass that starts or ends during play counts from the next
    // one.
    if (AdPassActive(saveManager_))
    {
        // Fired while the request is still being handled, so the requester must already be
        // listening.
        signals_.Fire(AdSignals::VideoCompleted{request.type, AdErrorState::None, true});
        return;
    }
    signals_.Fire(AdSignals::ShowRewardedVideo{request.type});
}

} // namespace Kestrix::Util::Ads
