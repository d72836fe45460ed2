/*
 * Spawns a short particle burst that cleans up after itself. The constructor warns about absent
 * templates, Create instantiates the one TemplateFor picks for the current world, and the
 * component on the burst polls its particle system in Update and destroys the object once the
 * system has died. BuildTemplate makes that work by storing the system it adds in the component.
 */
#include "board/butterflies/ButterflyParticleFactory.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Format.h"

namespace Zoravel::Game
{

void ButterflyParticles::BuildTemplate(Engine::GameObject& root)
{
    auto& particles = root.AddComponent<Engine::ParticleSystem>();
    // Looping must stay off, or the system would not run out and Update would not remove the
    // object. At 30 per second for 0.6 seconds it emits about 18 particles, the last of them gone
    // after about 1.2 seconds.
    particles.SetLoop(false);
    particles.SetDuration(0.6f);
    particles.SetStartLifetime(0.6f);
    particles.SetEmissionRateOverTime(30.0f);
    particles.SetPlayOnAwake(true);
    root.AddComponent<ButterflyParticles>().Particles = particles;
}

void ButterflyParticles::Update()
{
    if (Particles && !Particles->IsAlive() && !gameObject().IsMarkedForDestroy())
        Engine::Destroy(gameObject());
}

ButterflyParticleFactory::ButterflyParticleFactory(Engine::Runtime& runtime,
                                                   Kestrix::SaveData::ISaveManager& saveManager)
    : runtime_(runtime), saveManager_(saveManager)
{
    // The templates are part of the build; a missing one is a fault of the content, found here
    // rather than at the first bundle of a frenzy.
    for (WorldId world : {WorldId::None, WorldId::World2, WorldId::World3, WorldId::World4, WorldId::World5HousePets})
        if (!runtime_.resources().HasTemplate(TemplateFor(world)))
            Engine::Debug::LogWarning(Engine::Format("No frenzy particles at {0}", TemplateFor(world)));
}

const char* ButterflyParticleFactory::TemplateFor(WorldId world)
{
    switch (world)
    {
    case WorldId::World2: return NightTemplate;
    case WorldId::World3: return WaterTemplate;
    case WorldId::World4: return DinoTemplate;
    case WorldId::World5HousePets: return HousePetsTemplate;
    default: return DefaultTemplate;
    }
}

ButterflyParticles& ButterflyParticleFactory::Create()
{
    // The world is read at each call, so a change of world shows in the next burst.
    Engine::GameObject& object = runtime_.resources().Instantiate(TemplateFor(saveManager_.Settings().CurrentWorld()));
    if (auto* particles = object.GetComponent<ButterflyParticles>())
        return *particles;
    return object.AddComponent<ButterflyParticles>();
}

} // namespace Zoravel::Game
