/*
 * Registers the daily reward objects with the scene's container. The calendar's bindings go in
 * first, then the awarders, the card bonus view with its parts, and last the two reward flows with
 * the selector between them. Several bindings share one interface: awarders and flows are bound as
 * groups, while the two queued views are told apart by id. Objects marked NonLazy are built
 * without waiting for a request; the others are made when something first asks for them.
 */
#include "progression/daily/DailyRewardInstaller.h"

#include "board/butterflies/IButterflyBonus.h"
#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/economy/IExperienceTracker.h"
#include "board/gifts/IGiftStrategySelector.h"
#include "board/grid/ISnapGrid.h"
#include "board/purchases/IPurchasesView.h"
#include "board/spawning/TileSpawner.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/DailyBonusSettings.h"
#include "core/data/GameData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/AudioClips.h"
#include "core/views/ISharedOverlayView.h"
#include "core/views/IViewDisplayManager.h"
#include "core/views/tabs/ITabManager.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/IRandomSource.h"
#include "platform/timer/TimerManager.h"
#include "platform/tween/TweenSystem.h"
#include "progression/accessories/AccessoryInventory.h"
#include "progression/daily/BonusBox.h"
#include "progression/daily/CalendarRewardItemView.h"
#include "progression/daily/CalendarRewardView.h"
#include "progression/daily/CollectCalendarRewardCommand.h"
#include "progression/daily/DailyBonusAwarders.h"
#include "progression/daily/DailyBonusCelebration.h"
#include "progression/daily/DailyBonusRewardSelector.h"
#include "progression/daily/DailyBonusRewards.h"
#include "progression/daily/DailyBonusView.h"
#include "progression/gifts/IGiftTypeGenerator.h"

namespace Zoravel::Game::DailyReward
{

void DailyRewardInstaller::InstallBindings(Di::Container& container)
{
    InstallCalendarBindings(container);

    // The awarders register on the prizes as they are made: the flows and the views ask for them.
    using Kestrix::Util::DailyBonus::DailyBonusAwarder;
    // All seven share one interface, so they resolve as a group. NonLazy matters because an
    // awarder registers itself while being made: a lazy one would stay unregistered until
    // something happened to request it. A new awarder needs its own line here.
    container.Bind<DailyBonusAwarder>().To<Kestrix::Util::DailyBonus::DailyBonusAnimal>().AsSingle().NonLazy();
    container.Bind<DailyBonusAwarder>().To<Kestrix::Util::DailyBonus::DailyBonusBoost>().AsSingle().NonLazy();
    container.Bind<DailyBonusAwarder>().To<Kestrix::Util::DailyBonus::DailyBonusButterfly>().AsSingle().NonLazy();
    container.Bind<DailyBonusAwarder>().To<Kestrix::Util::DailyBonus::DailyBonusGems>().AsSingle().NonLazy();
    container.Bind<DailyBonusAwarder>().To<Kestrix::Util::DailyBonus::DailyBonusHat>().AsSingle().NonLazy();
    container.Bind<DailyBonusAwarder>().To<Kestrix::Util::DailyBonus::DailyBonusHearts>().AsSingle().NonLazy();
    container.Bind<DailyBonusAwarder>().To<Kestrix::Util::DailyBonus::DailyBonusXP>().AsSingle().NonLazy();

    container.Bind<Views::IDailyBonusCelebration>().To<Views::DailyBonusCelebration>().AsSingle();
    // The cards come from a factory because they are created at run time, each as a new instance
    // of the prefab at TemplatePath.
    container.BindFactory<Views::BonusBox::Factory>().FromComponentInNewPrefabResource(Views::BonusBox::TemplatePath);
    // The view is looked up in the scene and not created, so the scene must contain one.
    container.Bind<Views::DailyBonusView>().To<Views::DailyBonusView>().FromComponentInHierarchy().AsSingle();
    // The same view again, under the general queue interface. The calendar view is bound to that
    // interface too, so whoever asks for a queued view must name the id; changing this string
    // breaks those requests.
    container.Bind<Kestrix::Views::IAbstractQueuedView>()
        .To<Views::DailyBonusView>()
        .FromComponentInHierarchy()
        .AsSingle()
        .WithId("DailyBonus");

    // The calendar first: the last flow of the remote choice's type wins.
    container.Bind<IDailyBonusReward>().To<CalendarDailyBonusReward>().AsSingle();
    container.Bind<IDailyBonusReward>().To<ChanceDailyBonusReward>().AsSingle();
    // Bound under its interfaces as well as its own type, all leading to one instance. NonLazy
    // creates it even if no other object depends on it.
    container.BindInterfacesAndSelfTo<DailyBonusRewardSelector>().AsSingle().NonLazy();
}

void DailyRewardInstaller::InstallCalendarBindings(Di::Container& container)
{
    // The signal is declared ahead of the command that defines it, which is built eagerly below.
    container.DeclareSignal<CollectCalendarRewardCommand::Signal>();
    container.Bind<Views::CalendarRewardView>().To<Views::CalendarRewardView>().FromComponentInHierarchy().AsSingle();
    // Counterpart of the "DailyBonus" binding: same interface, different id, with the view again
    // taken from the scene.
    container.Bind<Kestrix::Views::IAbstractQueuedView>()
        .To<Views::CalendarRewardView>()
        .FromComponentInHierarchy()
        .AsSingle()
        .WithId("Calendar");
    // Eager, so the command exists before a player can collect anything, without a view having to
    // request it.
    container.BindInterfacesAndSelfTo<CollectCalendarRewardCommand>().AsSingle().NonLazy();
    // One new prefab instance per calendar tile, made on demand through the factory.
    container.BindFactory<Views::CalendarRewardItemView::Factory>().FromComponentInNewPrefabResource(
        Views::CalendarRewardItemView::TemplatePath);
}

} // namespace Zoravel::Game::DailyReward
