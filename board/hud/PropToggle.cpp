/*
 * Keeps its game object's active state in step with the player's level. Injection stores the
 * services, applies the check once and then subscribes; each level-up repeats the check until
 * destruction disconnects it.
 */
#include "board/hud/PropToggle.h"

#include "board/economy/IExperienceTracker.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"

namespace Zoravel::Game
{

void PropToggle::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void PropToggle::Construct(Services services)
{
    services_.emplace(services);
    SetActiveState();
    levelUp_ = services.experience.OnLevelUp().Add([this](int) { SetActiveState(); });
}

void PropToggle::SetActiveState()
{
    if (!services_)
        return;
    const int level = services_->experience.CurrentLevel();
    // The upper bound is exclusive: with 3 and 5 the object is active at levels 3 and 4 and off at
    // 5.
    gameObject().SetActive(level >= ActivateAtLevel && level < DeactivateAtLevel);
}

void PropToggle::OnDestroy()
{
    levelUp_.Disconnect();
}

} // namespace Zoravel::Game
