#pragma once

#include "core/data/NotificationType.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine
{
class GameObject;
class ParticleSystem;
} // namespace Engine

namespace Kestrix::Data
{
class NotificationsData;
}

namespace Zoravel::Game
{
class IExperienceTracker;
}

namespace Zoravel::UI
{

// A red dot: on while its notification counter is above 0, from experience level 2 on. It looks
// again whenever a counter changes or the level rises.
class NotificationEffect : public Engine::Behaviour, public Di::IInjectable
{
public:
    struct Services
    {
        Kestrix::Data::NotificationsData& notifications;
        Game::IExperienceTracker& experience;
    };
    using InjectConstruct = Di::Deps<Kestrix::Data::NotificationsData&, Game::IExperienceTracker&>;
    void Construct(Services services);

    Kestrix::Data::NotificationType NotificationType{};

    void Evaluate();

protected:
    virtual void ActivateEffect() = 0;
    virtual void DeactivateEffect() = 0;
    void Start() override;
    void OnDestroy() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    std::optional<Services> services_;
    Engine::ScopedConnection levelUp_;
    Engine::ScopedConnection changed_;
};

// The dot as an object of the scene, shown and hidden.
class GameObjectNotificationEffect final : public NotificationEffect
{
public:
    Engine::Ref<Engine::GameObject> GameObjectToActivate;

protected:
    void ActivateEffect() override;
    void DeactivateEffect() override;
};

// The dot as the first particle system among its children, played and stopped.
class ParticleNotificationEffect final : public NotificationEffect
{
public:
    const Engine::Ref<Engine::ParticleSystem>& Particles() const { return particles_; }

protected:
    void ActivateEffect() override;
    void DeactivateEffect() override;
    void Start() override;

private:
    Engine::Ref<Engine::ParticleSystem> particles_;
};

} // namespace Zoravel::UI
