/*
 * Moves one butterfly across the scene and handles its catch. Start picks the look from the type:
 * a fairy's from its offer, an ordinary one's from the current world. Update moves it until it
 * passes the left limit or is caught. A caught fairy opens its offer and goes at once, while an
 * ordinary one is handed to ButterflyBonus, which then moves and destroys it.
 */
#include "board/butterflies/Butterfly.h"

#include "board/butterflies/ButterflyBonus.h"
#include "board/economy/FreeCurrencyOffer.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/PerlinNoise.h"

#include <cmath>

namespace Zoravel::Animation
{

void Butterfly::BuildTemplate(Engine::GameObject& root)
{
    root.AddComponent<Engine::SpriteRenderer>().SetSprite(
        std::make_shared<const Engine::Sprite>("butterfly", Engine::Vector2{96, 96}, 1.0f));
    root.AddComponent<Engine::CircleCollider2D>().SetRadius(60.0f);
    root.AddComponent<Engine::Animator>();
    // The child that Start looks up to colour. At 8 particles a second living 0.6 seconds about 5
    // are alive at once, well under the cap of 12.
    auto& sparkle = root.CreateChild("Sparkle").AddComponent<Engine::ParticleSystem>();
    sparkle.SetStartLifetime(0.6f);
    sparkle.SetEmissionRateOverTime(8.0f);
    sparkle.SetMaxParticles(12);
    root.AddComponent<Butterfly>();
}

void Butterfly::Construct(Services services, Type type)
{
    services_.emplace(services);
    type_ = type;
}

// For a fairy this has to happen before Start, which reads the offer's type once to choose the
// look.
void Butterfly::SetData(std::shared_ptr<Game::FreeCurrencyOffer> offer)
{
    offer_ = std::move(offer);
}

void Butterfly::Start()
{
    auto* animator = GetComponent<Engine::Animator>();
    auto* sparkle = GetComponentInChildren<Engine::ParticleSystem>();
    // An animator without its controller has no states to play.
    const bool animated = animator != nullptr && animator->controller() != nullptr;
    if (type_ == Type::FreeCurrency)
    {
        // Without an offer the fairy falls back to the hearts look.
        const bool gems = offer_ && offer_->type == Game::FreeCurrencyType::Gems;
        if (animated)
            animator->Play(gems ? GemFairyAnimation : FreeHeartsAnimation);
        if (sparkle != nullptr)
            sparkle->SetStartColor(gems ? GemFairyColor : FreeHeartsColor);
        return;
    }
    if (!services_)
        return;
    const Game::WorldId world = services_->saveManager.Settings().CurrentWorld();
    const std::string animation = services_->worlds.GetButterflyAnimation(world);
    // An empty name leaves the animator in its current state, just as a world without a sparkle
    // colour keeps the template's.
    if (animated && !animation.empty())
        animator->Play(animation);
    if (sparkle != nullptr)
        if (const std::optional<Engine::Color> colour = services_->worlds.GetButterflySparkleColor(world))
            sparkle->SetStartColor(*colour);
}

void Butterfly::Update()
{
    // Set by a catch: from then on the flight tween owns the position, and the left limit no
    // longer applies.
    if (paused_)
        return;
    Engine::Transform& t = transform();
    Engine::Vector3 position = t.position() + Velocity * runtime().time().deltaTime();
    if (Hover)
        position.y += std::sin(runtime().time().fixedTime()) * HoverFactor +
                      (Engine::PerlinNoise(0.0f, position.y) - 0.5f) * NoiseFactor;
    t.SetPosition(position);
    // Compared with the world position, so -599 is still in flight and -600 is gone.
    if (position.x <= xPosDestroy)
        DestroyMe();
}

void Butterfly::OnMouseUp()
{
    Caught();
}

void Butterfly::Caught()
{
    // A butterfly counts once, however many releases land on it while it waits to fly to the
    // counter.
    if (caught_)
        return;
    caught_ = true;
    paused_ = true;
    if (type_ == Type::FreeCurrency)
    {
        // The offer opens before the object is destroyed, since the butterfly holds a share in it.
        if (offer_)
            offer_->Show();
        DestroyMe();
        return;
    }
    // The object stays alive here: ButterflyBonus keeps a reference and calls DestroyMe when the
    // flight ends or a newer catch replaces it.
    if (services_)
        services_->bonus.CaughtOne(*this);
}

void Butterfly::DestroyMe()
{
    // Several paths end here, from Update, from Caught and from ButterflyBonus, so an object
    // already marked is left alone.
    if (!gameObject().IsMarkedForDestroy())
        Engine::Destroy(gameObject());
}

} // namespace Zoravel::Animation
