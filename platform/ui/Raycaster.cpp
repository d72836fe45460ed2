/*
 * Filters the list from CollectGraphics, walked backwards, down to the graphics hit at a point.
 * Raycast is the first entry of RaycastAll, so the two agree on what is topmost.
 */
#include "platform/ui/Raycaster.h"

#include "platform/engine/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/ui/CanvasGraphics.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI::Raycaster
{

std::vector<RaycastResult> RaycastAll(const SceneManager& scenes, Vector2 screenPoint)
{
    std::vector<RaycastResult> hits;
    const auto entries = CollectGraphics(scenes);
    // The topmost graphic is last in the list, so the reverse walk yields it first.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    {
        if (!it->graphic->raycastTarget() || !it->blocksRaycasts)
            continue;
        if (it->clip && !it->clip->Contains(screenPoint))
            continue;
        if (!QuadContains(it->corners, screenPoint))
            continue;
        hits.push_back({it->graphic, &it->graphic->gameObject(), it->rootCanvas, screenPoint});
    }
    return hits;
}

std::optional<RaycastResult> Raycast(const SceneManager& scenes, Vector2 screenPoint)
{
    auto hits = RaycastAll(scenes, screenPoint);
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

} // namespace Engine::UI::Raycaster
