/*
 * Moves a one-shot particle burst from its start position to the level display. Construct has to
 * come before Start, which otherwise sets neither the move nor the emission rate. Update polls the
 * particles to decide when the object goes, and OnDestroy cancels a move that is still running.
 */
#include "board/grid/StarParticles.h"

#include "board/grid/IExperienceLevelDisplay.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenSystem.h"

namespace Zoravel::Game
{

void StarParticles::BuildTemplate(Engine::GameObject& root)
{
    auto& particles = root.AddComponent<Engine::ParticleSystem>();
    particles.SetLoop(false);
    particles.SetDuration(0.5f);
    particles.SetStartLifetime(0.5f);
    particles.SetPlayOnAwake(true);
    root.AddComponent<StarParticles>();
}

void StarParticles::Construct(Services services, Engine::Vector3 startPosition, int amount)
{
    services_.emplace(std::move(services));
    amount_ = amount;
    particles_ = GetComponent<Engine::ParticleSystem>();
    transform().SetPosition(startPosition);
}

void StarParticles::Start()
{
    if (!services_)
        return;
    const Services& s = *services_;
    s.animations.AddAnimation(
        this, s.tweens.Move(transform(), s.topBar.ExperienceLevelPosition(), TransitionTimeSec)
                  .SetEase(Tweens::Ease::InCubic));
    // An amount of 10 gives a rate of 21; the added 1 keeps the rate above zero for an amount of
    // 0.
    if (particles_)
        particles_->SetEmissionRateOverTime(2.0f * static_cast<float>(amount_) + 1.0f);
}

void StarParticles::Update()
{
    // A missing particle system counts as finished, so the object can't linger without one.
    if ((!particles_ || !particles_->IsAlive()) && !gameObject().IsMarkedForDestroy())
        Engine::Destroy(gameObject());
}

void StarParticles::OnDestroy()
{
    if (services_)
        services_->animations.Cancel(this);
}

} // namespace Zoravel::Game
