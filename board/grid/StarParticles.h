#pragma once

#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

#include <optional>

namespace Engine
{
class GameObject;
class ParticleSystem;
} // namespace Engine

namespace Kestrix::Util
{
class AnimationManager;
}

namespace Tweens
{
class TweenSystem;
}

namespace Zoravel::Game
{

class IExperienceLevelDisplay;

// The burst of stars that carries experience from the board to the HUD's level display. It
// emits more the more points it carries and destroys itself once its particles are gone.
class StarParticles final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/StarParticles";
    static constexpr const char* Group = "Particles";

    struct Factory final : Di::Factory<StarParticles, Engine::Vector3, int>
    {
    };

    // The template's parts: the particle system on the root.
    static void BuildTemplate(Engine::GameObject& root);

    struct Services
    {
        Kestrix::Util::AnimationManager& animations;
        Tweens::TweenSystem& tweens;
        IExperienceLevelDisplay& topBar;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Util::AnimationManager&, Tweens::TweenSystem&, IExperienceLevelDisplay&>;
    void Construct(Services services, Engine::Vector3 startPosition, int amount);

    float TransitionTimeSec = 0.2f;
    int amount() const { return amount_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::optional<Services> services_;
    Engine::Ref<Engine::ParticleSystem> particles_;
    int amount_ = 0;
};

} // namespace Zoravel::Game
