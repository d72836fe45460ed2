/*
 * Creates a pack screen, hangs it under the camera canvas and hands it back inactive.
 */
#include "monetisation/packs/PackScreenFactory.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

#include <climits>

namespace Kestrix::Packs
{

IPackView& PackScreenFactory::CreatePackScreen()
{
    Views::StarterPackView& view = factory_.Create();
    Engine::Scene& scene = view.gameObject().scene();
    // Without that canvas the screen keeps the parent it was created with.
    if (Engine::GameObject* canvas = scene.Find("CameraCanvas"))
        view.transform().SetParent(&canvas->transform(), false);
    view.SetPriority(INT_MIN);
    view.gameObject().SetActive(false);
    return view;
}

} // namespace Kestrix::Packs
