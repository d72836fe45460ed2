#pragma once

#include "board/grid/AnimateShake.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine
{
class IRandomSource;
}

namespace Zoravel::Game
{

class AnimalTile;
class ISnapGrid;

// The wiggle of an unopened container on the board: now and then, at random, while nobody drags
// an animal, and never once the tile has hatched.
class AnimalTileShaker final : public AnimateShake
{
public:
    static constexpr float Cooldown = 0.7f;
    // A draw above this starts a wiggle.
    static constexpr float Threshold = 0.7f;
    static constexpr float WiggleDelay = 2.0f;

    struct Services
    {
        Kestrix::Util::AnimationManager& animations;
        Tweens::TweenSystem& tweens;
        ISnapGrid& board;
        Engine::IRandomSource& random;
    };
    using InjectConstruct = Di::Deps<Kestrix::Util::AnimationManager&, Tweens::TweenSystem&, ISnapGrid&,
                                     Engine::IRandomSource&>;
    void Construct(Services services);

protected:
    void Start() override;
    void Update() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    std::optional<Services> services_;
    Engine::Ref<AnimalTile> tile_;
    float nextShakeTime_ = -1.0f;
};

} // namespace Zoravel::Game
