/*
 * Registers the services, views, data assets and dialog factories of a scene with the dependency
 * container. Most of the work only declares how an object is to be obtained; the tween system at
 * the end is the exception, fetched and configured during installation. The view and audio
 * references must be set before installation starts, because they are dereferenced while binding.
 */
#include "core/composition/world/GameInstaller.h"

#include "core/analytics/AnalyticsInitializer.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/composition/scene/SceneServices.h"
#include "core/data/GameData.h"
#include "core/data/badges/BadgeDataSet.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/AndroidSaveManager.h"
#include "core/save/IFileIO.h"
#include "core/save/NotificationsData.h"
#include "core/settings/IServerSettings.h"
#include "core/util/errors/ErrorDialogueHandler.h"
#include "core/util/errors/ErrorEvents.h"
#include "core/util/errors/IExceptionHandler.h"
#include "core/util/haptics/VibrationManager.h"
#include "core/util/images/ScreenShot.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/AudioClips.h"
#include "core/views/SharedOverlayView.h"
#include "core/views/ViewDisplayManager.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "core/views/dialogs/ShowPopupDialogCommand.h"
#include "core/views/dialogs/UserPromptDialogView.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/TweenSystem.h"
#include "core/cloudsave/ICloudSave.h"
#include "services/standins/CloudSaveStandIn.h"
#include "services/standins/SystemPrompts.h"

namespace Zoravel::Installer
{

void GameInstaller::InstallBindings(Di::Container& container)
{
    // Single, eager, all interfaces. The scene's own ErrorEvents and SystemPrompts stand beside the
    // project-wide ones: the scene's services get these.
    container.BindInterfacesAndSelfTo<Kestrix::Views::ShowPopupDialogCommand>().AsSingle().NonLazy();
    // Bound under its own class alone, unlike its neighbours that are also reachable through their
    // interfaces.
    container.Bind<Kestrix::Util::ErrorEvents>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::Util::ErrorDialogueHandler>().AsSingle().NonLazy();
    container.Bind<Kestrix::Util::SystemPrompts>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Kestrix::Analytics::AnalyticsInitializer>().AsSingle().NonLazy();

    // Particular contracts.
    container.Bind<Kestrix::Views::IViewDisplayManager>()
        .To<Kestrix::Views::ViewDisplayManager>()
        .AsSingle()
        .NonLazy();
    // Both contracts share one binding, so the object that is ticked is the same one that callers
    // reach as ISaveManager. AndroidSaveManager is not itself a contract here, so code should ask
    // for the interface.
    container.Bind<Kestrix::SaveData::ISaveManager, Di::ITickable>()
        .To<Kestrix::SaveData::AndroidSaveManager>()
        .AsSingle()
        .NonLazy();

    // Made when asked.
    BindTextServices(container);
    container.Bind<Kestrix::Data::NotificationsData>().AsSingle();
    container.Bind<Kestrix::Util::ScreenShot>().AsSingle();
    container.Bind<Kestrix::Util::VibrationManager>().AsSingle();

    // From the hierarchy and the editor references.
    container.Bind<Kestrix::Util::SpriteManager>()
        .To<Kestrix::Util::SpriteManager>()
        .FromComponentInHierarchy()
        .AsSingle()
        .NonLazy();
    // The unqualified name is this installer's pointer to an existing view, not the class of the
    // same name. The explicit template argument makes the container hold it as the interface.
    container.Bind<Kestrix::Views::IPopupDialogView>().FromInstance<Kestrix::Views::IPopupDialogView>(
        *PopupDialogView);
    container.Bind<Kestrix::Views::ISharedOverlayView>().FromInstance<Kestrix::Views::ISharedOverlayView>(
        *SharedOverlayView);
    // The leading :: is needed because the member AudioClips hides the global type of that name
    // inside this method.
    container.Bind<::AudioClips>().FromInstance(*AudioClips);

    // Data assets.
    container.Bind<Data::WorldSet>().FromResource(WorldSetPath).AsSingle();
    container.Bind<Badge::BadgeDataSet>().FromResource(BadgeDataSetPath).AsSingle();

    // Factories.
    container.BindFactory<Kestrix::Views::PopupDialogView::Factory>().FromComponentInNewPrefabResource(
        Kestrix::Views::PopupDialogView::TemplatePath);
    container.BindFactory<Kestrix::Views::UserPromptDialogView::Factory>().FromComponentInNewPrefabResource(
        Kestrix::Views::UserPromptDialogView::TemplatePath);
    container.BindFactory<Kestrix::Views::QuestionPopupView::Factory>().FromComponentInNewPrefabResource(
        Kestrix::Views::QuestionPopupView::TemplatePath);

    // The cloud-save sub-installer runs after every other binding.
    container.BindInterfacesTo<Kestrix::StandIns::CloudSaveStandIn>().AsSingle().NonLazy();

    // Resolve needs the tween system at this moment, so it must already be bound by the time this
    // line runs; none of the bindings written out above names it.
    container.Resolve<Tweens::TweenSystem>().SetCapacity(TweenCapacity);
}

} // namespace Zoravel::Installer
