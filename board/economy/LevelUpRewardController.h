#pragma once

#include "platform/di/Deps.h"

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Game
{

class ICurrencyTracker;
class IExperienceTracker;

// Holds the wallet and the remote settings for the level-up rewards; the level-up popup pays them.
class LevelUpRewardController final
{
public:
    using Inject = Di::Deps<IExperienceTracker&, ICurrencyTracker&, Kestrix::Util::IServerSettings&>;
    LevelUpRewardController(IExperienceTracker&, ICurrencyTracker& wallet, Kestrix::Util::IServerSettings& settings)
        : wallet_(wallet), settings_(settings)
    {
    }

private:
    [[maybe_unused]] ICurrencyTracker& wallet_;
    [[maybe_unused]] Kestrix::Util::IServerSettings& settings_;
};

} // namespace Zoravel::Game
