#pragma once

#include "platform/render/Material.h"
#include "platform/ui/Image.h"

namespace Zoravel::Tutorial
{

// An image drawn only outside the mask above it: a step's dark layer, with the hole of the
// step's TutorialOverlay left open. Its material always asks for the not-equal stencil test.
class InverseMask final : public Engine::UI::Image
{
public:
    Engine::Material materialForRendering() const override
    {
        Engine::Material rendering = Image::materialForRendering();
        rendering.SetInt(Engine::Material::StencilComparison, Engine::Material::CompareNotEqual);
        return rendering;
    }
};

} // namespace Zoravel::Tutorial
