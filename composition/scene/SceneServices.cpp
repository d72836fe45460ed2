#include "composition/scene/SceneServices.h"

#include "core/data/GameData.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/LocalizedText.h"
#include "core/util/localization/LocalizedTextProvider.h"
#include "core/views/dialogs/ToggleButton.h"
#include "platform/di/Container.h"
#include "platform/engine/Device.h"
#include "platform/engine/Resources.h"

#include <memory>

namespace Zoravel::Installer
{

void BindTextServices(Di::Container& container)
{
    using namespace Kestrix::Localization;
    container.Bind<ILocalizedTextProvider, LocalizedTextProvider>()
        .To<LocalizedTextProvider>()
        .FromMethod(
            [&container]
            {
                return std::make_unique<LocalizedTextProvider>(
                    container.Resolve<Data::GameData>().LanguageOverride,
                    container.Resolve<Engine::Resources>(), container.Resolve<Engine::Device>());
            })
        .AsSingle();
    container.Bind<LocalizedText>().To<LocalizedText>().FromComponentInHierarchy().AsTransient();
    container.Bind<Kestrix::Views::ToggleButton>()
        .To<Kestrix::Views::ToggleButton>()
        .FromComponentInHierarchy()
        .AsTransient();
    container.Bind<Kestrix::Util::NumberFormatter>()
        .FromMethod(
            [&container] {
                return std::make_unique<Kestrix::Util::NumberFormatter>(
                    container.Resolve<ILocalizedTextProvider>());
            })
        .AsSingle()
        .NonLazy();
}

} // namespace Zoravel::Installer
