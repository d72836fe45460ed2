#pragma once

#include "platform/render/DrawList.h"

namespace Engine::UI
{

// The canvases' part of a view: their graphics with the shine bands over them, and where the
// effects inside them are drawn. One instance serves every run.
class CanvasDrawables final : public ICanvasDrawables
{
public:
    static const CanvasDrawables& Instance();

    void AddGraphics(const Runtime& runtime, const Camera* camera, bool includeOverlay,
                     std::vector<SortedDrawable>& out) const override;
    EffectPlacement PlaceEffect(const ParticleSystem& system, const Camera* camera,
                                bool includeOverlay) const override;
};

} // namespace Engine::UI
