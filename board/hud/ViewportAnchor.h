#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace Engine
{
class Camera;
}

namespace Zoravel::Game
{

// Keeps its object at a point of the main camera's view, at a size that stays the same on the
// screen however far the camera zooms: the board's controls stay in the margin that the camera
// fit leaves below the slots, wherever it frames them. It follows the camera after every frame's
// moves and tweens, and does nothing without a main camera.
class ViewportAnchor final : public Engine::Behaviour
{
public:
    // (0, 0) is the view's lower-left corner, (1, 1) its upper-right.
    Engine::Vector2 ViewportPoint{0.5f, 0.5f};
    // The camera's orthographic size at which the object has its own scale.
    float ReferenceOrthographicSize = 960.0f;

    // Moves the object to its point now.
    void Follow();

protected:
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    // The main camera of the last frame, while it stays one: finding it walks the scenes.
    Engine::Camera* MainCamera();

    Engine::Ref<Engine::Camera> camera_;
};

} // namespace Zoravel::Game
