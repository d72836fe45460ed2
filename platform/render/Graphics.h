#pragma once

#include "platform/render/SortingLayers.h"

#include <memory>

namespace Engine
{

class Camera;
class IRenderBackend;
class RenderTexture;
class Runtime;

// The runtime's drawing settings: the sorting layers and the renderer that fills render
// textures (the window's when a front end sets one, the software rasteriser otherwise).
class Graphics
{
public:
    explicit Graphics(Runtime& runtime);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();

    SortingLayers& sortingLayers() { return sortingLayers_; }
    const SortingLayers& sortingLayers() const { return sortingLayers_; }

    void SetBackend(std::shared_ptr<IRenderBackend> backend) { backend_ = std::move(backend); }
    const std::shared_ptr<IRenderBackend>& backend() const { return backend_; }

    // Draws what the camera sees into target.
    void Render(const Camera& camera, RenderTexture& target);

private:
    Runtime& runtime_;
    SortingLayers sortingLayers_;
    std::shared_ptr<IRenderBackend> backend_;
};

} // namespace Engine
