/*
 * Keeps floats, colours and offsets in separate maps, so one name can hold a value of each kind. A
 * missing name reads as 0, white or a zero offset, which only HasProperty can tell from a stored
 * value.
 */
#include "platform/render/Material.h"

namespace Engine
{

bool Material::HasProperty(std::string_view property) const
{
    return floats_.contains(property) || colors_.contains(property) || offsets_.contains(property);
}

float Material::GetFloat(std::string_view property) const
{
    const auto it = floats_.find(property);
    return it != floats_.end() ? it->second : 0.0f;
}

Color Material::GetColor(std::string_view property) const
{
    const auto it = colors_.find(property);
    return it != colors_.end() ? it->second : Color::white();
}

Vector2 Material::GetTextureOffset(std::string_view property) const
{
    const auto it = offsets_.find(property);
    return it != offsets_.end() ? it->second : Vector2::zero();
}

} // namespace Engine
