#pragma once

#include "core/data/WorldId.h"
#include "platform/di/Deps.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Engine
{
class GameObject;
class ParticleSystem;
class Runtime;
} // namespace Engine

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Game
{

// The burst of the frenzy over an opened bundle. It removes its object in the first frame in
// which its particle system (when it has one) has died away.
class ButterflyParticles final : public Engine::Behaviour
{
public:
    Engine::Ref<Engine::ParticleSystem> Particles;

    // The template of every world: a short burst on the root.
    static void BuildTemplate(Engine::GameObject& root);

protected:
    void Update() override;
};

// Makes the frenzy's burst in the art of the current world: the night, water, dinosaur and
// house-pets worlds have their own templates, every other world the day world's.
class ButterflyParticleFactory final
{
public:
    static constexpr const char* DefaultTemplate = "Prefabs/ButterflyParticles";
    static constexpr const char* NightTemplate = "Prefabs/ButterflyParticlesNight";
    static constexpr const char* WaterTemplate = "Prefabs/ButterflyParticlesWater";
    static constexpr const char* DinoTemplate = "Prefabs/ButterflyParticlesDino";
    static constexpr const char* HousePetsTemplate = "Prefabs/ButterflyParticlesHousePets";

    using Inject = Di::Deps<Engine::Runtime&, Kestrix::SaveData::ISaveManager&>;
    ButterflyParticleFactory(Engine::Runtime& runtime, Kestrix::SaveData::ISaveManager& saveManager);

    static const char* TemplateFor(WorldId world);
    // A new burst of the current world, at the scene's root.
    ButterflyParticles& Create();

private:
    Engine::Runtime& runtime_;
    Kestrix::SaveData::ISaveManager& saveManager_;
};

} // namespace Zoravel::Game
