/*
 * Opens, previews or hides one platform according to the player's level. Construct and Awake may
 * come in either order; the later one gets through Setup, which collects the sprites, subscribes
 * to platform updates and evaluates once. After that each update runs Evaluate again, which
 * decides on activity, alpha, ad button and seat flag.
 */
#include "board/grid/SnapPoint.h"

#include "board/economy/IExperienceTracker.h"
#include "board/grid/IFreePlatformButtonFactory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace Zoravel::Game
{

namespace
{
constexpr float ButtonScale = 50.0f;

// Direct children only, by exact name.
Engine::Transform* DirectChild(const Engine::Transform& parent, std::string_view name)
{
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i).gameObject().name() == name)
            return &parent.GetChild(i);
    return nullptr;
}
} // namespace

void SnapPoint::Construct(Services services)
{
    services_.emplace(std::move(services));
    if (awake_)
        Setup();
}

void SnapPoint::Awake()
{
    awake_ = true;
    Setup();
}

void SnapPoint::Setup()
{
    // Nothing until both the object is awake and its dependencies are in.
    if (!services_ || platformsChanged_.Connected())
        return;
    // Collected before Evaluate can add an ad button, so the button's sprites are not in the list
    // and do not fade with the platform.
    renderers_.clear();
    for (Engine::SpriteRenderer* renderer :
         gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(true))
        renderers_.emplace_back(*renderer);
    platformsChanged_ = services_->experience.OnUpdatePlatforms().Add([this] { Evaluate(); });
    Evaluate();
}

void SnapPoint::Evaluate()
{
    if (!services_ || gameObject().IsMarkedForDestroy())
        return;
    IExperienceTracker& experience = services_->experience;
    // The higher of the two levels counts. For a platform that activates at 5, level 5 opens it,
    // level 4 shows the preview if extended levels are available, and level 3 hides it.
    const int level = std::max(experience.CurrentLevel(), experience.ExtendedLevel());
    if (experience.ExtendedLevelsAvailable() && level + 1 == ActivateAtLevel)
    {
        gameObject().SetActive(true);
        SetAlpha(PreviewAlpha);
        AddAdButton();
        validSeat_ = false;
    }
    else if (level < ActivateAtLevel)
    {
        // The seat flag keeps its value: a platform once opened is never taken back this way.
        gameObject().SetActive(false);
    }
    else
    {
        gameObject().SetActive(true);
        SetAlpha(1.0f);
        RemoveAdButton();
        validSeat_ = true;
    }
}

void SnapPoint::SetAlpha(float alpha)
{
    // Repeated updates with the same alpha leave the sprites alone, and with them any colour set
    // elsewhere in the meantime.
    if (alpha == appliedAlpha_)
        return;
    appliedAlpha_ = alpha;
    for (const auto& renderer : renderers_)
        if (renderer)
            renderer->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

bool SnapPoint::HasAdButton() const
{
    const Engine::Transform* button = DirectChild(transform(), AdWatchButtonName);
    // A button marked for destruction can still be found as a child, so it has to count as absent.
    return button != nullptr && !button->gameObject().IsMarkedForDestroy();
}

void SnapPoint::AddAdButton()
{
    if (HasAdButton())
        return;
    Engine::GameObject& button = services().adButtons.Create();
    button.SetName(AdWatchButtonName);
    button.transform().SetParent(&transform(), false);
    button.transform().SetLocalScale({ButtonScale, ButtonScale, 1.0f});
    // The slot's own centre serves when there is no child named "anchor".
    button.transform().SetLocalPosition({});
    if (const Engine::Transform* anchor = DirectChild(transform(), "anchor"))
        button.transform().SetLocalPosition(anchor->localPosition());
}

void SnapPoint::RemoveAdButton()
{
    Engine::Transform* button = DirectChild(transform(), AdWatchButtonName);
    if (button == nullptr || button->gameObject().IsMarkedForDestroy())
        return;
    // Hides the button at once, without waiting for its destruction.
    button->gameObject().SetActive(false);
    Engine::Destroy(button->gameObject());
}

void SnapPoint::OnDestroy()
{
    // The callback captures this object and must not run after it is gone.
    platformsChanged_.Disconnect();
}

} // namespace Zoravel::Game
