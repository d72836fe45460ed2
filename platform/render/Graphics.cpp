/*
 * Draws a camera into a texture, offering the job to the render backend first. When there is none,
 * or it returns false, the software rasteriser fills the collected items over the camera's
 * background colour, without overlay canvases.
 */
#include "platform/render/Graphics.h"

#include "platform/engine/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SoftwareRasterizer.h"

namespace Engine
{

Graphics::Graphics(Runtime& runtime) : runtime_(runtime) {}

Graphics::~Graphics() = default;

void Graphics::Render(const Camera& camera, RenderTexture& target)
{
    if (backend_ && backend_->RenderCamera(camera, target))
        return;
    SoftwareRasterizer::Render(CollectDrawables(runtime_, &camera, false), camera.backgroundColor(),
                               target);
}

} // namespace Engine
