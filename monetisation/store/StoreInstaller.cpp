#include "monetisation/store/StoreInstaller.h"

// The injected services must be complete where their bindings are made.

#include "board/economy/ICurrencyTracker.h"
#include "board/hud/CommonUISprites.h"
#include "core/analytics/AdjustProvider.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/util/debug/ITestSettings.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/views/dialogs/IPopupDialogView.h"
#include "monetisation/standins/ApplyPackCommandStandIn.h"
#include "monetisation/store/ConsumablesController.h"
#include "monetisation/store/PurchaseUpgradeCommand.h"
#include "monetisation/store/Purchases.h"
#include "monetisation/store/PurchasesInitializer.h"
#include "monetisation/store/PurchasesView.h"
#include "platform/di/Container.h"

namespace Kestrix::Store
{
namespace
{

template <class Pool>
void BindShopPool(Di::Container& container)
{
    container.BindPool<Pool>()
        .WithInitialSize(Pool::InitialSize)
        .FromComponentInNewPrefabResource(Pool::TemplatePath)
        .UnderTransformGroup(Views::PurchasesView::Group);
}

} // namespace

void InstallStoreBindings(Di::Container& container)
{
    // The store starts anew in each scene, once the player has agreed to the privacy policy.
    container.BindInterfacesAndSelfTo<Purchases>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<PurchasesInitializer>().AsSingle().NonLazy();
    container.Bind<IPurchaseUpgradeCommand>().To<PurchaseUpgradeCommand>().AsSingle();
    // Until the pack command lands its stand-in pays a pack's gems.
    container.Bind<Zoravel::Commands::IApplyPackCommand>()
        .To<Zoravel::Commands::StandIns::ApplyPackCommandStandIn>()
        .AsSingle();
    container.Bind<Zoravel::Game::ConsumablesController>().AsSingle().NonLazy();
    container.Bind<Views::IPurchasesView>().To<Views::PurchasesView>().FromComponentInHierarchy().AsSingle();
    BindShopPool<Views::PurchasesView::UpgradePool>(container);
    BindShopPool<Views::PurchasesView::ShelfPool>(container);
    BindShopPool<Views::PurchasesView::GemPool>(container);
    BindShopPool<Views::PurchasesView::DailyGemsPool>(container);
}

} // namespace Kestrix::Store
