/*
 * Maps between world, viewport and screen space for an orthographic view. The viewport step holds
 * the real projection; the screen functions only scale it by the target's pixel size, which is
 * read anew on each call, so a changed target or screen size takes effect at once. Depth passes
 * through as the z offset from the camera.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"

namespace Engine
{

Camera* Camera::main(const Runtime& runtime)
{
    Camera* found = nullptr;
    // Returning false ends the walk, so the search stops at the first match. The persistent scene
    // is searched only if the active one was walked to its end.
    const auto visit = [&found](GameObject& object)
    {
        if (!object.CompareTag("MainCamera"))
            return true;
        for (std::size_t i = 0; i < object.componentCount() && found == nullptr; ++i)
            if (auto* camera = dynamic_cast<Camera*>(&object.GetComponentAt(i)); camera && camera->isActiveAndEnabled())
                found = camera;
        return found == nullptr;
    };
    const SceneManager& scenes = runtime.scenes();
    if (scenes.activeScene().VisitHierarchy(false, visit))
        scenes.dontDestroyOnLoadScene().VisitHierarchy(false, visit);
    return found;
}

int Camera::pixelWidth() const
{
    return targetTexture_ ? targetTexture_->width() : runtime().device().screenWidth();
}

int Camera::pixelHeight() const
{
    return targetTexture_ ? targetTexture_->height() : runtime().device().screenHeight();
}

Rect Camera::pixelRect() const
{
    return {0.0f, 0.0f, static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
}

float Camera::aspect() const
{
    const int height = pixelHeight();
    return height > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(height) : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Vector3 eye = transform().position();
    const float halfHeight = orthographicSize_;
    const float halfWidth = orthographicSize_ * aspect();
    // A view without extent would divide by zero below, so every point lands in its centre.
    if (halfHeight == 0.0f || halfWidth == 0.0f)
        return {0.5f, 0.5f, world.z - eye.z};
    // With size 5 and aspect 2 the view is 20 units wide, so a point 5 units right of the eye gets
    // x = 5 / 20 + 0.5 = 0.75.
    return {(world.x - eye.x) / (2.0f * halfWidth) + 0.5f, (world.y - eye.y) / (2.0f * halfHeight) + 0.5f,
            world.z - eye.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    const Vector3 eye = transform().position();
    const float halfHeight = orthographicSize_;
    const float halfWidth = orthographicSize_ * aspect();
    return {eye.x + (viewport.x - 0.5f) * 2.0f * halfWidth, eye.y + (viewport.y - 0.5f) * 2.0f * halfHeight,
            eye.z + viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    const Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    const float width = static_cast<float>(pixelWidth());
    const float height = static_cast<float>(pixelHeight());
    // On a target with no width or height, that axis falls back to the centre instead of dividing
    // by zero.
    return ViewportToWorldPoint(
        {width > 0.0f ? screen.x / width : 0.5f, height > 0.0f ? screen.y / height : 0.5f, screen.z});
}

void Camera::Render()
{
    if (targetTexture_)
        runtime().module<Graphics>().Render(*this, *targetTexture_);
}

} // namespace Engine
