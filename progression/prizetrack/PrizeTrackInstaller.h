#pragma once

#include "platform/di/Installer.h"

namespace Zoravel::Game
{

// The world scene's party pass: its settings, the service, the track screen and its step views.
class PrizeTrackInstaller final : public Di::Installer
{
public:
    void InstallBindings(Di::Container& container) override;
};

} // namespace Zoravel::Game
