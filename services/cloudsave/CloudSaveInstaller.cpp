/*
 * Wires cloud save into a scene's container, with the save files' home picked once from the
 * platform and the kind of build. The service and the prompt are created with the container, while
 * the chosen back end, the picker and the summary builder wait until something asks for them. The
 * picker is looked up among the scene's objects, and its rows are made from a prefab.
 */
#include "services/cloudsave/CloudSaveInstaller.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/BuildHelper.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/IFileIO.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/lifecycle/IAsyncProcessor.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IViewDisplayManager.h"
#include "core/views/ISharedOverlayView.h"
#include "platform/di/Container.h"
#include "platform/engine/Device.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/crash/ICrashReporter.h"
#include "platform/services/savedgames/IAndroidSavedGames.h"
#include "platform/services/savedgames/IAppleSavedGames.h"
#include "platform/timer/TimerManager.h"
#include "services/cloudsave/AndroidCloudFiles.h"
#include "services/cloudsave/AppleCloudFiles.h"
#include "services/cloudsave/CloudSave.h"
#include "services/cloudsave/CloudSavePrompt.h"
#include "services/cloudsave/EditorCloudFiles.h"
#include "services/cloudsave/MetadataBuilder.h"
#include "services/cloudsave/views/SavePickerView.h"
#include "services/cloudsave/views/SaveItemView.h"

namespace Kestrix::CloudSave
{

void CloudSaveInstaller::InstallBindings(Di::Container& container)
{
    container.BindInterfacesAndSelfTo<CloudSave>().AsSingle().NonLazy();
    // The order of the tests matters: an iOS development build still gets Apple's files because
    // iOS is asked first, while an Android development build gets the local folder because that
    // test comes before the fallback.
    if (Util::BuildHelper::PlatformType() == Util::PlatformType::Ios)
        container.BindInterfacesAndSelfTo<AppleCloudFiles>().AsSingle();
    else if (Util::BuildHelper::IsDevelopmentBuild() || Util::BuildHelper::PlatformType() == Util::PlatformType::Editor)
        container.BindInterfacesAndSelfTo<EditorCloudFiles>().AsSingle();
    else
        container.BindInterfacesAndSelfTo<AndroidCloudFiles>().AsSingle();
    // The prompt works by listening to an event, so it has to exist without being asked for. Bound
    // lazily, it could miss fetches or never subscribe.
    container.BindInterfacesAndSelfTo<CloudSavePrompt>().AsSingle().NonLazy();
    container.Bind<MetadataBuilder>().AsSingle();
    container.Bind<Views::SavePickerView>().To<Views::SavePickerView>().FromComponentInHierarchy().AsSingle();
    container.BindFactory<Views::SaveItemView::Factory>().FromComponentInNewPrefabResource(
        Views::SaveItemView::TemplatePath);
}

} // namespace Kestrix::CloudSave
