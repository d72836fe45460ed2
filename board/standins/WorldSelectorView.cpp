#include "board/standins/WorldSelectorView.h"

#include "board/worlds/SplashTimelineControl.h"
#include "board/worlds/WorldAssets.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/Container.h"

namespace Zoravel::Views
{

void WorldSelectorView::Construct(Kestrix::SaveData::ISaveManager& saveManager,
                                  Game::WorldAssets& worldAssets, UI::SplashTimelineControl& splash)
{
    saveManager_ = &saveManager;
    worldAssets_ = &worldAssets;
    splash_ = &splash;
}

void WorldSelectorView::QueueForDisplay()
{
    const Game::WorldId world = saveManager_->Settings().CurrentWorld();
    splash_->Play(world,
                  [assets = worldAssets_, saveManager = saveManager_, world]
                  {
                      assets->Load(world);
                      saveManager->SwitchWorld(world);
                  });
}

void WorldSelectorView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

} // namespace Zoravel::Views
