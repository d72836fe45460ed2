/*
 * Switches a notification effect on or off from two inputs, the count for its type and the
 * player's level. Start subscribes to changes of both and evaluates once, so a state that existed
 * earlier is shown as well. Evaluate decides afresh on each call, and the derived classes turn the
 * decision into an active object or a playing particle system.
 */
#include "board/hud/NotificationEffect.h"

#include "board/economy/IExperienceTracker.h"
#include "core/save/NotificationsData.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace Zoravel::UI
{

namespace
{
constexpr int FirstLevelWithDots = 2;
}

void NotificationEffect::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void NotificationEffect::Construct(Services services)
{
    services_.emplace(services);
}

void NotificationEffect::Start()
{
    if (!services_)
        return;
    levelUp_ = services_->experience.OnLevelUp().Add([this](int) { Evaluate(); });
    changed_ = services_->notifications.OnDataChanged().Add([this](Kestrix::Data::NotificationsData&) { Evaluate(); });
    Evaluate();
}

void NotificationEffect::OnDestroy()
{
    // Both handlers capture this, so they must not outlive the component.
    levelUp_.Disconnect();
    changed_.Disconnect();
}

void NotificationEffect::Evaluate()
{
    if (!services_)
        return;
    // Both conditions must hold: a count of 2 at level 1 still shows nothing.
    if (services_->notifications.GetStatus(NotificationType).Count > 0 &&
        services_->experience.CurrentLevel() >= FirstLevelWithDots)
        ActivateEffect();
    else
        DeactivateEffect();
}

void GameObjectNotificationEffect::ActivateEffect()
{
    if (GameObjectToActivate)
        GameObjectToActivate->SetActive(true);
}

void GameObjectNotificationEffect::DeactivateEffect()
{
    if (GameObjectToActivate)
        GameObjectToActivate->SetActive(false);
}

void ParticleNotificationEffect::Start()
{
    // Found before the first look, so that a dot already due plays from the start rather than
    // only at the next change.
    particles_ = GetComponentInChildren<Engine::ParticleSystem>(true);
    NotificationEffect::Start();
}

void ParticleNotificationEffect::ActivateEffect()
{
    // Evaluate also runs when nothing changes for this effect, such as a count going from 1 to 2,
    // so a running system is left alone.
    if (particles_ && !particles_->isPlaying())
        particles_->Play();
}

void ParticleNotificationEffect::DeactivateEffect()
{
    if (particles_)
        particles_->Stop();
}

} // namespace Zoravel::UI
