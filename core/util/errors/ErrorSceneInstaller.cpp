/*
 * Binds the localized text provider for the error scene as one shared instance, under its
 * interfaces and its own type.
 */
#include "core/util/errors/ErrorSceneInstaller.h"

#include "core/data/GameData.h"
#include "core/util/localization/LocalizedTextProvider.h"
#include "platform/di/Container.h"

namespace Kestrix::Util
{

void ErrorSceneInstaller::InstallBindings(Di::Container& container)
{
    container.BindInterfacesAndSelfTo<Localization::LocalizedTextProvider>().AsSingle();
}

} // namespace Kestrix::Util
