#include "progression/accessories/AccessoryInstaller.h"

#include "board/accessories/AnimalBrowserItemView.h"
#include "board/badges/IBadgeCollectionView.h"
#include "board/badges/IBadgeItemViewFactory.h"
#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/CurrencyTracker.h"
#include "board/purchases/IConfirmPurchaseCommand.h"
#include "board/purchases/IPurchasesView.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/data/badges/BadgeDataSet.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/ISaveManager.h"
#include "core/save/NotificationsData.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "progression/requirements/RequirementProcessor.h"
#include "progression/accessories/AccessoryBrowserItemView.h"
#include "progression/accessories/AccessoryInventory.h"
#include "progression/accessories/AccessoryTabInitializer.h"
#include "progression/accessories/ApplyAccessoryCommand.h"
#include "progression/accessories/NoOpAccessoryInventory.h"
#include "progression/badges/AwardBadgeCommand.h"
#include "progression/badges/BadgeAwarder.h"
#include "progression/badges/BadgeCollectionItemView.h"
#include "progression/badges/BadgeCollectionView.h"
#include "progression/badges/BadgeItemView.h"
#include "progression/journal/ITabbedJournalView.h"
#include "progression/journal/JournalItemView.h"
#include "progression/journal/TabbedJournalView.h"

namespace Zoravel::Accessories
{

namespace
{
// The badge icons, the collection's rows and the collection itself, in both scenes.
void BindBadgeViews(Di::Container& container)
{
    container.BindFactory<Badge::BadgeItemView::Factory>().FromComponentInNewPrefabResource(
        Badge::BadgeItemView::TemplatePath);
    // The interface resolves to the factory bound just above instead of creating a second one. The
    // lambda keeps a reference to the container, so the container must outlive the binding.
    container.Bind<Views::IBadgeItemViewFactory>()
        .FromMethod([&container]() -> Views::IBadgeItemViewFactory&
                    { return container.Resolve<Badge::BadgeItemView::Factory>(); })
        .AsSingle();
    container.BindFactory<Badge::BadgeCollectionItemView::Factory>().FromComponentInNewPrefabResource(
        Badge::BadgeCollectionItemView::TemplatePath);
    // Both types lead to the one component already placed in the scene, so callers of the
    // interface and of the class share its state.
    container.Bind<Views::IBadgeCollectionView, Badge::BadgeCollectionView>()
        .To<Badge::BadgeCollectionView>()
        .FromComponentInHierarchy()
        .AsSingle();
}
} // namespace

void AccessoryInstaller::InstallBindings(Di::Container& container)
{
    // Declared ahead of the command that listens for this signal and the awarder that fires it.
    container.DeclareSignal<Badge::AwardBadgeCommand::Signal>();

    // Non-lazy because the inventory works by listening: its Initialize subscribes to data
    // changes, and unlocks would be missed if it were created only on first use. Binding its
    // interfaces as well is what exposes it as an IInitializable.
    container.BindInterfacesAndSelfTo<AccessoryInventory>().AsSingle().NonLazy();
    // Bound under its own type only, and created up front rather than on first request.
    container.Bind<ApplyAccessoryCommand>().AsSingle().NonLazy();
    // The command hears its signal before the awarder's first evaluation fires it.
    container.BindInterfacesAndSelfTo<Badge::AwardBadgeCommand>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Badge::BadgeAwarder>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<AccessoryTabInitializer>().AsSingle().NonLazy();

    // The journal is looked up in the scene hierarchy, so a scene using these bindings must
    // contain one. Its item views below are instead created from a prefab.
    container.Bind<Views::ITabbedJournalView, Views::TabbedJournalView>()
        .To<Views::TabbedJournalView>()
        .FromComponentInHierarchy()
        .AsSingle();
    BindBadgeViews(container);
    container.BindFactory<Views::JournalItemView::Factory>().FromComponentInNewPrefabResource(
        Views::JournalItemView::TemplatePath);
    // Cells are pooled because AccessoryBrowserView hands all of them back and takes new ones on
    // every refresh. The initial size prepares cells ahead of the first refresh.
    container.BindPool<Views::AccessoryBrowserItemView::Pool>()
        .WithInitialSize(Views::AccessoryBrowserItemView::PoolSize)
        .FromComponentInNewPrefabResource(Views::AccessoryBrowserItemView::TemplatePath)
        .UnderTransformGroup(Views::AccessoryBrowserItemView::Group);
}

// Static, so the world chooser can call it without an installer object. Nothing here is non-lazy:
// the inventory is created only when something asks for it, and no journal, cell pool or award
// command is bound.
void AccessoryInstaller::InstallWorldChooserBindings(Di::Container& container)
{
    container.BindInterfacesAndSelfTo<NoOpAccessoryInventory>().AsSingle();
    BindBadgeViews(container);
}

} // namespace Zoravel::Accessories
