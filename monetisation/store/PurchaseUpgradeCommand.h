#pragma once

#include "board/celebrations/FancyUnlockView.h"
#include "board/purchases/IPurchaseUpgradeCommand.h"
#include "board/purchases/IPurchases.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"

#include <functional>
#include <optional>
#include <string>

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Views
{
class IPopupDialogView;
}

namespace Di
{
class SignalBus;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
class FacebookWrapper;
class AdjustProvider;
} // namespace Kestrix::Analytics

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Views
{
class CommonUISprites;
}

namespace Kestrix::Store
{

// Buys a real-money product: a status popup without a close button while the store works, the
// shop closed, then the celebration and the purchase's analytics on success, or the store's
// reason with a close button on failure. It listens to the store only while its purchase is
// under way, and only the product it asked for answers it: a grant of another product (a pending
// one the store hands over again) leaves it waiting.
class PurchaseUpgradeCommand final : public IPurchaseUpgradeCommand
{
public:
    using Interfaces = Di::Implements<IPurchaseUpgradeCommand>;
    using Inject = Di::Deps<Localization::ILocalizedTextProvider&, Di::SignalBus&, Views::IPopupDialogView&,
                            IPurchases&, Analytics::IAnalyticsProvider&, SaveData::ISaveManager&,
                            Zoravel::Game::FancyUnlockView::Pool&, Zoravel::Views::CommonUISprites&,
                            Analytics::FacebookWrapper&, Analytics::AdjustProvider&>;
    PurchaseUpgradeCommand(Localization::ILocalizedTextProvider& texts, Di::SignalBus& signals,
                           Views::IPopupDialogView& popup, IPurchases& purchases,
                           Analytics::IAnalyticsProvider& analytics, SaveData::ISaveManager& saveManager,
                           Zoravel::Game::FancyUnlockView::Pool& celebrations, Zoravel::Views::CommonUISprites& sprites,
                           Analytics::FacebookWrapper& social, Analytics::AdjustProvider& attribution);

    void Invoke(const ICatalogItem& item) override;
    void Invoke(Data::PurchaseData::Id productId) override;
    void Invoke(const ICatalogItem& item, std::function<void()> onSuccess, bool showFancyUnlock) override;

private:
    void HandlePurchase(const ICatalogItem& item);
    void PurchaseSuccessful(const ::Services::StoreProduct& product);
    void PurchaseFailed(::Services::StoreErrorCode code, const std::string& description);
    void RecordPurchaseEvent(const ::Services::StoreProduct& product);
    void Unsubscribe();

    Localization::ILocalizedTextProvider& texts_;
    Di::SignalBus& signals_;
    Views::IPopupDialogView& popup_;
    IPurchases& purchases_;
    Analytics::IAnalyticsProvider& analytics_;
    SaveData::ISaveManager& saveManager_;
    Zoravel::Game::FancyUnlockView::Pool& celebrations_;
    Zoravel::Views::CommonUISprites& sprites_;
    Analytics::FacebookWrapper& social_;
    Analytics::AdjustProvider& attribution_;

    std::function<void()> onSuccess_;
    bool showFancyUnlock_ = true;
    // The product key of the purchase under way.
    std::optional<std::string> waitingFor_;
    Engine::ScopedConnection succeeded_;
    Engine::ScopedConnection failed_;
};

} // namespace Kestrix::Store
