#pragma once

#include "platform/di/Installer.h"

#include <filesystem>
#include <utility>

namespace Engine
{
class Runtime;
}

namespace Zoravel::Installer
{

// Fills the project container with the services that live for the whole run: the asset loaders
// and the game data preloaded by the loading scene, remote settings, analytics, the device-level
// save managers, the clock, the debug flags, the consent start-up and the global signals. It
// switches the engine's log output off, unless the run asked to see the log. The outside
// services' keys come from the environment file, when the run names one, over the game data's
// placeholders.
class GlobalInstaller final : public Di::Installer
{
public:
    GlobalInstaller(Engine::Runtime& runtime, bool keepLogOutput = false,
                    std::filesystem::path environmentFile = {})
        : runtime_(runtime), keepLogOutput_(keepLogOutput), environmentFile_(std::move(environmentFile))
    {
    }

    void InstallBindings(Di::Container& container) override;

private:
    Engine::Runtime& runtime_;
    bool keepLogOutput_;
    std::filesystem::path environmentFile_;
};

} // namespace Zoravel::Installer
