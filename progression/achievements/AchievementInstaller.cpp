/*
 * Registers the achievement feature with the dependency container, in a full form for the world
 * scene and a reduced one for the world chooser. Both go through BindRecord, so the saved record
 * and its updater are set up the same way in each. The full form declares the signals first, then
 * binds the commands, the services, the achievement set, the row factories and the scene's list
 * view. Services marked NonLazy are built with the container; the others wait until something asks
 * for them.
 */
#include "progression/achievements/AchievementInstaller.h"

#include "board/celebrations/FancyUnlockView.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/economy/IExperienceTracker.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/save/ISaveManager.h"
#include "core/save/NotificationsData.h"
#include "core/save/record/AndroidSaveManager.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/settings/IServerSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/Container.h"
#include "platform/di/ITickable.h"
#include "platform/runtime/IRandomSource.h"
#include "progression/achievements/AchievementClaimedCommand.h"
#include "progression/achievements/AchievementCompletedCommand.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementDescriptions.h"
#include "progression/achievements/AchievementEnabledCommand.h"
#include "progression/achievements/AchievementInitializer.h"
#include "progression/achievements/AchievementNotifier.h"
#include "progression/achievements/AchievementProcessorFactory.h"
#include "progression/achievements/AchievementRefreshedCommand.h"
#include "progression/achievements/AchievementRequirementsProcessor.h"
#include "progression/achievements/AchievementRewarder.h"
#include "progression/achievements/AchievementSelector.h"
#include "progression/achievements/AchievementState.h"
#include "progression/achievements/AchievementStateUpdater.h"
#include "progression/achievements/AchievementTracker.h"
#include "progression/achievements/AchievementUnlockedCommand.h"
#include "progression/achievements/AchievementView.h"
#include "progression/journal/ITabbedJournalView.h"

namespace Kestrix::Achievement
{

namespace
{
// Shared by both scenes, so a change here reaches the world chooser as well as the world scene.
void BindRecord(Di::Container& container)
{
    // One save manager answers to two contracts: users of the record reach it through
    // ISaveManager, and the container's tick loop through ITickable.
    container.Bind<SaveData::Record::ISaveManager<SaveData::AchievementState>, Di::ITickable>()
        .To<SaveData::Record::AndroidSaveManager<SaveData::AchievementState>>()
        .AsSingle()
        .NonLazy();
    // Bound under its own class for direct use, and under ITickable and IDisposable so that the
    // container can drive it and release it.
    container.Bind<AchievementStateUpdater, Di::ITickable, Di::IDisposable>()
        .To<AchievementStateUpdater>()
        .AsSingle()
        .NonLazy();
}
} // namespace

void AchievementInstaller::InstallWorldChooserBindings(Di::Container& container)
{
    BindRecord(container);
}

void AchievementInstaller::InstallBindings(Di::Container& container)
{
    // A signal has to be declared in the container before it is fired or subscribed to, so a new
    // command needs a line here as well as a binding below.
    container.DeclareSignal<AchievementCompletedCommand::Signal>();
    container.DeclareSignal<AchievementClaimedCommand::Signal>();
    container.DeclareSignal<AchievementRefreshedCommand::Signal>();
    container.DeclareSignal<AchievementEnabledCommand::Signal>();
    container.DeclareSignal<AchievementUnlockedCommand::Signal>();

    // NonLazy because the commands are reached through their signals: a class that fires one need
    // not ask for the command object, so nothing else would be sure to create it.
    container.Bind<AchievementCompletedCommand>().AsSingle().NonLazy();
    container.Bind<AchievementClaimedCommand>().AsSingle().NonLazy();
    container.Bind<AchievementRefreshedCommand>().AsSingle().NonLazy();
    container.Bind<AchievementEnabledCommand>().AsSingle().NonLazy();
    container.Bind<AchievementUnlockedCommand>().AsSingle().NonLazy();

    BindRecord(container);
    // The IInitializable contract is what gets Initialize called, which starts the check of the
    // unlock level.
    container.Bind<AchievementInitializer, Di::IInitializable>()
        .To<AchievementInitializer>()
        .AsSingle()
        .NonLazy();
    // The interface and the concrete class resolve to the same tracker, so both kinds of user see
    // the same state.
    container.Bind<IAchievementTracker, AchievementTracker>().To<AchievementTracker>().AsSingle();
    container.Bind<AchievementSelector>().AsSingle();
    container.Bind<AchievementRewarder>().AsSingle();
    container.Bind<AchievementDescriptions>().AsSingle();
    container.Bind<AchievementRequirementsProcessor>().AsSingle();
    container.Bind<AchievementNotifier>().AsSingle();
    container.Bind<AchievementProcessorFactory>().AsSingle();
    // Loaded from a resource asset and shared as a single instance, not built through a
    // constructor like the services above.
    container.Bind<AchievementSet>().FromResource(AchievementSet::ResourcePath).AsSingle();

    // Unlike the single services, a factory makes a new row from its prefab on each Create call.
    container.BindFactory<AchievementItemView::Factory>().FromComponentInNewPrefabResource(
        AchievementItemView::TemplatePath);
    container.BindFactory<AchievementHeadingView::Factory>().FromComponentInNewPrefabResource(
        AchievementHeadingView::TemplatePath);
    container.BindFactory<AchievementAllCompleteView::Factory>().FromComponentInNewPrefabResource(
        AchievementAllCompleteView::TemplatePath);
    // The list view already stands in the scene, so it is looked up in the hierarchy and not
    // instantiated.
    container.Bind<AchievementView, IAchievementView>()
        .To<AchievementView>()
        .FromComponentInHierarchy()
        .AsSingle();
}

} // namespace Kestrix::Achievement
