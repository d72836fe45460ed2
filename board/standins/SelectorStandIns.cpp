/*
 * Gives the world selector something to call for badges: showing the collection writes a log line,
 * and the item factory makes empty slots. Both are bound as single instances behind their
 * interfaces, so callers need not know these classes.
 */
#include "board/standins/SelectorStandIns.h"

#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/RectTransform.h"

namespace Zoravel::Game::StandIns
{

void BadgeCollectionViewStandIn::Show()
{
    Engine::Debug::Log("The badge collection is not available yet");
}

// The badge is not looked at, so null gives the same slot as a real one. A new object is made in
// the active scene on each call, and placing it under a parent is left to the caller.
Engine::GameObject& BadgeItemViewFactoryStandIn::Create(const Badge::WorldBadge*)
{
    Engine::GameObject& slot = runtime_.scenes().activeScene().CreateGameObject("EmptyBadge");
    Engine::UI::RectTransform::Of(slot).SetSizeDelta({90.0f, 90.0f});
    return slot;
}

void InstallSelectorNeighbours(Di::Container& container)
{
    container.Bind<Views::IBadgeCollectionView>().To<BadgeCollectionViewStandIn>().AsSingle();
    container.Bind<Views::IBadgeItemViewFactory>().To<BadgeItemViewFactoryStandIn>().AsSingle();
}

} // namespace Zoravel::Game::StandIns
