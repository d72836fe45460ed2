#pragma once

#include "platform/di/Installer.h"
#include "platform/engine/Component.h"

namespace Kestrix::Util
{

// The container of the scene "Error": its texts come from a text provider of its own; the
// session data and the game data are the project's.
class ErrorSceneInstaller final : public Engine::Component, public Di::Installer
{
public:
    void InstallBindings(Di::Container& container) override;
};

} // namespace Kestrix::Util
