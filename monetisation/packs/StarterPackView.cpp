/*
 * Fills the pack screen from a pack and a store product, counts down to the offer's end, and
 * carries a purchase through to its reward. UpdatePackContents settles the kind of sale once, and
 * both the visible button and Buy follow that stored choice. Each purchase path ends in Complete,
 * reached by a callback that may run long after the click. Most steps check the services and the
 * pack first, so a screen that has not been constructed or filled does nothing.
 */
#include "monetisation/packs/StarterPackView.h"

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/purchases/ICatalogItem.h"
#include "board/purchases/IConfirmPurchaseCommand.h"
#include "board/purchases/IPurchases.h"
#include "board/purchases/IPurchaseUpgradeCommand.h"
#include "board/purchases/IPurchasesView.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/CostData.h"
#include "core/data/GameData.h"
#include "core/data/IPackData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "monetisation/packs/CurrencyText.h"
#include "monetisation/packs/IApplyPackCommand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrix::Views
{

namespace
{

// An advertised discount the prices can be worked out from.
bool UsableDiscount(float discount)
{
    // Staying below 1 keeps the divisor 1 - discount above zero in the original-price sums; a NaN
    // fails both comparisons and is refused too.
    return discount >= 0.0f && discount < 1.0f;
}

void SetShown(const Engine::Ref<Engine::UI::Button>& button, bool shown)
{
    // Works on the button's whole object, and an unset reference is skipped, so a template may
    // leave a button out.
    if (button)
        button->gameObject().SetActive(shown);
}

void SetShown(const Engine::Ref<Engine::UI::Text>& text, bool shown)
{
    if (text)
        text->gameObject().SetActive(shown);
}

void SetText(const Engine::Ref<Engine::UI::Text>& text, std::string value)
{
    if (text)
        text->SetText(std::move(value));
}

} // namespace

// The base view gets its own services first; the whole set is then kept, and its presence is what
// the other methods test before working.
void StarterPackView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(services);
}

void StarterPackView::Start()
{
    if (!services_)
        return;
    // Both buy buttons lead to Buy, which picks the payment from the current sale, so the handlers
    // need no change when the screen is refilled.
    if (buyButton)
        buy_ = buyButton->onClick().Add([this] { Buy(); });
    if (buyGemsButton)
        buyGems_ = buyGemsButton->onClick().Add([this] { Buy(); });
    if (closeButton)
        close_ = closeButton->onClick().Add([this] { Hide(); });
    // The device's language, whatever the text tables are overridden to.
    defaultCulture_ = services_->texts.DetectLanguage();
}

void StarterPackView::Update()
{
    AbstractQueuedView::Update();
    if (!services_ || !timeRemaining)
        return;
    // Written only when the shown second changes: a steady frame formats nothing.
    const auto seconds = static_cast<std::int64_t>(std::floor((offerEnd_ - services_->time.Now()).TotalSeconds()));
    // With 89.7 seconds left the floor gives 89, and nothing is written again until the value
    // drops to 88.
    if (seconds == shownSeconds_)
        return;
    shownSeconds_ = seconds;
    // Past the end the difference turns negative, so it is held at zero: -3 is shown as 0 seconds.
    timeRemaining->SetText(services_->formatter.FormatDurationWithSeconds(Engine::TimeSpan::FromSeconds(
        static_cast<double>(std::max<std::int64_t>(seconds, 0)))));
}

bool StarterPackView::IsActiveSelf() const
{
    return gameObject().activeSelf();
}

void StarterPackView::SetImage(Engine::SpritePtr picture)
{
    if (backgroundImage)
        backgroundImage->SetSprite(std::move(picture));
}

void StarterPackView::ClearCells()
{
    Engine::Transform* list = content.Get();
    if (list == nullptr)
        return;
    // Out of the list at once, destroyed at the frame's end.
    for (int i = list->childCount() - 1; i >= 0; --i)
    {
        // Counting down matters, because each detached child leaves the list and would shift the
        // index of those after it.
        Engine::Transform& child = list->GetChild(i);
        child.SetParent(nullptr, false);
        Engine::Destroy(child.gameObject());
    }
}

// Replaces everything the screen shows for one offer and keeps what a later purchase needs. The
// sale is settled before the buttons and prices are touched, since both depend on it.
void StarterPackView::UpdatePackContents(const std::string& title, std::vector<Packs::PackCell> contents,
                                         const Store::ICatalogItem* catalogItem, Packs::PackSale sale,
                                         std::shared_ptr<const Data::IPackData> packData,
                                         Engine::DateTime offerEndDate)
{
    // Without a pack the call changes nothing, and the previous offer stays on screen.
    if (!packData)
        return;
    offerEnd_ = offerEndDate;
    // Resets the last written second so that the next Update writes the new countdown, even if it
    // happens to match the old one.
    shownSeconds_ = -1;
    // Shared ownership keeps the pack alive until the purchase completes, however long the caller
    // holds it.
    pack_ = std::move(packData);
    const Data::IPackData& pack = *pack_;
    ClearCells();
    // Old cells are already gone at this point, so a pack that does not show dynamic items ends up
    // with an empty list.
    if (pack.ShowDynamicItems() && services_ && content)
        for (Packs::PackCell& cell : contents)
        {
            StarterPackItemView& view = services_->cells.Create(std::move(cell));
            view.transform().SetParent(content.Get(), false);
            view.transform().SetLocalScale(Engine::Vector3::one());
        }

    const float discount = pack.DiscountFactor();
    // A money sale without a store product becomes not for sale, which hides both buttons and
    // guarantees that the money branch below has a product to read. A gem sale needs no product
    // and passes unchanged.
    sale_ = catalogItem != nullptr ? sale : (sale == Packs::PackSale::ForMoney ? Packs::PackSale::NotForSale : sale);
    // Dropped before the branches so that a gem or unsold pack cannot keep the product id of an
    // earlier money offer.
    packCatalogItem_.reset();
    SetShown(buyButton, sale_ == Packs::PackSale::ForMoney);
    SetShown(buyGemsButton, sale_ == Packs::PackSale::ForGems);
    if (sale_ == Packs::PackSale::ForMoney)
    {
        // The id is copied rather than the pointer, because BuyForMoney finds the entry again in
        // the catalogue of that moment.
        packCatalogItem_ = catalogItem->PurchaseId();
        SetText(priceText, catalogItem->Price());
        // Packs with accessories or boosts show no undiscounted price.
        if (!pack.AccessoryItems().empty() || !pack.BoostItems().empty())
            origPriceHidden_ = true;
        const bool original = UsableDiscount(discount) && !origPriceHidden_;
        // Works back from the discounted price: 4.99 at a discount of 0.5 gives 4.99 / 0.5 = 9.98.
        if (original)
            SetText(origPriceText, Packs::CurrencyText(catalogItem->PriceValue().ToDouble() / (1.0 - discount),
                                                       defaultCulture_));
        SetShown(origPriceText, original);
    }
    else if (sale_ == Packs::PackSale::ForGems)
    {
        SetText(gemPriceText, Engine::Format("{0}", pack.GemCost()));
        const bool original = UsableDiscount(discount);
        // Rounded down to whole gems: a cost of 100 at a discount of 0.25 gives 100 / 0.75 =
        // 133.33, shown as 133.
        if (original)
            SetText(origGemPriceText, Engine::Format("{0}", static_cast<long long>(std::floor(
                                                                static_cast<double>(pack.GemCost()) / (1.0 - discount)))));
        SetShown(origGemPriceText, original);
    }

    if (services_)
    {
        // The pack's wish to hide the label wins over any discount. A usable discount above zero
        // is shown as a percentage, 0.25 becoming 25, while zero or an unusable value falls
        // through to the "HOT" text.
        if (pack.HideDiscountText())
            SetText(discountAmountText, "");
        else if (discount > std::numeric_limits<float>::denorm_min() && UsableDiscount(discount))
            SetText(discountAmountText,
                    Engine::Format("{0}% {1}!", discount * 100.0f, services_->texts.GetLocalString("OFF")));
        else
            SetText(discountAmountText, services_->texts.GetLocalString("HOT"));
    }
    SetText(titleText, title);
}

void StarterPackView::Buy()
{
    // An offer that is not for sale matches neither branch, so a click then has no effect.
    if (sale_ == Packs::PackSale::ForMoney)
        BuyForMoney();
    else if (sale_ == Packs::PackSale::ForGems)
        BuyForGems();
}

void StarterPackView::BuyForMoney()
{
    // The product id is set only for a money sale, so this also stops a direct call while the
    // screen shows another kind of offer.
    if (!services_ || !pack_ || !packCatalogItem_)
        return;
    // Catalogue entries last until the next read: the product is looked up afresh.
    const std::vector<const Store::ICatalogItem*>* catalog = services_->purchases.ProductCatalog();
    if (catalog == nullptr)
        return;
    const Store::ICatalogItem* product = nullptr;
    for (const Store::ICatalogItem* item : *catalog)
        if (item->PurchaseId() == *packCatalogItem_)
        {
            product = item;
            break;
        }
    // The product may have left the catalogue since the screen was filled; the screen then stays
    // open and no purchase starts.
    if (product == nullptr)
        return;
    // The screen is taken down before the store is asked, so Complete usually finds it inactive
    // already.
    Hide();
    // The callback holds a reference it can test instead of this, as the view may be destroyed
    // before the store answers.
    Engine::Ref<StarterPackView> self(*this);
    services_->purchaseCommand.Invoke(
        *product,
        [self]
        {
            if (self)
                self->Complete(false);
        },
        false);
}

void StarterPackView::BuyForGems()
{
    if (!services_ || !pack_)
        return;
    const Services& s = *services_;
    // A balance equal to the cost is enough; only a shortfall leads to the shop, filtered to gems,
    // and ends the attempt without a confirmation.
    if (pack_->GemCost() > s.wallet.GemBalance())
    {
        s.shop.FilterGems();
        s.shop.QueueForDisplay();
        return;
    }
    // The screen stays up behind the confirmation, and no gems are taken until its callback
    // reaches Complete.
    Engine::Ref<StarterPackView> self(*this);
    s.confirmPurchase.Invoke(s.texts.GetLocalString("SPECIAL_OFFER"), IconSprite(s.gameData.GiftIcon),
                             Zoravel::Data::CostData{Data::CurrencyType::Gems, static_cast<float>(pack_->GemCost())},
                             [self]
                             {
                                 if (self)
                                     self->Complete(true);
                             });
}

// Finishes a purchase of either kind: grant, charge, record, save, then hide, celebrate and
// report. The offer id is worked out before the grant and used for both the record and the report,
// so the two agree.
void StarterPackView::Complete(bool boughtForGems)
{
    if (!services_ || !pack_)
        return;
    const Services& s = *services_;
    // Held here: granting can refill this screen with another pack.
    const std::shared_ptr<const Data::IPackData> pack = pack_;
    // A pack without its own id is recorded under the name of its catalogue id.
    const std::string offerId = pack->PackId().empty() ? Engine::EnumToString(pack->CatalogId()) : pack->PackId();
    // A gem purchase is granted here in every case, a money purchase only if no one else grants
    // it.
    if (boughtForGems || grantMoneyPurchases)
        s.applyPack.Invoke(*pack, true);
    // The charge is a negative reward: a cost of 300 is passed as -300. The cast precedes the
    // minus so that the negation is done in 64 bits.
    if (boughtForGems)
        s.wallet.RewardGems(-static_cast<std::int64_t>(pack->GemCost()), Zoravel::Game::GemRewardReason::BundleOffer);
    // Added before ForceSave, so that the save includes the bought offer.
    s.saveManager.Settings().PurchasedOfferIds.push_back(offerId);
    s.saveManager.ForceSave();
    // Mainly for gem purchases, as the money path hid the screen before going to the store.
    if (gameObject().activeSelf())
        Hide();
    s.celebrations.Invoke(s.texts.GetLocalString("SPECIAL_OFFER"), s.texts.GetLocalString("PURCHASE_SUCCESS"),
                          IconSprite(s.gameData.GiftIcon), 3, false);
    s.analytics.LogEvent("OfferBuy", {{"OfferId", offerId}});
}

} // namespace Kestrix::Views
