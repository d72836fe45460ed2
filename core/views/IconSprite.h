#pragma once

#include "platform/render/Sprite.h"

#include <string_view>

namespace Kestrix::Views
{

// The sprite of an icon named by its id in the data assets (the front end draws it from the id);
// none for an empty id.
Engine::SpritePtr IconSprite(std::string_view id);

} // namespace Kestrix::Views
