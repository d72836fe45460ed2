/*
 * Picks a platform's keys out of an environment's lists through one shared search, so the four
 * lookups agree on order and on a miss.
 */
#include "core/data/EnvironmentConfig.h"

namespace Kestrix::Config
{
namespace
{

template <class Entry>
const Entry* FirstFor(const std::vector<Entry>& entries, Engine::RuntimePlatform platform)
{
    // Later entries of the same platform are not reached. The result points into the vector, so it
    // dangles once the list reallocates or goes away.
    for (const Entry& entry : entries)
        if (entry.Platform == platform)
            return &entry;
    return nullptr;
}

} // namespace

const AppSecretKeyConfig* EnvironmentConfig::GetAnalyticsConfig(Engine::RuntimePlatform platform) const
{
    return FirstFor(AnalyticsConfigs, platform);
}

const AppSecretKeyConfig* EnvironmentConfig::GetCrashReportConfig(Engine::RuntimePlatform platform) const
{
    return FirstFor(CrashReportConfigs, platform);
}

const AppKeyConfig* EnvironmentConfig::GetPushConfig(Engine::RuntimePlatform platform) const
{
    return FirstFor(PushConfigs, platform);
}

const AppKeyConfig* EnvironmentConfig::GetAdMediationConfig(Engine::RuntimePlatform platform) const
{
    return FirstFor(AdMediationConfigs, platform);
}

} // namespace Kestrix::Config
