#pragma once

#include "board/grid/IFreePlatformButtonFactory.h"
#include "platform/di/Deps.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace Zoravel::Game
{

// The advert buttons of the offered platforms as bare objects, for boards that offer none or
// only count them.
class BareFreePlatformButtons final : public IFreePlatformButtonFactory
{
public:
    using Inject = Di::Deps<Engine::Runtime&>;
    explicit BareFreePlatformButtons(Engine::Runtime& runtime) : runtime_(runtime) {}
    Engine::GameObject& Create() override
    {
        return runtime_.scenes().activeScene().CreateGameObject("FreePlatformButton");
    }

private:
    Engine::Runtime& runtime_;
};

} // namespace Zoravel::Game
