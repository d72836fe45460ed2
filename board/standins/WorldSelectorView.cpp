/*
 * Sends the player through a splash into a world instead of showing a choice. QueueForDisplay
 * picks the world from the save and the remote list, and the callback given to the splash loads it
 * and switches the save to it. Construct must have run before that, while Refresh works without
 * the services.
 */
#include "board/standins/WorldSelectorView.h"

#include "board/worlds/SplashTimelineControl.h"
#include "board/worlds/WorldAssets.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Zoravel::Views
{

void WorldSelectorView::Construct(Services services)
{
    services_.emplace(std::move(services));
}

void WorldSelectorView::QueueForDisplay()
{
    const Services& s = services();
    Game::WorldId world = s.saveManager.Settings().CurrentWorld();
    const std::vector<Game::WorldId> offered = s.serverSettings.GetAvailableWorlds();
    if (std::find(offered.begin(), offered.end(), world) == offered.end())
    {
        if (offered.empty())
            return;
        // With 3 saved and 1 and 2 on offer, for example, the player goes to 1, the first in the
        // list's order.
        world = offered.front();
    }
    // The callback may outlive this call, so it holds the world by value and refers to the
    // services' targets rather than to locals. The assets are loaded before the save switches
    // worlds.
    s.splash.Play(world,
                  [&assets = s.worldAssets, &saveManager = s.saveManager, world]
                  {
                      assets.Load(world);
                      saveManager.SwitchWorld(world);
                  });
}

void WorldSelectorView::Refresh()
{
    onRefresh_.Invoke(*this);
}

void WorldSelectorView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

} // namespace Zoravel::Views
