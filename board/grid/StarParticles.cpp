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

void StarParticles::Construct(Kestrix::Util::AnimationManager& animations, Tweens::TweenSystem& tweens,
                              IExperienceLevelDisplay& topBar, Engine::Vector3 startPosition, int amount)
{
    animations_ = &animations;
    tweens_ = &tweens;
    topBar_ = &topBar;
    amount_ = amount;
    particles_ = GetComponent<Engine::ParticleSystem>();
    transform().SetPosition(startPosition);
}

void StarParticles::Start()
{
    if (animations_ == nullptr)
        return;
    animations_->AddAnimation(
        this, tweens_->Move(transform(), topBar_->ExperienceLevelPosition(), TransitionTimeSec)
                  .SetEase(Tweens::Ease::InCubic));
    if (particles_)
        particles_->SetEmissionRateOverTime(2.0f * static_cast<float>(amount_) + 1.0f);
}

void StarParticles::Update()
{
    if ((!particles_ || !particles_->IsAlive()) && !gameObject().IsMarkedForDestroy())
        Engine::Destroy(gameObject());
}

void StarParticles::OnDestroy()
{
    if (animations_ != nullptr)
        animations_->Cancel(this);
}

} // namespace Zoravel::Game
