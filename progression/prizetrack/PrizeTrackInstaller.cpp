/*
 * Registers the party pass with the container: its purchase signal, the settings, the screen, a
 * pool of step views and the service that connects them. The service subscribes to the signal and
 * takes the screen and settings as constructor arguments, so all of them have to be bound in the
 * same setup.
 */
#include "progression/prizetrack/PrizeTrackInstaller.h"

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/grid/ISnapGrid.h"
#include "board/hud/IInfoView.h"
#include "board/purchases/IConfirmPurchaseCommand.h"
#include "board/purchases/IPurchasesView.h"
#include "core/data/GameData.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/AudioClips.h"
#include "core/views/ISharedOverlayView.h"
#include "core/views/IViewDisplayManager.h"
#include "core/views/tabs/ITabManager.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/timer/TimerManager.h"
#include "progression/accessories/AccessoryInventory.h"
#include "progression/prizetrack/PrizeTrack.h"
#include "progression/prizetrack/PrizeTrackItemView.h"
#include "progression/prizetrack/PrizeTrackSettings.h"
#include "progression/prizetrack/PrizeTrackView.h"

namespace Zoravel::Game
{

void PrizeTrackInstaller::InstallBindings(Di::Container& container)
{
    container.DeclareSignal<PrizeTrack::PurchasePartyPassSignal>();
    container.Bind<PrizeTrackSettings>().AsSingle();
    // The screen is an existing scene component, so it is looked up in the hierarchy instead of
    // being constructed.
    container.Bind<Views::PrizeTrackView>().To<Views::PrizeTrackView>().FromComponentInHierarchy().AsSingle().NonLazy();
    // Step views are created from a prefab and reused, so they have to redraw fully for each new
    // step.
    container.BindPool<Views::PrizeTrackItemView::Pool>()
        .WithInitialSize(Views::PrizeTrackItemView::InitialPoolSize)
        .FromComponentInNewPrefabResource(Views::PrizeTrackItemView::TemplatePath)
        .UnderTransformGroup(Views::PrizeTrackItemView::Group);
    // Bound by its interfaces too, so it can be found as an IInitializable; its constructor
    // connects nothing, and all the wiring waits for Initialize.
    container.BindInterfacesAndSelfTo<PrizeTrack>().AsSingle().NonLazy();
}

} // namespace Zoravel::Game
