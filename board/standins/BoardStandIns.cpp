#include "board/standins/BoardStandIns.h"

#include "board/grid/AnimalTile.h"
#include "board/grid/ISnapGrid.h"
#include "platform/di/Container.h"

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

void Install(Di::Container& container)
{
    container.Bind<ICurrencyTracker>().To<CurrencyTrackerStandIn>().AsSingle();
    container.Bind<IExperienceTracker>().To<ExperienceTrackerStandIn>().AsSingle();
    container.Bind<ITileClickHandler>().To<GiftClickHandlerStandIn>().AsSingle();
    container.Bind<INewAnimalCelebration>().To<NewAnimalCelebrationStandIn>().AsSingle();
    container.Bind<IExperienceLevelDisplay>().To<ExperienceLevelDisplayStandIn>().AsSingle();
}

} // namespace Zoravel::Game::StandIns
