/*
 * Places the object at a viewport point of the main camera and scales it with the camera's
 * orthographic size, so its size on the screen holds as the camera zooms.
 */
#include "board/hud/ViewportAnchor.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace Zoravel::Game
{

Engine::Camera* ViewportAnchor::MainCamera()
{
    Engine::Camera* camera = camera_.Get();
    // The kept camera is looked up again once it is gone, disabled or retagged.
    if (camera == nullptr || !camera->isActiveAndEnabled() || !camera->gameObject().CompareTag("MainCamera"))
    {
        camera = Engine::Camera::main(runtime());
        camera_ = camera;
    }
    return camera;
}

void ViewportAnchor::Follow()
{
    const Engine::Camera* camera = MainCamera();
    if (camera == nullptr || ReferenceOrthographicSize <= 0.0f)
        return;
    Engine::Transform& self = transform();
    const Engine::Vector3 at = camera->ViewportToWorldPoint({ViewportPoint.x, ViewportPoint.y, 0.0f});
    const Engine::Vector3 position{at.x, at.y, self.position().z};
    if (self.position() != position)
        self.SetPosition(position);
    // At a size of 1440 against 960 the scale is 1.5, which cancels the wider view.
    const float scale = camera->orthographicSize() / ReferenceOrthographicSize;
    const Engine::Vector3 size{scale, scale, 1.0f};
    if (self.localScale() != size)
        self.SetLocalScale(size);
}

} // namespace Zoravel::Game
