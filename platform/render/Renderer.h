#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Bounds.h"
#include "platform/render/Material.h"

#include <string>

namespace Engine
{

// Something drawn in the world: its sorting (layer by name, order within the layer), its
// material and its world bounds. Enabled and active renderers are drawn; disabled ones keep
// their state.
class Renderer : public Behaviour
{
public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    Material& material() { return material_; }
    const Material& material() const { return material_; }

    // World-space, axis-aligned.
    virtual Bounds bounds() const = 0;

protected:
    Renderer() = default;

private:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    Material material_;
};

} // namespace Engine
