/*
 * Turns the store's catalogue into rows of the shop screen and keeps them in step with purchases
 * and signals. Construct keeps the services and subscribes; a ready catalogue fills the list,
 * while a purchase, a refresh signal or Show empties it first and fills it again. UpdateCatalog
 * filters the entries, compares receipts with saved flags, passes what can be sold to CreateItem
 * and the differences to Report. CreateItem hangs pooled rows under content, and ClearItems walks
 * that same tree to give them back. Buy and trial buttons keep a product id, not a catalogue
 * entry, because entries do not outlive a new read.
 */
#include "monetisation/store/PurchasesView.h"

#include "board/purchases/ICatalogItem.h"
#include "board/purchases/IPurchaseUpgradeCommand.h"
#include "board/purchases/IPurchases.h"
#include "board/purchases/ShopSignals.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/data/PackData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/ads/IInterstitialController.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "monetisation/store/DailyGemDelivery.h"
#include "monetisation/store/IUpgradeTrialManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/IRandomSource.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace Kestrix::Views
{

namespace
{
using Data::ProductType;
using Id = Data::PurchaseData::Id;

std::string Flag(bool value)
{
    return value ? "True" : "False";
}

// Told by id and not by product type. CreateItem asks this before its switch on the type, so a
// delivery gets its own kind of row whatever type it is sold as.
bool IsDelivery(Id id)
{
    return id == Id::GemDelivery || id == Id::VipGemDelivery;
}

// "{0}" and the like as the text table gives it; a text that does not fit the format reads as it is.
std::string FormatOrAsIs(const std::string& format, int minutes)
{
    // This runs while rows are being built, so an exception let out here would leave the rest of
    // the catalogue without rows. As an example, "Try {0} min" with 15 reads "Try 15 min".
    try
    {
        return Engine::Format(format, minutes);
    }
    catch (const std::exception&)
    {
        return format;
    }
}
} // namespace

// The handlers capture this, so their connections are kept in members and end with the view.
void PurchasesView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(services);
    catalogReady_ = services_->purchases.OnCatalogReady().Add([this] { UpdateCatalog(); });
    purchased_ = services_->purchases.OnPurchaseSuccess().Add([this](const auto&) { ClearAndUpdate(); });
    closeAsked_ = services_->signals.Subscribe<CloseShopSignal>([this](const CloseShopSignal&) { Hide(); });
    refreshAsked_ = services_->signals.Subscribe<RefreshShopSignal>([this](const RefreshShopSignal&) { ClearAndUpdate(); });
    upgradesAsked_ = services_->signals.Subscribe<ShowUpgradeShopSignal>(
        [this](const ShowUpgradeShopSignal&)
        {
            // The filter comes before queueing because Show builds the rows from it, and Show may
            // run as soon as the view is queued.
            FilterUpgrades();
            QueueForDisplay();
        });
}

void PurchasesView::Start()
{
    // Without a button on the scene the view can still be closed through CloseShopSignal.
    if (CloseButton)
        close_ = CloseButton->onClick().Add([this] { InsertInterstitialIfNecessaryAndHide(); });
}

void PurchasesView::Show()
{
    if (services_)
    {
        services_->analytics.SendViewItemListEvent();
        services_->analytics.LogEvent("PurchaseShow", {});
    }
    // Rows are rebuilt before the base class shows the view, so purchases made since the last
    // opening are already taken into account.
    ClearAndUpdate();
    AbstractQueuedView::Show();
}

void PurchasesView::Hide()
{
    // Cleared even when the view is not active, so Hide also ends a filter that was set for an
    // opening that never came. The base Hide is called only for an active object.
    isFiltered_ = false;
    if (gameObject().activeSelf())
        AbstractQueuedView::Hide();
}

// Takes effect at the next rebuild; rows already on screen stay. The gem store event is sent for
// each call whose filter includes consumables, whether or not the view is then shown.
void PurchasesView::SetFilter(std::vector<ProductType> filter)
{
    filter_ = std::move(filter);
    isFiltered_ = true;
    if (services_ && std::find(filter_.begin(), filter_.end(), ProductType::Consumable) != filter_.end())
        services_->analytics.SendDesignEvent(Analytics::DesignEvent::ShowGemStore);
}

void PurchasesView::FilterGems()
{
    // Subscriptions pass the filter, but CreateItem makes a row for one only if its id is a gem
    // delivery.
    SetFilter({ProductType::Consumable, ProductType::Subscription});
}

void PurchasesView::FilterUpgrades()
{
    SetFilter({ProductType::NonConsumable});
}

void PurchasesView::ClearAndUpdate()
{
    ClearItems();
    UpdateCatalog();
}

// The close button takes this path. CloseShopSignal calls Hide alone and so asks for no
// interstitial.
void PurchasesView::InsertInterstitialIfNecessaryAndHide()
{
    Hide();
    if (services_)
        services_->interstitials.InsertInterstitialIfNecessary(Util::Ads::AdPlacementType::ClosePurchaseViewInterstitial,
                                                               nullptr);
}

bool PurchasesView::IsInFilter(const Store::ICatalogItem& item) const
{
    // A delivery that is already running is left out with or without a filter, and so is also
    // missing from the receipt comparison in UpdateCatalog.
    if (services_ && services_->saveManager.Settings().DailyDeliveries.contains(item.PurchaseId()))
        return false;
    return !isFiltered_ || std::find(filter_.begin(), filter_.end(), item.ProductType()) != filter_.end();
}

int PurchasesView::GetCurrencyAmount(const Zoravel::Data::GameData& gameData, Id id)
{
    for (const Data::PurchaseData& data : gameData.Purchases)
    {
        if (data.PurchaseId != id)
            continue;
        // Adds up only the gem items of the first definition with this id: a pack with 100 gems,
        // 50 gems and 3 of another currency gives 150.
        int gems = 0;
        if (data.PackData)
            for (const Data::CurrencyPackItem& item : data.PackData->currencyItems)
                if (item.currency == Data::CurrencyType::Gems)
                    gems += item.value;
        return gems;
    }
    return 0;
}

// Adds rows without removing those present, so a list that may already be filled needs ClearItems
// first, as ClearAndUpdate does. Does nothing before Construct, before the catalogue exists or
// without a content object.
void PurchasesView::UpdateCatalog()
{
    if (!services_)
        return;
    const auto* catalogue = services_->purchases.ProductCatalog();
    if (catalogue == nullptr || !content)
        return;
    UpdateBottomBanner();
    const SaveData::IPlayerSettings& settings = services_->saveManager.Settings();
    std::string mismatch, unpaid;
    for (const Store::ICatalogItem* item : *catalogue)
    {
        if (!IsInFilter(*item))
            continue;
        const std::string& key = item->ProductId();
        Engine::Debug::Log(Engine::Format("{0} HasReceipt: {1}", key, Flag(item->HasReceipt())));
        Engine::Debug::Log(Engine::Format("{0} AvailableForPurchase: {1}", key, Flag(item->AvailableForPurchase())));
        Engine::Debug::Log(Engine::Format("{0} HasRequirements: {1}", key, Flag(item->HasRequirements())));
        const bool bought = settings.HasPurchasedItem(item->PurchaseId());
        const bool lasting = item->ProductType() != ProductType::Consumable;
        // A receipt without a saved flag is a mismatch, a saved flag without a receipt is unpaid.
        // Both are noted before the row check below, so hidden products count too, but a filtered
        // shop compares only the types it lets through. Consumables are left out of both lists.
        if (lasting && item->HasReceipt() && !bought)
            mismatch += Engine::EnumToString(item->PurchaseId()) + ",";
        if (lasting && !item->HasReceipt() && bought)
            unpaid += Engine::EnumToString(item->PurchaseId()) + ",";
        // Either sign of ownership is enough to hide a lasting product, so one with a receipt but
        // no flag is not offered again. A consumable is hidden only while its saved flag is set.
        if (item->HideInStore() || (lasting && item->HasReceipt()) || !item->AvailableForPurchase() ||
            !item->HasRequirements() || bought)
            continue;
        CreateItem(*item);
    }
    // Drops the last comma, so "NoAds,AdPass," becomes "NoAds,AdPass". The check is needed because
    // pop_back on an empty string is undefined.
    if (!mismatch.empty())
        mismatch.pop_back();
    if (!unpaid.empty())
        unpaid.pop_back();
    Report(mismatch, unpaid);
}

// Compares with the list sent last, since rebuilds are frequent. If "NoAds" is a mismatch in two
// rebuilds, the first sends the event and the second is silent; once the list is empty, the
// resolved event goes out and the record is cleared, so a later "NoAds" is reported again.
void PurchasesView::Report(const std::string& mismatch, const std::string& unpaid)
{
    Analytics::IAnalyticsProvider& analytics = services_->analytics;
    const auto reportUnpaid = [&]
    {
        // An optional without a value is unequal to every string, so the first list that is not
        // empty is sent.
        if (!unpaid.empty() && unpaid != recordedUnpaid_)
        {
            analytics.LogEvent("PurchaseUnpaid", {{"ids", unpaid}});
            recordedUnpaid_ = unpaid;
        }
    };
    if (!mismatch.empty() && mismatch != recordedMismatch_)
    {
        analytics.LogEvent("PurchaseMismatch", {{"ids", mismatch}});
        recordedMismatch_ = mismatch;
        reportUnpaid();
        return;
    }
    if (mismatch.empty() && recordedMismatch_)
    {
        recordedMismatch_.reset();
        analytics.LogEvent("PurchaseMismatch_Resolved", {});
    }
    reportUnpaid();
}

void PurchasesView::UpdateBottomBanner()
{
    // All parts go off first, because the code below only switches parts on and would otherwise
    // leave the previous choice visible.
    for (const auto& part : {BonusNoAds, removeBannerTextField, UpgradeTrialAvailableBanner})
        if (part)
            part->SetActive(false);
    const bool boughtAnything = services_->saveManager.Settings().HasPurchasedAnyItem();
    const bool trial = services_->trials.AnyTrialAvailable();
    const auto noAds = [this]
    {
        if (BonusNoAds)
            BonusNoAds->SetActive(true);
        if (removeBannerTextField)
            removeBannerTextField->SetActive(true);
    };
    const auto trialBanner = [this]
    {
        if (UpgradeTrialAvailableBanner)
            UpgradeTrialAvailableBanner->SetActive(true);
    };
    // With nothing bought and a trial open, both banners qualify and a draw at each rebuild picks
    // one. A buyer sees the trial banner if there is a trial, and otherwise none.
    if (!boughtAnything && !trial)
        noAds();
    else if (!boughtAnything)
        services_->random.Range(0, 2) == 0 ? trialBanner() : noAds();
    else if (trial)
        trialBanner();
}

std::function<void()> PurchasesView::BuyAction(Id id)
{
    // The catalogue entry of the tap, read afresh: entries of an earlier read are gone.
    return [this, id]
    {
        // Without a catalogue, or with the product gone from it, the tap does nothing.
        if (const auto* catalogue = services_->purchases.ProductCatalog())
            for (const Store::ICatalogItem* item : *catalogue)
                if (item->PurchaseId() == id)
                    return services_->command.Invoke(*item);
    };
}

void PurchasesView::Place(Engine::GameObject& object, Engine::GameObject& parent)
{
    Engine::Transform& transform = object.transform();
    transform.SetParent(&parent.transform(), false);
    // A pooled object can carry scale and position from earlier use, so both are set again after
    // it gets its new parent.
    transform.SetLocalScale(Engine::Vector3::one());
    transform.SetLocalPosition(Engine::Vector3::zero());
}

// Expects services_ and content to be set, which UpdateCatalog checks before its loop.
void PurchasesView::CreateItem(const Store::ICatalogItem& item)
{
    const Services& s = *services_;
    const Id id = item.PurchaseId();
    if (IsDelivery(id))
    {
        auto& row = s.dailyGems.Spawn();
        Place(row.gameObject(), *content);
        row.SetGems(GetCurrencyAmount(s.gameData, id), Zoravel::Game::DailyGemDelivery::DailyGems(id),
                    Zoravel::Game::DailyGemDelivery::DeliveryTimeframe);
        row.Setup(item, BuyAction(id));
        items_.push_back(&row.gameObject());
        return;
    }
    switch (item.ProductType())
    {
    case ProductType::NonConsumable:
    {
        auto& row = s.upgrades.Spawn();
        Place(row.gameObject(), *content);
        const Data::PurchaseData* data = s.purchases.GetPurchaseData(id);
        std::string description = item.Description();
        // The game's own text replaces the store's description only if it is not empty and does
        // not contain the token. A lookup of "GEMS_INFO" that returns "GEMS_INFO" or "[GEMS_INFO]"
        // thus counts as untranslated, and the store's text stays.
        if (data != nullptr && !data->DescriptionTextToken.empty())
        {
            const std::string text = s.texts.GetLocalString(data->DescriptionTextToken);
            if (!text.empty() && text.find(data->DescriptionTextToken) == std::string::npos)
                description = text;
        }
        row.SetContent({description, !s.saveManager.Settings().HasPurchasedAnyItem() && id != Id::NoAds});
        row.Setup(item, BuyAction(id));
        // The trial is set in both cases: a row from the pool may still have the trial button of
        // the product it showed before, so without a trial it is given an empty text and no
        // action.
        if (s.trials.IsTrialAvailable(id))
            row.ConfigureTrial(FormatOrAsIs(s.texts.GetLocalString("TRY_UPGRADE_BUTTON"), s.trials.DurationInMinutes()),
                               [this, id]
                               {
                                   if (const auto* catalogue = services_->purchases.ProductCatalog())
                                       for (const Store::ICatalogItem* entry : *catalogue)
                                           if (entry->PurchaseId() == id)
                                               return services_->trials.TrialProduct(*entry);
                               });
        else
            row.ConfigureTrial({}, nullptr);
        items_.push_back(&row.gameObject());
        return;
    }
    case ProductType::Consumable:
    {
        // A shelf takes three cells, so seven packs fill shelves of 3, 3 and 1. Rows of other
        // kinds in between do not end a shelf: a later pack still goes to the open one higher up.
        if (activeShelf_ == nullptr || activeShelfCells_ > 2)
        {
            activeShelf_ = &s.shelves.Spawn();
            activeShelfCells_ = 0;
            Place(activeShelf_->gameObject(), *content);
            items_.push_back(&activeShelf_->gameObject());
        }
        auto& cell = s.gems.Spawn();
        // ClearItems picks the parent of the cells by the same rule. The two must agree, or cells
        // would not be found and given back.
        Engine::GameObject& shelf = activeShelf_->Contents ? *activeShelf_->Contents : activeShelf_->gameObject();
        Place(cell.gameObject(), shelf);
        cell.SetGems(GetCurrencyAmount(s.gameData, id));
        cell.Setup(item, BuyAction(id));
        ++activeShelfCells_;
        return;
    }
    case ProductType::Subscription:
        return;
    }
}

void PurchasesView::ClearItems()
{
    if (services_ && content)
    {
        Engine::Transform& parent = content->transform();
        // Runs backwards because detaching a child shortens the list. Going forwards, removing
        // child 0 would move child 1 to its place and the loop would skip it.
        for (int i = parent.childCount() - 1; i >= 0; --i)
        {
            Engine::GameObject& child = parent.GetChild(i).gameObject();
            // The component found decides which pool gets the object back. A child of none of the
            // three kinds is logged and stays where it is.
            if (auto* shelf = child.GetComponent<Zoravel::Views::MTXGemShelfView>())
            {
                Engine::Transform& cells = shelf->Contents ? shelf->Contents->transform() : child.transform();
                // Cells leave before their shelf is given back; otherwise the shelf would come out
                // of the pool later with old cells on it.
                for (int c = cells.childCount() - 1; c >= 0; --c)
                {
                    Engine::GameObject& cellObject = cells.GetChild(c).gameObject();
                    if (auto* cell = cellObject.GetComponent<Zoravel::Views::MTXGemItemView>())
                    {
                        cellObject.transform().SetParent(nullptr, false);
                        services_->gems.Despawn(*cell);
                    }
                }
                child.transform().SetParent(nullptr, false);
                services_->shelves.Despawn(*shelf);
            }
            else if (auto* upgrade = child.GetComponent<Zoravel::Views::MTXUpgradeItemView>())
            {
                child.transform().SetParent(nullptr, false);
                services_->upgrades.Despawn(*upgrade);
            }
            else if (auto* daily = child.GetComponent<Zoravel::Views::MTXDailyGemsItemView>())
            {
                child.transform().SetParent(nullptr, false);
                services_->dailyGems.Despawn(*daily);
            }
            else
                Engine::Debug::Log("Ooops");
        }
    }
    items_.clear();
    // The shelf is back in its pool by now, so the pointer must not be used again; the next gem
    // pack opens a new one.
    activeShelf_ = nullptr;
    activeShelfCells_ = 0;
}

} // namespace Kestrix::Views
