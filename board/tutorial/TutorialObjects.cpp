/*
 * Answers both queries by tag through the scene manager, so a returned pointer is only as current
 * as the call that gave it.
 */
#include "board/tutorial/TutorialObjects.h"

#include "platform/render/Camera.h"

namespace Zoravel::Tutorial
{

std::vector<Engine::GameObject*> TutorialObjects::Objects() const
{
    return scenes_.activeScene().FindGameObjectsWithTag(Tag);
}

Engine::Camera* TutorialObjects::MainCamera() const
{
    Engine::GameObject* object = scenes_.FindWithTag(MainCameraTag);
    // A tagged object without a Camera gives null too.
    return object != nullptr ? object->GetComponent<Engine::Camera>() : nullptr;
}

} // namespace Zoravel::Tutorial
