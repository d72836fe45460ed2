#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace Engine
{
class SpriteRenderer;
}

namespace Zoravel::Animation
{

// Two cloud layers drifting sideways at their own speeds, by moving their textures a step each
// frame.
class BackgroundCloudAnimation final : public Engine::Behaviour
{
public:
    Engine::Ref<Engine::SpriteRenderer> frontCloudMaterial;
    Engine::Ref<Engine::SpriteRenderer> backCloudMaterial;
    Engine::Vector2 frontOffset;
    Engine::Vector2 backOffset;
    float frontSpeed = 0.0005f;
    float backSpeed = 0.0001f;

protected:
    void Awake() override;
    void Update() override;

private:
    void Drift();
};

} // namespace Zoravel::Animation
