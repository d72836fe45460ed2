/*
 * Reads the colour, swaps its alpha and sets it again, then returns the object it was given so
 * that calls can be chained.
 */
#include "core/util/extensions/Extensions.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

namespace Kestrix::Util
{

Engine::UI::Graphic& Extensions::ChangeAlpha(Engine::UI::Graphic& graphic, float newAlpha)
{
    graphic.SetColor(graphic.color().WithAlpha(newAlpha));
    return graphic;
}

Engine::SpriteRenderer& Extensions::SetAlpha(Engine::SpriteRenderer& renderer, float newAlpha)
{
    renderer.SetColor(renderer.color().WithAlpha(newAlpha));
    return renderer;
}

} // namespace Kestrix::Util
