#pragma once

#include "board/badges/IBadgeCollectionView.h"
#include "board/badges/IBadgeItemViewFactory.h"
#include "platform/di/Deps.h"

namespace Di
{
class Container;
}

namespace Engine
{
class Runtime;
}

// The least implementations of what the world selector calls on before it lands: the badge
// collection and badge views. The platform store's stand-in is the shop's own.
namespace Zoravel::Game::StandIns
{

// Showing it only says that it is not there yet.
class BadgeCollectionViewStandIn final : public Views::IBadgeCollectionView
{
public:
    void Show() override;
};

// Every badge shows as an empty slot.
class BadgeItemViewFactoryStandIn final : public Views::IBadgeItemViewFactory
{
public:
    using Inject = Di::Deps<Engine::Runtime&>;
    explicit BadgeItemViewFactoryStandIn(Engine::Runtime& runtime) : runtime_(runtime) {}
    Engine::GameObject& Create(const Badge::WorldBadge* badge) override;

private:
    Engine::Runtime& runtime_;
};

// Binds the stand-ins above in a scene that holds the world selector.
void InstallSelectorNeighbours(Di::Container& container);

} // namespace Zoravel::Game::StandIns
