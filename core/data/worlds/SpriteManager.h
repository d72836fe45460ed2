#pragma once

#include "core/data/worlds/SpriteSet.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

#include <memory>

namespace Kestrix::Util
{

// Holds the scene's sprite set in force and tells the swappers when it is (re)applied. The set
// is an editor reference and may be empty.
class SpriteManager final : public Engine::Behaviour
{
public:
    std::shared_ptr<const Data::SpriteSet> CurrentSpriteSet;

    // Raised with the set in force (null when there is none).
    Engine::Sink<const Data::SpriteSet*> OnSpriteSetChanged() { return spriteSetChanged_; }
    void UpdateSpriteSet();

protected:
    void Start() override;

private:
    Engine::Event<const Data::SpriteSet*> spriteSetChanged_;
};

} // namespace Kestrix::Util
