#include "core/views/IconSprite.h"

#include <memory>
#include <string>

namespace Kestrix::Views
{

Engine::SpritePtr IconSprite(std::string_view id)
{
    if (id.empty())
        return nullptr;
    // Icons are square; images fit them to their own rectangles.
    return std::make_shared<const Engine::Sprite>(std::string(id), Engine::Vector2{128.0f, 128.0f});
}

} // namespace Kestrix::Views
