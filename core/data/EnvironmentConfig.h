#pragma once

#include "core/data/PlatformType.h"
#include "platform/engine/RuntimePlatform.h"
#include "platform/json/Describe.h"

#include <string>
#include <vector>

// The outside services' key sets of one build environment. The shipped data assets hold
// placeholders only: the values are build configuration, read from an environment file outside
// the repository (EnvironmentFile.h), never written in code, and never logged.
namespace Kestrix::Config
{

struct AppKeyConfig
{
    Engine::RuntimePlatform Platform = Engine::RuntimePlatform::Android;
    std::string AppKey;
};
KX_JSON_RECORD(AppKeyConfig, "Kestrix.Config.AppKeyConfig", Platform, AppKey)

struct AppSecretKeyConfig
{
    Engine::RuntimePlatform Platform = Engine::RuntimePlatform::Android;
    std::string AppKey;
    std::string SecretKey;
};
KX_JSON_RECORD(AppSecretKeyConfig, "Kestrix.Config.AppSecretKeyConfig", Platform, AppKey, SecretKey)

struct AppTokenConfig
{
    Util::PlatformType Platform = Util::PlatformType::Android;
    std::string AppKey; // the attribution SDK's app token
};
KX_JSON_RECORD(AppTokenConfig, "Kestrix.Config.AppTokenConfig", Platform, AppKey)

struct EnvironmentConfig
{
    std::string EnvironmentName;
    std::vector<AppSecretKeyConfig> AnalyticsConfigs;
    std::vector<AppSecretKeyConfig> CrashReportConfigs;
    std::vector<AppKeyConfig> PushConfigs;
    std::vector<AppKeyConfig> AdMediationConfigs;
    std::vector<AppTokenConfig> AttributionConfigs;
    // The key, 32 characters, that the external survey service encrypts its return tokens with;
    // empty when none is configured.
    std::string SurveyTokenKey;

    // The first entry of the list for the platform, or null. The attribution list is looked up by
    // its caller, by the build's PlatformType.
    const AppSecretKeyConfig* GetAnalyticsConfig(Engine::RuntimePlatform platform) const;
    const AppSecretKeyConfig* GetCrashReportConfig(Engine::RuntimePlatform platform) const;
    const AppKeyConfig* GetPushConfig(Engine::RuntimePlatform platform) const;
    const AppKeyConfig* GetAdMediationConfig(Engine::RuntimePlatform platform) const;
};
KX_JSON_RECORD(EnvironmentConfig, "Kestrix.Config.EnvironmentConfig", EnvironmentName, AnalyticsConfigs,
               CrashReportConfigs, PushConfigs, AdMediationConfigs, AttributionConfigs, SurveyTokenKey)

} // namespace Kestrix::Config
