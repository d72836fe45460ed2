#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine
{

// Named shader properties a renderer or graphic draws with. The front ends read the few they
// understand (texture offsets, the stencil comparison of inverse masks); the rest is kept.
class Material
{
public:
    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    bool HasProperty(std::string_view property) const;
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value) { colors_[std::string(property)] = value; }
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset)
    {
        offsets_[std::string(property)] = offset;
    }

    // The stencil comparison that makes a graphic draw only outside a mask's shape.
    static constexpr std::string_view StencilComparison = "_StencilComp";
    static constexpr int CompareNotEqual = 6;

private:
    std::string name_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vector2, std::less<>> offsets_;
};

} // namespace Engine
