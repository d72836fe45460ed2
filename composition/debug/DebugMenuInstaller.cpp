/*
 * Registers a scene's developer menu in its container: the view, the console, the starter and the
 * menu items. Both public installers bind the menu itself first and then the items the two scenes
 * share; the world scene appends its own items after those. Call just one of them per container,
 * since each binds the whole menu and a second call would bind it again.
 */
#include "composition/debug/DebugMenuInstaller.h"

#include "board/tutorial/boost/BoostTutorialManager.h"
#include "devtools/debugging/DebugConsole.h"
#include "devtools/debugging/DebugMenuStarter.h"
#include "devtools/debugging/DebugMenuView.h"
#include "devtools/debugging/items/BoardItems.h"
#include "devtools/debugging/items/CloudItems.h"
#include "devtools/debugging/items/CoreItems.h"
#include "devtools/debugging/items/ExpiredEventCostumes.h"
#include "devtools/debugging/items/OfferItems.h"
#include "devtools/debugging/items/SaveItems.h"
#include "monetisation/packs/DynamicPackController.h"
#include "monetisation/packs/StarterPackController.h"
#include "platform/di/Container.h"
#include "progression/accessories/AccessoryInventory.h"

namespace Zoravel::Installer
{

namespace
{
// Each item goes under the same interface, so the bindings add up to a list instead of replacing
// one another. The order of the calls therefore matters.
template <class Item>
void BindItem(Di::Container& container)
{
    container.Bind<Kestrix::Debugging::IDebugMenuItem>().To<Item>().AsSingle();
}
} // namespace

void DebugMenuInstaller::InstallMenu(Di::Container& container)
{
    using namespace Kestrix::Debugging;
    // One view answers to both its own type and its interface. It is looked up in the scene, so
    // the scene must hold the component.
    container.Bind<DebugMenuView, IDebugMenuView>().To<DebugMenuView>().FromComponentInHierarchy().AsSingle();
    container.Bind<DebugConsole>().To<DebugConsole>().FromComponentInHierarchy().AsSingle();
    // Nothing in this installer asks for the starter, so it is marked to be created without
    // waiting for a request.
    container.BindInterfacesAndSelfTo<DebugMenuStarter>().AsSingle().NonLazy();
}

// In the menu's order: the saves, the tests, the outside services, the records, the worlds.
void DebugMenuInstaller::InstallSceneFreeItems(Di::Container& container)
{
    using namespace Kestrix::Debugging;
    using namespace Kestrix::CloudSave::Debug;
    using namespace Zoravel::Debugging;
    // An item listed here must resolve in both scenes; one that needs the board or the world's
    // adverts belongs in InstallWorld.
    BindItem<DebugShowSavePicker>(container);
    BindItem<DebugRunTests>(container);
    BindItem<DebugAppFinder>(container);
    BindItem<DebugCloudAuth>(container);
    BindItem<DebugCloudDelete>(container);
    BindItem<DebugCloudLoad>(container);
    BindItem<DebugCloudSave>(container);
    BindItem<DebugExpireStarterPack>(container);
    BindItem<DebugFakeException>(container);
    BindItem<DebugForceFatalError>(container);
    BindItem<DebugNotification>(container);
    BindItem<DebugPrintAppTrackingStatus>(container);
    BindItem<DebugResetHoldAds>(container);
    BindItem<DebugResetMTXTrial>(container);
    BindItem<DebugResetRetentionGift>(container);
    BindItem<DebugServerSettings>(container);
    BindItem<DebugSwitchDayBiome>(container);
    BindItem<DebugSwitchNightBiome>(container);
    BindItem<DebugSwitchWaterBiome>(container);
    BindItem<DebugSwitchDinoBiome>(container);
    BindItem<DebugSwitchHousePetBiome>(container);
    BindItem<DebugSwitchEventBiome>(container);
}

void DebugMenuInstaller::InstallWorld(Di::Container& container)
{
    using namespace Kestrix::Debugging;
    using namespace Zoravel::Debugging;
    InstallMenu(container);
    InstallSceneFreeItems(container);
    // These 12 follow the 22 shared items, so the world scene binds 34.
    BindItem<LoadMediationDebug>(container);
    BindItem<ActivateBoostTutorial>(container);
    BindItem<DebugActivateStarterPack>(container);
    BindItem<DebugAdd100MPSwitchDayBiome>(container);
    BindItem<DebugAdd10000MPSwitchDayBiome>(container);
    BindItem<DebugAddExpiredEventCostumes>(container);
    BindItem<DebugAddGems>(container);
    BindItem<DebugExpireBoosts>(container);
    BindItem<DebugExpireDynamicPack>(container);
    BindItem<DebugFillTarnwick>(container);
    BindItem<DebugToggleBanner>(container);
    BindItem<DebugUnlockAllCritters>(container);
}

void DebugMenuInstaller::InstallWorldChooser(Di::Container& container)
{
    InstallMenu(container);
    InstallSceneFreeItems(container);
}

} // namespace Zoravel::Installer
