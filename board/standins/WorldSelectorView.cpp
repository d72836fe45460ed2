#include "board/standins/WorldSelectorView.h"

#include "board/worlds/SplashTimelineControl.h"
#include "board/worlds/WorldAssets.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/Container.h"

namespace Zoravel::Views
{

void WorldSelectorView::Construct(Services services)
{
    services_.emplace(std::move(services));
}

void WorldSelectorView::QueueForDisplay()
{
    const Services& s = services();
    const Game::WorldId world = s.saveManager.Settings().CurrentWorld();
    s.splash.Play(world,
                  [&assets = s.worldAssets, &saveManager = s.saveManager, world]
                  {
                      assets.Load(world);
                      saveManager.SwitchWorld(world);
                  });
}

void WorldSelectorView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

} // namespace Zoravel::Views
