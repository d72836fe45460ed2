#pragma once

namespace Engine
{

class Camera;
class RenderTexture;

// The window's renderer, when there is one: it draws a camera's view into a render texture and
// reads the pixels back. Answering false leaves the job to the software rasteriser.
class IRenderBackend
{
public:
    virtual ~IRenderBackend() = default;
    virtual bool RenderCamera(const Camera& camera, RenderTexture& target) = 0;
};

} // namespace Engine
