/*
 * Places an object along local y in proportion to Progress, using a scaled height measured once in
 * Start.
 */
#include "board/hud/ProgressBar.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Zoravel::Game
{

void ProgressBar::Start()
{
    if (!ProgressObject)
        return;
    pixelHeight_ =
        ProgressObject->localScale().y * Engine::UI::RectTransform::Of(ProgressObject->gameObject()).rect().height;
}

void ProgressBar::Update()
{
    if (!ProgressObject)
        return;
    // With a measured height of 200, a Progress of 0.25 gives y 50.
    ProgressObject->SetLocalPosition({ProgressObject->localPosition().x, pixelHeight_ * Progress, 0.0f});
}

} // namespace Zoravel::Game
