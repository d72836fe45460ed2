#pragma once

#include "core/data/EnvironmentConfig.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Kestrix::Config
{

// The build's key values of the outside services, kept outside the repository in a JSON file of
// the same shape as the game data's list, for example
//
//     {"EnvironmentConfigs": [{"EnvironmentName": "prod",
//                              "AdMediationConfigs": [{"Platform": "Android", "AppKey": "..."}]}]}
//
// Each entry of the file takes the place of the shipped entry of the same environment and
// platform, or joins that environment's list when it has none for the platform; the shipped
// environments and their order stay as they are. Nothing here logs a value.
struct EnvironmentFile
{
    // Big enough for every key set; anything larger is not an environment file.
    static constexpr std::uintmax_t MaxBytes = 1 << 20;

    std::vector<EnvironmentConfig> EnvironmentConfigs;

    // Overlays the file's entries on the shipped environments. A file that is missing, too large
    // or not such a list changes nothing and logs one warning that names the file; an environment
    // the shipped list lacks is skipped with a warning that names it.
    static void Apply(std::vector<EnvironmentConfig>& environments, const std::filesystem::path& file);
    static void Overlay(std::vector<EnvironmentConfig>& environments, const EnvironmentFile& overlay);
};
KX_JSON_RECORD(EnvironmentFile, "", EnvironmentConfigs)

} // namespace Kestrix::Config
