/*
 * Declares a screen that holds one offer at a time. UpdatePackContents stores the pack, the sale,
 * the product id and the end time; Update reads the end time each frame, and the purchase methods
 * read the rest. These fields belong together, so they should change only as a set. Construct has
 * to come before Start, which connects no buttons without the services.
 */
#pragma once

#include "core/data/PurchaseData.h"
#include "core/util/localization/Language.h"
#include "core/views/AbstractQueuedView.h"
#include "monetisation/packs/IPackView.h"
#include "monetisation/packs/StarterPackItemView.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <optional>

namespace Engine
{
class Transform;
}

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Util
{
class NumberFormatter;
class ITimeProvider;
} // namespace Kestrix::Util

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Store
{
class IPurchases;
class IPurchaseUpgradeCommand;
} // namespace Kestrix::Store

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Zoravel::Data
{
struct GameData;
}

namespace Zoravel::Game
{
class ICurrencyTracker;
}

namespace Zoravel::Commands
{
class IApplyPackCommand;
class IConfirmPurchaseCommand;
class IShowFancyUnlockCommand;
} // namespace Zoravel::Commands

namespace Kestrix::Views
{

class IPurchasesView;

// The pack screen: contents, price with the undiscounted price, the discount label and the time
// left, bought for money through the store or for gems after a confirmation. A completed purchase
// records the offer as bought, saves, celebrates and reports "OfferBuy".
class StarterPackView final : public AbstractQueuedView, public Packs::IPackView, public Di::Injectable<StarterPackView>
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlStarterPack";
    struct Factory final : Di::Factory<StarterPackView>
    {
    };

    // Apart from the base view's set, these are references, so the objects behind them must
    // outlive the screen. From the formatter on, the order matches the dependency list below; keep
    // the two in step when adding a service.
    struct Services
    {
        AbstractView::Services view;
        const Util::NumberFormatter& formatter;
        const Localization::ILocalizedTextProvider& texts;
        Store::IPurchases& purchases;
        Store::IPurchaseUpgradeCommand& purchaseCommand;
        Zoravel::Commands::IConfirmPurchaseCommand& confirmPurchase;
        Zoravel::Commands::IApplyPackCommand& applyPack;
        Zoravel::Game::ICurrencyTracker& wallet;
        IPurchasesView& shop;
        SaveData::ISaveManager& saveManager;
        Zoravel::Commands::IShowFancyUnlockCommand& celebrations;
        Analytics::IAnalyticsProvider& analytics;
        const Zoravel::Data::GameData& gameData;
        Util::ITimeProvider& time;
        StarterPackItemView::Factory& cells;
    };
    using InjectConstruct =
        Di::Deps<ISharedOverlayView&, AudioClips&, IViewDisplayManager&, const Util::NumberFormatter&,
                 const Localization::ILocalizedTextProvider&, Store::IPurchases&, Store::IPurchaseUpgradeCommand&,
                 Zoravel::Commands::IConfirmPurchaseCommand&, Zoravel::Commands::IApplyPackCommand&,
                 Zoravel::Game::ICurrencyTracker&, IPurchasesView&, SaveData::ISaveManager&,
                 Zoravel::Commands::IShowFancyUnlockCommand&, Analytics::IAnalyticsProvider&,
                 const Zoravel::Data::GameData&, Util::ITimeProvider&, StarterPackItemView::Factory&>;
    void Construct(Services services);

    // Set on the scene.
    Engine::Ref<Engine::UI::Text> titleText;
    // Parent of the content cells. Every child is removed on each refill, so nothing permanent
    // should be placed under it.
    Engine::Ref<Engine::Transform> content;
    Engine::Ref<Engine::UI::Text> priceText;
    Engine::Ref<Engine::UI::Text> origPriceText;
    Engine::Ref<Engine::UI::Text> gemPriceText;
    Engine::Ref<Engine::UI::Text> origGemPriceText;
    Engine::Ref<Engine::UI::Text> discountAmountText;
    Engine::Ref<Engine::UI::Text> timeRemaining;
    Engine::Ref<Engine::UI::Button> buyButton;
    Engine::Ref<Engine::UI::Button> buyGemsButton;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Image> backgroundImage;
    // False for the starter and explorer offers, whose controller grants a money purchase when
    // the store announces it; the completion then only records it.
    bool grantMoneyPurchases = true;

    // Takes over the cells and shares ownership of the pack, but reads the catalogue item only
    // during the call. It may be called again at any time to show another offer.
    void UpdatePackContents(const std::string& title, std::vector<Packs::PackCell> contents,
                            const Store::ICatalogItem* catalogItem, Packs::PackSale sale,
                            std::shared_ptr<const Data::IPackData> packData, Engine::DateTime offerEndDate) override;
    // Names the base class because an unqualified call would come back to this override and never
    // end.
    void QueueForDisplay() override { AbstractQueuedView::QueueForDisplay(); }
    void Hide() override { AbstractQueuedView::Hide(); }
    bool IsActiveSelf() const override;
    void SetImage(Engine::SpritePtr picture) override;

    // The buy button's action: for money with a product, else for gems.
    void Buy();
    // Starts the store purchase and returns; the outcome arrives through a callback, with the
    // screen already hidden.
    void BuyForMoney();
    // Opens a confirmation, or the shop when the balance falls short of the cost.
    void BuyForGems();

    // English until Start has run, then the device's language; it formats the undiscounted money
    // price.
    Localization::Language defaultCulture() const { return defaultCulture_; }

protected:
    void Start() override;
    void Update() override;

private:
    // Called from the purchase callbacks; the flag tells whether the gems still have to be taken
    // and the pack granted regardless of grantMoneyPurchases.
    void Complete(bool boughtForGems);
    void ClearCells();

    // Empty until Construct. It is optional because a struct with reference members cannot exist
    // before they are bound.
    std::optional<Services> services_;
    // The pack on screen, null until the first refill. Complete takes its own copy, since a grant
    // may replace this one.
    std::shared_ptr<const Data::IPackData> pack_;
    // Has a value only while the offer is for money, and serves to look the product up again at
    // the click.
    std::optional<Data::PurchaseData::Id> packCatalogItem_;
    // The sale as settled against the catalogue, which may differ from the one passed in.
    Packs::PackSale sale_ = Packs::PackSale::NotForSale;
    Engine::DateTime offerEnd_;
    // The second last written to the countdown; a refill sets it back to -1 to force a fresh
    // write.
    std::int64_t shownSeconds_ = -1;
    bool origPriceHidden_ = false;
    Localization::Language defaultCulture_ = Localization::Language::en;
    // The handlers capture this, so their connections are held as members and share the view's
    // lifetime.
    Engine::ScopedConnection buy_;
    Engine::ScopedConnection buyGems_;
    Engine::ScopedConnection close_;
};

} // namespace Kestrix::Views
