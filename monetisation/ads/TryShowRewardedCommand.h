#pragma once

#include "core/util/ads/AdSignals.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util::Ads
{

// Every rewarded request goes through here: a player with the ad pass (bought or on trial) is
// answered at once with a granted completion and sees no advert; everyone else gets the advert.
class TryShowRewardedCommand final : public Di::IInitializable, public Di::IDisposable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<SaveData::ISaveManager&, Di::SignalBus&>;
    TryShowRewardedCommand(SaveData::ISaveManager& saveManager, Di::SignalBus& signals)
        : saveManager_(saveManager), signals_(signals)
    {
    }

    void Initialize() override;
    void Dispose() override;

    void Invoke(const Mediation::AdSignals::TryShowRewardedVideo& request);

private:
    SaveData::ISaveManager& saveManager_;
    Di::SignalBus& signals_;
    Engine::ScopedConnection request_;
};

// Whether the player owns the ad pass or has it on a running trial.
bool AdPassActive(SaveData::ISaveManager& saveManager);

} // namespace Kestrix::Util::Ads
