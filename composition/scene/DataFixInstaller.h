#pragma once

#include "platform/di/Installer.h"
#include "platform/engine/Component.h"

namespace Zoravel::Installer
{

// The versioned fixes of the player records, bound in each scene container beside the scene's
// player save manager, which orders them by version itself. One fix needs the badge set, which
// only the scene containers bind.
class DataFixInstaller final : public Engine::Component, public Di::Installer
{
public:
    void InstallBindings(Di::Container& container) override;
};

} // namespace Zoravel::Installer
