/*
 * Declares the shop view with its row pools, its services, its scene references and the state it
 * keeps between two rebuilds. Construct has to run first, since the catalogue code does nothing
 * while services_ is empty. The Filter methods only choose what the next rebuild shows,
 * ClearAndUpdate performs a rebuild, and Hide drops the filter. The view owns neither services nor
 * rows: it borrows rows from the pools and has to return each to the pool it came from.
 */
#pragma once

#include "board/purchases/IPurchasesView.h"
#include "core/data/ProductType.h"
#include "core/views/AbstractQueuedView.h"
#include "monetisation/store/MTXDailyGemsItemView.h"
#include "monetisation/store/MTXGemItemView.h"
#include "monetisation/store/MTXGemShelfView.h"
#include "monetisation/store/MTXUpgradeItemView.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/di/Pool.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include "board/purchases/IPurchaseUpgradeCommand.h"
#include "board/purchases/IPurchases.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/ads/IInterstitialController.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "monetisation/store/IUpgradeTrialManager.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/IRandomSource.h"

#include <optional>
#include <string>
#include <vector>

namespace Kestrix::Views
{

// The shop of real-money products: upgrades as rows with a free-trial button, gem packs as cells
// on shelves of three, gem deliveries as rows of their own, optionally limited to upgrades or to
// gem products from the opening call to the next Hide. Rows come from pools under "MTXItems" and
// go back to them on every rebuild. Differences between the store's receipts and the saved
// purchase flags are reported to analytics, each distinct list once; nothing is repaired here.
class PurchasesView final : public AbstractQueuedView, public IPurchasesView, public Di::Injectable<PurchasesView>
{
public:
    static constexpr const char* Group = "MTXItems";
    // Each pool is a type of its own, which lets InjectConstruct ask for it by type.
    struct UpgradePool final : Di::Pool<Zoravel::Views::MTXUpgradeItemView>
    {
        static constexpr const char* TemplatePath = "Prefabs/pnlMTXUpgrade";
        static constexpr int InitialSize = 6;
    };
    struct ShelfPool final : Di::Pool<Zoravel::Views::MTXGemShelfView>
    {
        static constexpr const char* TemplatePath = "Prefabs/pnlMTXGemShelf";
        static constexpr int InitialSize = 7;
    };
    struct GemPool final : Di::Pool<Zoravel::Views::MTXGemItemView>
    {
        static constexpr const char* TemplatePath = "Prefabs/pnlMTXGems";
        static constexpr int InitialSize = 7;
    };
    struct DailyGemsPool final : Di::Pool<Zoravel::Views::MTXDailyGemsItemView>
    {
        static constexpr const char* TemplatePath = "Prefabs/pnlMTXDailyGems";
        static constexpr int InitialSize = 2;
    };

    // Holds references, so everything named here must outlive the view. The members follow the
    // order of InjectConstruct, whose first three types belong to view; a new service has to go in
    // at the same place in both.
    struct Services
    {
        AbstractView::Services view;
        Store::IPurchases& purchases;
        Store::IPurchaseUpgradeCommand& command;
        Util::IServerSettings& remote;
        Util::Ads::IInterstitialController& interstitials;
        Analytics::IAnalyticsProvider& analytics;
        SaveData::ISaveManager& saveManager;
        Zoravel::Game::IUpgradeTrialManager& trials;
        Localization::ILocalizedTextProvider& texts;
        const Zoravel::Data::GameData& gameData;
        UpgradePool& upgrades;
        ShelfPool& shelves;
        GemPool& gems;
        DailyGemsPool& dailyGems;
        Engine::IRandomSource& random;
        Di::SignalBus& signals;
    };
    using InjectConstruct =
        Di::Deps<ISharedOverlayView&, AudioClips&, IViewDisplayManager&, Store::IPurchases&,
                 Store::IPurchaseUpgradeCommand&, Util::IServerSettings&, Util::Ads::IInterstitialController&,
                 Analytics::IAnalyticsProvider&, SaveData::ISaveManager&, Zoravel::Game::IUpgradeTrialManager&,
                 Localization::ILocalizedTextProvider&, const Zoravel::Data::GameData&, UpgradePool&, ShelfPool&,
                 GemPool&, DailyGemsPool&, Engine::IRandomSource&, Di::SignalBus&>;
    void Construct(Services services);

    // Set on the scene.
    Engine::Ref<Engine::GameObject> content;
    // Each of these may be left unset, as the code checks before use. BonusNoAds and
    // removeBannerTextField are switched on together, UpgradeTrialAvailableBanner in place of
    // them.
    Engine::Ref<Engine::GameObject> BonusNoAds;
    Engine::Ref<Engine::GameObject> removeBannerTextField;
    Engine::Ref<Engine::GameObject> UpgradeTrialAvailableBanner;
    // Read once, in Start, so a button assigned later is not connected.
    Engine::Ref<Engine::UI::Button> CloseButton;

    void QueueForDisplay() override { AbstractQueuedView::QueueForDisplay(); }
    void Show() override;
    bool DestroyOnClose() const override { return AbstractQueuedView::DestroyOnClose(); }
    void SetDestroyOnClose(bool destroyOnClose) override { AbstractQueuedView::SetDestroyOnClose(destroyOnClose); }
    void Destroy() override { AbstractQueuedView::Destroy(); }

    void ClearItems() override;
    void UpdateCatalog() override;
    void FilterGems() override;
    void FilterUpgrades() override;
    void Hide() override;
    // Drops only the flag: the rows on screen stay until the next rebuild, and the old list in
    // filter_ is ignored.
    void Unfiltered() { isFiltered_ = false; }
    void ClearAndUpdate();
    // The close button: hide, then the break's interstitial.
    void InsertInterstitialIfNecessaryAndHide();

    // The gems of a product's pack in the game data (0 without one).
    static int GetCurrencyAmount(const Zoravel::Data::GameData& gameData, Data::PurchaseData::Id id);
    // False for a gem delivery that is already running, even when no filter is set.
    bool IsInFilter(const Store::ICatalogItem& item) const;
    bool isFiltered() const { return isFiltered_; }

protected:
    void Start() override;

private:
    void SetFilter(std::vector<Data::ProductType> filter);
    void UpdateBottomBanner();
    void CreateItem(const Store::ICatalogItem& item);
    void Place(Engine::GameObject& object, Engine::GameObject& parent);
    // The returned function captures this, so it may be called only while the view exists.
    std::function<void()> BuyAction(Data::PurchaseData::Id id);
    // Takes ids joined by commas in catalogue order. They are compared as plain text, so the same
    // ids in another order count as a new list.
    void Report(const std::string& mismatch, const std::string& unpaid);

    // Optional because the struct holds references and cannot exist before Construct supplies
    // them.
    std::optional<Services> services_;
    bool isFiltered_ = false;
    // Has a meaning only while isFiltered_ is true.
    std::vector<Data::ProductType> filter_;
    // The mismatch list sent last. No value means that none is open, so no resolved event is due.
    std::optional<std::string> recordedMismatch_;
    // The unpaid list sent last. Unlike the mismatch record it is not cleared when the list
    // becomes empty, so the same ids coming back are not sent again.
    std::optional<std::string> recordedUnpaid_;
    // Points to a shelf borrowed from the pool, the one that gem packs are being added to. Null
    // after ClearItems and until the first pack.
    Zoravel::Views::MTXGemShelfView* activeShelf_ = nullptr;
    // Runs from 0 to 3; at 3 the next pack opens a new shelf.
    int activeShelfCells_ = 0;
    std::vector<Engine::GameObject*> items_;
    // Members are destroyed in reverse order, so with the connections last, the handlers are cut
    // off before the state they use is gone.
    Engine::ScopedConnection catalogReady_;
    Engine::ScopedConnection purchased_;
    Engine::ScopedConnection close_;
    Engine::ScopedConnection closeAsked_;
    Engine::ScopedConnection refreshAsked_;
    Engine::ScopedConnection upgradesAsked_;
};

} // namespace Kestrix::Views
