#pragma once

#include "core/util/extensions/WithIndex.h"

namespace Engine
{
class SpriteRenderer;
namespace UI
{
class Graphic;
}
} // namespace Engine

namespace Kestrix::Util
{

// Alpha changes that keep a colour's red, green and blue.
struct Extensions
{
    static Engine::UI::Graphic& ChangeAlpha(Engine::UI::Graphic& graphic, float newAlpha);
    static Engine::SpriteRenderer& SetAlpha(Engine::SpriteRenderer& renderer, float newAlpha);
};

} // namespace Kestrix::Util
