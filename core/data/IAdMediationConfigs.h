#pragma once

#include "core/data/EnvironmentConfig.h"
#include "platform/engine/RuntimePlatform.h"

#include <optional>

namespace Kestrix::Config
{

// The ad-mediation keys of the environment the game runs in ("prod"), as the ad adapter reads
// them; the environment configuration answers it.
class IAdMediationConfigs
{
public:
    virtual ~IAdMediationConfigs() = default;

    // The first AdMediationConfigs entry for the platform; none without the environment or entry.
    virtual std::optional<AppKeyConfig> GetAdMediationConfig(Engine::RuntimePlatform platform) const = 0;
};

} // namespace Kestrix::Config
