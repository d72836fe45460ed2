/*
 * Runs one pooled heart pulse from spawn to return. Pool::Spawn hands the label and position to
 * the base pool and then notes itself in the pulse; OnSpawned resets the label and calls Play,
 * which starts the burst and the two label tweens. Update follows the animal and gives the pulse
 * back once the particles are dead. Both tweens are registered under the pulse itself, so
 * despawning or destroying it cancels them together.
 */
#include "board/economy/HeartParticles.h"

#include "core/util/lifecycle/AnimationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <utility>

namespace Zoravel::Game
{

namespace
{
// The label climbs 50 units in local space, from 100 to 150, while it fades.
constexpr Engine::Vector3 LabelStart{0.0f, 100.0f, 0.0f};
constexpr Engine::Vector3 LabelEnd{0.0f, 150.0f, 0.0f};
} // namespace

HeartParticles& HeartParticles::Pool::Spawn(std::string label, Engine::Vector3 position)
{
    HeartParticles& pulse =
        Di::Pool<HeartParticles, std::string, Engine::Vector3>::Spawn(std::move(label), position);
    // Update returns a pulse only when this pointer is set, so a pulse obtained without this Spawn
    // would never go back by itself.
    pulse.pool_ = this;
    return pulse;
}

void HeartParticles::BuildTemplate(Engine::GameObject& root)
{
    // The canvas's rectangle comes with the template, not with the first pulse's frame.
    Engine::UI::RectTransform::Of(root);
    root.AddComponent<Engine::UI::Canvas>().SetRenderMode(Engine::UI::RenderMode::WorldSpace);
    auto& particles = root.AddComponent<Engine::ParticleSystem>();
    particles.SetLoop(false);
    particles.SetDuration(1.0f);
    particles.SetStartLifetime(1.0f);
    // Nothing plays on waking; Play starts the burst at each spawn.
    particles.SetPlayOnAwake(false);
    auto& group = Engine::UI::RectTransform::Create(root, "LabelGroup");
    group.SetSizeDelta({300.0f, 80.0f});
    auto& text = group.gameObject().AddComponent<Engine::UI::Text>();
    text.SetFontSize(48);
    text.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    auto& pulse = root.AddComponent<HeartParticles>();
    pulse.Particles = particles;
    pulse.LabelGroup = group.gameObject().AddComponent<Engine::UI::CanvasGroup>();
    pulse.Label = text;
}

void HeartParticles::Construct(Services services)
{
    services_.emplace(std::move(services));
}

void HeartParticles::OnSpawned(std::string label, Engine::Vector3 position)
{
    transform().SetPosition(position);
    if (Label)
        Label->SetText(std::move(label));
    if (LabelGroup)
    {
        // Hidden while it is reset, because the last use left it faded and raised. Play shows it
        // again only when the services are present.
        LabelGroup->gameObject().SetActive(false);
        LabelGroup->SetAlpha(1.0f);
        LabelGroup->transform().SetLocalPosition(LabelStart);
    }
    Play();
}

void HeartParticles::Play()
{
    if (Particles)
    {
        // A reused system may still hold old particles, so they are cleared before it is advanced
        // by its own duration and played.
        Particles->Clear();
        Particles->Simulate(Particles->duration());
        Particles->Play();
    }
    if (!LabelGroup || !services_)
        return;
    LabelGroup->gameObject().SetActive(true);
    const Services& s = *services_;
    // Move and fade both last one second, so the label reaches its end height just as its alpha
    // reaches 0.
    s.animations.AddAnimation(
        this, s.tweens.LocalMove(LabelGroup->transform(), LabelEnd, 1.0f).SetEase(Tweens::Ease::InOutCubic));
    s.animations.AddAnimation(this, s.tweens.Fade(*LabelGroup, 0.0f, 1.0f).SetEase(Tweens::Ease::InExpo));
}

void HeartParticles::OnDespawned()
{
    // Dropped so that the next user of this pulse does not follow the previous animal.
    ParentTransform = nullptr;
    if (services_)
        services_->animations.Cancel(this);
}

void HeartParticles::Update()
{
    if (ParentTransform)
        transform().SetPosition(ParentTransform->position());
    // A missing particle system counts as a finished burst, so such a pulse goes back at its first
    // Update.
    if (pool_ != nullptr && (!Particles || !Particles->IsAlive()))
    {
        // The pointer is emptied before Despawn, so a later Update cannot return the same pulse
        // twice.
        Pool* pool = std::exchange(pool_, nullptr);
        pool->Despawn(*this);
    }
}

void HeartParticles::OnDestroy()
{
    if (services_)
        services_->animations.Cancel(this);
}

} // namespace Zoravel::Game
