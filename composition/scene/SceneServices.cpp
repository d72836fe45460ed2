/*
 * Registers shared scene services and view factories in the dependency container it is given. Each
 * function is a separate group of bindings: texts, world selector items, feed items and
 * requirement processors. The text provider and the number formatter are built in callbacks that
 * resolve further services from the same container when they run, so game data, resources and the
 * device have to be resolvable by then. The prefab factories need only the view's factory type and
 * the template path its class holds.
 */
#include "composition/scene/SceneServices.h"

#include "core/data/GameData.h"
#include "core/save/ISaveManager.h"
#include "board/badges/IBadgeItemViewFactory.h"
#include "board/purchases/IPurchaseUpgradeCommand.h"
#include "board/worlds/ISwitchBiomeCommand.h"
#include "board/worlds/WorldSelectorItemView.h"
#include "board/worlds/WorldSelectorProgressItemView.h"
#include "board/worlds/WorldSelectorView.h"
#include "board/worldunlock/IActiveWorldUnlockStrategy.h"
#include "board/worldunlock/IWorldUnlockGemCostCalculator.h"
#include "core/data/badges/BadgeDataSet.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/ISaveManager.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/settings/IServerSettings.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/timer/TimerManager.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/LocalizedText.h"
#include "core/util/localization/LocalizedTextProvider.h"
#include "core/views/dialogs/ToggleButton.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Device.h"
#include "platform/engine/Resources.h"
#include "progression/requirements/RequirementProcessors.h"
#include "services/feed/FeedBodyItemView.h"
#include "services/feed/FeedFooterItemView.h"
#include "services/feed/FeedHeaderItemView.h"
#include "services/feed/FeedImageItemView.h"
#include "services/feed/FeedSeparatorItemView.h"
#include "services/feed/FeedTitleItemView.h"

#include <memory>

namespace Zoravel::Installer
{

void BindTextServices(Di::Container& container)
{
    using namespace Kestrix::Localization;
    // One instance answers for both the interface and the concrete class, so code asking for
    // either works with the same provider and its language.
    container.Bind<ILocalizedTextProvider, LocalizedTextProvider>()
        .To<LocalizedTextProvider>()
        .FromMethod(
            [&container]
            {
                // The callback holds the container by reference, which ties it to the container's
                // lifetime, and resolves when it is called, not while the bindings are being made.
                return std::make_unique<LocalizedTextProvider>(
                    container.Resolve<Data::GameData>().LanguageOverride,
                    container.Resolve<Engine::Resources>(), container.Resolve<Engine::Device>());
            })
        .AsSingle();
    // These texts are components already placed in the scene, so they are looked up in the
    // hierarchy and not created. As transients they are looked up per request, and no single text
    // is shared.
    container.Bind<LocalizedText>().To<LocalizedText>().FromComponentInHierarchy().AsTransient();
    container.Bind<Kestrix::Views::ToggleButton>()
        .To<Kestrix::Views::ToggleButton>()
        .FromComponentInHierarchy()
        .AsTransient();
    container.Bind<Kestrix::Util::NumberFormatter>()
        .FromMethod(
            [&container] {
                // Takes the provider through its interface, so it gets the single instance bound
                // above. The formatter is non-lazy, so making it brings the text provider into
                // existence too.
                return std::make_unique<Kestrix::Util::NumberFormatter>(
                    container.Resolve<ILocalizedTextProvider>());
            })
        .AsSingle()
        .NonLazy();
}

void BindWorldSelectorFactories(Di::Container& container)
{
    using namespace Views;
    container.BindFactory<WorldSelectorProgressXPItemView::Factory>().FromComponentInNewPrefabResource(
        WorldSelectorProgressXPItemView::TemplatePath);
    container.BindFactory<WorldSelectorProgressMPItemView::Factory>().FromComponentInNewPrefabResource(
        WorldSelectorProgressMPItemView::TemplatePath);
    container.BindFactory<WorldSelectorItemView::Factory>().FromComponentInNewPrefabResource(
        WorldSelectorItemView::TemplatePath);
}

void BindFeedItemFactories(Di::Container& container)
{
    using namespace Views;
    container.BindFactory<FeedTitleItemView::Factory>().FromComponentInNewPrefabResource(
        FeedTitleItemView::TemplatePath);
    container.BindFactory<FeedHeaderItemView::Factory>().FromComponentInNewPrefabResource(
        FeedHeaderItemView::TemplatePath);
    container.BindFactory<FeedBodyItemView::Factory>().FromComponentInNewPrefabResource(
        FeedBodyItemView::TemplatePath);
    container.BindFactory<FeedFooterItemView::Factory>().FromComponentInNewPrefabResource(
        FeedFooterItemView::TemplatePath);
    container.BindFactory<FeedSeparatorItemView::Factory>().FromComponentInNewPrefabResource(
        FeedSeparatorItemView::TemplatePath);
    container.BindFactory<FeedImageItemView::Factory>().FromComponentInNewPrefabResource(
        FeedImageItemView::TemplatePath);
}

void BindRequirementProcessors(Di::Container& container)
{
    using namespace Requirements;
    // All six share one base type, so these calls add up to a list and do not replace each other.
    // Their order here matters to the users of that list.
    container.Bind<RequirementProcessor>().To<AnimalLevelRequirement>().AsSingle();
    container.Bind<RequirementProcessor>().To<NoRequirementProcessor>().AsSingle();
    container.Bind<RequirementProcessor>().To<PrestigeLevelRequirement>().AsSingle();
    container.Bind<RequirementProcessor>().To<PurchaseRequirementProcessor>().AsSingle();
    container.Bind<RequirementProcessor>().To<WorldUnlockRequirement>().AsSingle();
    container.Bind<RequirementProcessor>().To<XpLevelRequirement>().AsSingle();
}

} // namespace Zoravel::Installer
