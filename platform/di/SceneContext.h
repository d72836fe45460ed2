#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace Di
{

class Container;
class Installer;
class ProjectContext;

// Gives its scene a container and lists the installers that fill it, in order (usually
// components of the same scene). The project context builds the container, a child of the
// project container, when the scene is built and before anything in it wakes; runs its
// initialise hooks once the scene is awake; ticks it every frame; and disposes it when the
// scene unloads.
class SceneContext final : public Engine::Component
{
public:
    void AddInstaller(Installer& installer);

    // The scene's container while the scene is loaded, else null.
    Container* container() const { return container_; }

private:
    friend class ProjectContext;

    std::vector<Engine::Ref<Installer>> installers_;
    Container* container_ = nullptr;
};

} // namespace Di
