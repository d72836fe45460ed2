#pragma once

#include "platform/render/SortingLayers.h"

#include <memory>

namespace Engine
{

class Camera;
class ICanvasDrawables;
class IRenderBackend;
class RenderTexture;
class Runtime;

// The run's drawing settings (a runtime module): the sorting layers, the renderer that fills
// render textures (the window's when a front end sets one, the software rasteriser otherwise),
// and the gatherer of canvas graphics that the canvases hand over.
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

    void SetCanvasDrawables(const ICanvasDrawables* canvases) { canvases_ = canvases; }
    const ICanvasDrawables* canvasDrawables() const { return canvases_; }

    // Draws what the camera sees into target.
    void Render(const Camera& camera, RenderTexture& target);

private:
    Runtime& runtime_;
    SortingLayers sortingLayers_;
    std::shared_ptr<IRenderBackend> backend_;
    const ICanvasDrawables* canvases_ = nullptr;
};

} // namespace Engine
