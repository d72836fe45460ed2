#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/render/DrawItem.h"
#include "platform/render/Material.h"

namespace Engine::UI
{

class Canvas;
class RectTransform;

// Something drawn on a canvas over its RectTransform: a colour, whether it catches raycasts
// (pointer input), and the alpha its renderer fades to. Subclasses say what they draw.
class Graphic : public Behaviour
{
public:
    Color color() const { return color_; }
    virtual void SetColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    // The canvas renderer's own alpha (what toggles fade), on top of the colour's.
    float rendererAlpha() const { return rendererAlpha_; }
    void SetRendererAlpha(float alpha) { rendererAlpha_ = alpha; }

    RectTransform& rectTransform() const;
    // The nearest canvas at or above the object, or nullptr.
    Canvas* canvas() const;

    Material& material() { return material_; }
    const Material& material() const { return material_; }
    // The material as drawn; subclasses change it (an inverse mask sets its stencil comparison).
    virtual Material materialForRendering() const { return material_; }

    // Fills in what to draw; corners, colour, clip and source are filled by the collector.
    virtual void Describe(DrawItem& item) const;

protected:
    Graphic() = default;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    float rendererAlpha_ = 1.0f;
    Material material_;
};

} // namespace Engine::UI
