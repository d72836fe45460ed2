#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector3.h"

#include <memory>

namespace Engine
{

class RenderTexture;
class Runtime;

// An orthographic camera looking along +z from its object's position (the game is 2-D; the
// camera's rotation and scale are not used). It maps world points to screen pixels of its target:
// the screen, or its target texture when it has one.
class Camera final : public Behaviour
{
public:
    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main(const Runtime& runtime);

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    // Cameras draw in ascending depth.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }

    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }

    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;
    float aspect() const;

    // Screen pixels from the lower-left corner; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // screen.z is the distance in front of the camera of the returned point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // (0, 0) lower-left to (1, 1) upper-right.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    // Draws the scene into the target texture (through the window's renderer when there is one,
    // else the software rasteriser). Without a target texture it does nothing: the front end
    // draws the screen every frame.
    void Render();

private:
    float orthographicSize_ = 5.0f;
    Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    float depth_ = -1.0f;
    std::shared_ptr<RenderTexture> targetTexture_;
};

} // namespace Engine
