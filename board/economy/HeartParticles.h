#pragma once

#include "core/util/lifecycle/AnimationManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/di/Pool.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/TweenSystem.h"

#include <optional>
#include <string>

namespace Engine
{
class GameObject;
class ParticleSystem;
class Transform;
namespace UI
{
class CanvasGroup;
class Text;
} // namespace UI
} // namespace Engine

namespace Zoravel::Game
{

// The floating heart pulse over an earning animal: a burst of particles and the animal's rate
// rising and fading above it. It follows its animal and goes back to its pool once the burst has
// died away.
class HeartParticles final : public Engine::Behaviour, public Di::Injectable<HeartParticles>
{
public:
    static constexpr const char* TemplatePath = "Prefabs/HeartParticlesCanvas";
    static constexpr const char* Group = "Particles";
    static constexpr int PoolSize = 100;

    // A fixed pool: spawning a 101st pulse while all are out throws.
    class Pool final : public Di::Pool<HeartParticles, std::string, Engine::Vector3>
    {
    public:
        // Hands out a pulse showing the label at the position, playing.
        HeartParticles& Spawn(std::string label, Engine::Vector3 position);
    };

    // The template's parts: the particle system on the root, the label group with its text.
    static void BuildTemplate(Engine::GameObject& root);

    struct Services
    {
        Kestrix::Util::AnimationManager& animations;
        Tweens::TweenSystem& tweens;
    };
    using InjectConstruct = Di::Deps<Kestrix::Util::AnimationManager&, Tweens::TweenSystem&>;
    void Construct(Services services);

    // Parts, set by the template.
    Engine::Ref<Engine::ParticleSystem> Particles;
    Engine::Ref<Engine::UI::CanvasGroup> LabelGroup;
    Engine::Ref<Engine::UI::Text> Label;

    // The animal's transform the pulse follows while it exists.
    Engine::Ref<Engine::Transform> ParentTransform;

    void OnSpawned(std::string label, Engine::Vector3 position);
    void OnDespawned();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Play();

    std::optional<Services> services_;
    Pool* pool_ = nullptr;
};

} // namespace Zoravel::Game
