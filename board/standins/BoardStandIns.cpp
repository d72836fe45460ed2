#include "board/standins/BoardStandIns.h"

#include "board/grid/AnimalTile.h"
#include "board/grid/ISnapGrid.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace Zoravel::Game::StandIns
{

void GiftClickHandlerStandIn::HandleClick(AnimalTile& tile)
{
    const ContainerType type = tile.GetContainerType();
    if (type != ContainerType::Gift && type != ContainerType::SpecialDelivery)
        return;
    tile.ActivateAnimal(tile.Type(), true);
    board_.SaveSlots();
}

Engine::GameObject& FreePlatformButtonFactoryStandIn::Create()
{
    return runtime_.scenes().activeScene().CreateGameObject("FreePlatformButton");
}

void BoostViewStandIn::QueueForDisplay()
{
    Engine::Debug::Log("The boost screen is not available yet");
}

void PurchasesViewStandIn::QueueForDisplay()
{
    Engine::Debug::Log("The gem shop is not available yet");
}

void Install(Di::Container& container)
{
    container.Bind<IActiveBoosts>().To<ActiveBoostsStandIn>().AsSingle();
    container.Bind<Views::IBoostView>().To<BoostViewStandIn>().AsSingle();
    container.Bind<Kestrix::Views::IPurchasesView>().To<PurchasesViewStandIn>().AsSingle();
    container.Bind<IButterflyBonusData>().To<ButterflyBonusDataStandIn>().AsSingle();
    container.Bind<IFreePlatformButtonFactory>().To<FreePlatformButtonFactoryStandIn>().AsSingle();
}

} // namespace Zoravel::Game::StandIns
