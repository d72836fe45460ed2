#pragma once

#include "platform/di/Installer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Kestrix::Views
{
class AudioClips;
class SharedOverlayView;
} // namespace Kestrix::Views

namespace Zoravel::Views
{
class StartingWorldView;
}

namespace Zoravel::Installer
{

// Fills the world chooser's container: a reduced graph in which the wallet, experience,
// purchases, the world-unlock rules, the feed and cloud save are real and the features of a
// running board are null variants. Features not built yet are bound as their stand-ins.
class StartingWorldInstaller final : public Engine::Component, public Di::Installer
{
public:
    // Set by the scene.
    Engine::Ref<Kestrix::Views::SharedOverlayView> SharedOverlayView;
    Engine::Ref<Views::StartingWorldView> StartingWorldView;
    Engine::Ref<Kestrix::Views::AudioClips> AudioClips;

    void InstallBindings(Di::Container& container) override;
};

} // namespace Zoravel::Installer
