#pragma once

#include "platform/engine/Color.h"
#include "platform/render/DrawItem.h"

#include <vector>

namespace Engine
{

class RenderTexture;

// Draws items without a window: the target is cleared to the background, then each item's
// quad is filled in order, blended by alpha. Sprites fill with a colour of their own (from the
// id, since there is no art), textures are sampled, text is left out (there is no font), filled
// images show only their filled share, particles are round, and masks clip.
namespace SoftwareRasterizer
{
void Render(const std::vector<DrawItem>& items, Color background, RenderTexture& target);
// The flat colour a sprite is drawn with: stable for an id.
Color32 SpriteColor(const Sprite& sprite);
} // namespace SoftwareRasterizer

} // namespace Engine
