#pragma once

#include "core/data/GameData.h"
#include "core/data/IAdMediationConfigs.h"
#include "platform/di/Deps.h"

namespace Kestrix::StandIns
{

// Stands in for the environment configuration until it lands: the ad-mediation keys come from
// the "prod" environment of the game data as shipped.
class AdMediationConfigsStandIn final : public Config::IAdMediationConfigs
{
public:
    using Interfaces = Di::Implements<Config::IAdMediationConfigs>;
    using Inject = Di::Deps<Zoravel::Data::GameData&>;

    explicit AdMediationConfigsStandIn(Zoravel::Data::GameData& gameData) : gameData_(gameData) {}

    std::optional<Config::AppKeyConfig> GetAdMediationConfig(Engine::RuntimePlatform platform) const override
    {
        for (const Config::EnvironmentConfig& environment : gameData_.EnvironmentConfigs)
        {
            if (environment.EnvironmentName != "prod")
                continue;
            for (const Config::AppKeyConfig& entry : environment.AdMediationConfigs)
                if (entry.Platform == platform)
                    return entry;
            return std::nullopt;
        }
        return std::nullopt;
    }

private:
    Zoravel::Data::GameData& gameData_;
};

} // namespace Kestrix::StandIns
