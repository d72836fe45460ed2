/*
 * Decides frame by frame when an unopened container starts to wiggle, and leaves the motion to the
 * base class. Start looks for the tile on the parent object; Update reads its container, draws at
 * random once per cooldown, and stops the wiggle after a hatch.
 */
#include "board/grid/AnimalTileShaker.h"

#include "board/grid/AnimalTile.h"
#include "board/grid/ISnapGrid.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/IRandomSource.h"

namespace Zoravel::Game
{
namespace
{

// Special deliveries and hatched animals keep still.
bool Wiggles(ContainerType container)
{
    switch (container)
    {
    case ContainerType::Gift:
    case ContainerType::Egg:
    case ContainerType::Free:
    case ContainerType::NewAnimal:
    case ContainerType::BusyBee:
        return true;
    default:
        return false;
    }
}

} // namespace

void AnimalTileShaker::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void AnimalTileShaker::Construct(Services services)
{
    services_.emplace(services);
    // The base keeps its own services; without them StartShake would return at once.
    AnimateShake::Construct({services.animations, services.tweens});
}

void AnimalTileShaker::Start()
{
    shakeDelay = WiggleDelay;
    // With no tile on the parent tile_ stays empty, and Update then lets the object wiggle without
    // regard to a container.
    if (const Engine::Transform* parent = transform().parent())
        if (AnimalTile* tile = parent->gameObject().GetComponent<AnimalTile>())
            tile_ = *tile;
}

// Does not call the base Update, so shouldShake has no effect here.
void AnimalTileShaker::Update()
{
    if (!services_)
        return;
    const AnimalTile* tile = tile_.Get();
    const float now = runtime().time().time();
    if ((tile == nullptr || Wiggles(tile->GetContainerType())) && now > nextShakeTime_ &&
        services_->board.DraggedTile() == nullptr)
    {
        if (services_->random.Range(0.0f, 1.0f) > Threshold)
            StartShake(0);
        // Moves on after a failed draw too; otherwise a new draw each frame would soon start a
        // wiggle.
        nextShakeTime_ = now + Cooldown;
    }
    else if (IsShaking() && tile != nullptr && tile->IsHatched())
    {
        StopShake();
        // Stopping leaves the angle as it was in mid-wiggle, so the animal would stay tilted.
        transform().SetLocalEulerZ(0.0f);
    }
}

} // namespace Zoravel::Game
