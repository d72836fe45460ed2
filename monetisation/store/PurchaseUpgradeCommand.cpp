/*
 * Runs one real-money purchase from the request to its outcome. The Invoke overloads find the item
 * and set the success options, then HandlePurchase connects to the store events, puts up the popup
 * and asks for the product. The answer comes back through those events to PurchaseSuccessful or
 * PurchaseFailed, and both end the wait with Unsubscribe. The key, the callback and the
 * celebration flag are members, so the command carries the state of a single purchase at a time.
 */
#include "monetisation/store/PurchaseUpgradeCommand.h"

#include "board/hud/CommonUISprites.h"
#include "board/purchases/ICatalogItem.h"
#include "board/purchases/ShopSignals.h"
#include "core/analytics/AdjustProvider.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "core/views/dialogs/IPopupDialogView.h"
#include "monetisation/store/CatalogItem.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"

#include <stdexcept>

namespace Kestrix::Store
{

namespace
{
// Gives the world and the unlock strategy as text for the analytics parameters, by way of Format.
std::string NameOf(auto value)
{
    return Engine::Format("{0}", value);
}
} // namespace

// Keeps references only, so the services must outlive the command.
PurchaseUpgradeCommand::PurchaseUpgradeCommand(Localization::ILocalizedTextProvider& texts,
                                               Di::SignalBus& signals, Views::IPopupDialogView& popup,
                                               IPurchases& purchases, Analytics::IAnalyticsProvider& analytics,
                                               SaveData::ISaveManager& saveManager,
                                               Zoravel::Game::FancyUnlockView::Pool& celebrations,
                                               Zoravel::Views::CommonUISprites& sprites,
                                               Analytics::FacebookWrapper& social, Analytics::AdjustProvider& attribution)
    : texts_(texts), signals_(signals), popup_(popup), purchases_(purchases), analytics_(analytics),
      saveManager_(saveManager), celebrations_(celebrations), sprites_(sprites), social_(social),
      attribution_(attribution)
{
}

void PurchaseUpgradeCommand::Invoke(const ICatalogItem& item)
{
    showFancyUnlock_ = true;
    HandlePurchase(item);
}

// Searches a freshly built catalogue, whose entries last until the next read. It throws when the
// store has not answered yet, since the catalogue is then null, and when no entry has the id.
void PurchaseUpgradeCommand::Invoke(Data::PurchaseData::Id productId)
{
    if (const auto* catalogue = purchases_.ProductCatalog())
        for (const ICatalogItem* item : *catalogue)
            if (item->PurchaseId() == productId)
            {
                showFancyUnlock_ = true;
                return HandlePurchase(*item);
            }
    throw std::runtime_error(Engine::Format("Item not found with id {0}", Engine::EnumToString(productId)));
}

// The callback runs once after a success and is dropped on a failure; an empty one is allowed.
void PurchaseUpgradeCommand::Invoke(const ICatalogItem& item, std::function<void()> onSuccess, bool showFancyUnlock)
{
    onSuccess_ = std::move(onSuccess);
    showFancyUnlock_ = showFancyUnlock;
    HandlePurchase(item);
}

// The order matters: the store can refuse within PurchaseProduct itself, so the listeners and the
// waiting popup must be in place before that call. Otherwise the refusal would go unheard, or the
// waiting popup would cover its message.
void PurchaseUpgradeCommand::HandlePurchase(const ICatalogItem& item)
{
    const Data::PurchaseData::Id id = item.PurchaseId();
    // The same enum name is the key under which Purchases registers the product, so the success
    // handler can compare the two as strings.
    waitingFor_ = Engine::EnumToString(id);
    succeeded_ = purchases_.OnPurchaseSuccess().Add([this](const ::Services::StoreProduct& product)
                                                    { PurchaseSuccessful(product); });
    failed_ = purchases_.OnPurchaseFailure().Add([this](::Services::StoreErrorCode code, const std::string& description)
                                                 { PurchaseFailed(code, description); });
    analytics_.SendBeginCheckoutEvent();
    analytics_.LogEvent("PurchaseStartBuy", {});
    // Both outcomes enable the button again.
    popup_.SetCloseButtonEnabled(false);
    popup_.Display(texts_.GetLocalString("STATUS_PURCHASING"), popup_.IconOptions().Bundle, Views::PopupOptions::None,
                   false);
    signals_.Fire(Views::CloseShopSignal{});
    // The item may be a catalogue entry that the purchase rebuilds; only its id is used from here.
    purchases_.PurchaseProduct(id);
}

// Reports the sale, swaps the popup for the celebration, refreshes the shop and runs the caller's
// callback last. By now the purchase has been marked and saved by Purchases, so a shop refreshed
// from here can read the new state.
void PurchaseUpgradeCommand::PurchaseSuccessful(const ::Services::StoreProduct& product)
{
    if (!waitingFor_ || product.definition.key != *waitingFor_)
        return;
    analytics_.LogEvent("PurchaseSuccessful", {});
    social_.LogAppEvent("PurchaseSuccessful");
    // A float is enough for these two services; the business event works from the exact price
    // instead.
    const float price = product.metadata.localizedPrice.ToFloat();
    social_.LogPurchase(price, product.metadata.isoCurrencyCode);
    attribution_.LogPurchase(price, product.metadata.isoCurrencyCode, product.transactionId);

    // Stays empty when the key is no known id or has no purchase data, and the celebration is then
    // set up without an icon.
    Engine::SpritePtr icon;
    if (const auto id = Engine::EnumParse<Data::PurchaseData::Id>(product.definition.key))
        if (const Data::PurchaseData* data = purchases_.GetPurchaseData(*id))
            icon = Views::IconSprite(data->Icon);
    popup_.SetCloseButtonEnabled(true);
    // The status popup goes before the celebration is queued.
    popup_.Hide();

    if (showFancyUnlock_)
    {
        Zoravel::Game::FancyUnlockView& view = celebrations_.Spawn();
        view.PlaceUnderCameraCanvas();
        view.SetDestroyOnClose(true);
        const std::string title = texts_.GetLocalString("PURCHASE_SUCCESS");
        const std::string description = CatalogItem::CleanTitle(product.metadata.localizedTitle);
        if (icon)
            view.SetupUnlock(Zoravel::Game::FancyUnlockType::BuyItem, title, description, icon, view.ActiveWorldColor());
        else
            view.SetupUnlock(Zoravel::Game::FancyUnlockType::BuyItem, title, description, view.ActiveWorldColor());
        view.QueueForDisplay();
    }
    RecordPurchaseEvent(product);
    signals_.Fire(Views::RefreshShopSignal{});
    Unsubscribe();
    // The callback is moved out and the member cleared before the call, after the listeners are
    // gone. A callback that starts another purchase through this command therefore keeps its new
    // callback and connections.
    std::function<void()> onSuccess = std::move(onSuccess_);
    onSuccess_ = nullptr;
    if (onSuccess)
        onSuccess();
}

// Stops listening, then replaces the waiting popup with the localised heading, a colon and the
// store's description on the next line. The error code is not shown.
void PurchaseUpgradeCommand::PurchaseFailed(::Services::StoreErrorCode, const std::string& description)
{
    Unsubscribe();
    onSuccess_ = nullptr;
    popup_.SetCloseButtonEnabled(true);
    popup_.Display(texts_.GetLocalString("PURCHASE_FAILED") + ":\n " + description, sprites_.FailureCharacterIcon,
                   Views::PopupOptions::ShowCloseButton, true);
}

// Sends three records: the design event, the business event with the price in cents, and a
// snapshot of the player's progress.
void PurchaseUpgradeCommand::RecordPurchaseEvent(const ::Services::StoreProduct& product)
{
    analytics_.SendDesignEvent(Analytics::DesignEvent::CompletePurchasedUpgrade);
    // Exact cents: 4.99 is 499, never 498.
    const std::int64_t cents = product.metadata.localizedPrice.TimesTruncated(100).value_or(0);
    analytics_.SendBusinessEvent(product.metadata.isoCurrencyCode, static_cast<std::int32_t>(cents),
                                 Engine::EnumToString(product.definition.type), product.definition.key, "Upgrade");
    // The settings and the player data each have a total play time; the first is sent as
    // GameTimeSec, the second as TarnwickTimeSec.
    const SaveData::IPlayerSettings& settings = saveManager_.Settings();
    const SaveData::IPlayerData& world = saveManager_.PlayerData();
    analytics_.LogEvent("PurchaseComplete",
                        {{"XpLevel", Engine::Invariant::ToString(world.ExperienceLevel)},
                         {"World", NameOf(settings.CurrentWorld())},
                         {"MergePoints", Engine::Invariant::ToString(settings.MergePoints)},
                         {"GameTimeSec", Engine::Invariant::ToString(settings.TotalPlayTimeSeconds)},
                         {"TarnwickTimeSec", Engine::Invariant::ToString(world.TotalPlayTimeSeconds)},
                         {"WorldUnlockStrategy", NameOf(settings.WorldUnlockStrategy)}});
}

// Clearing the key as well as the connections makes the success handler ignore a product that
// still reaches it.
void PurchaseUpgradeCommand::Unsubscribe()
{
    waitingFor_.reset();
    succeeded_.Disconnect();
    failed_.Disconnect();
}

} // namespace Kestrix::Store
