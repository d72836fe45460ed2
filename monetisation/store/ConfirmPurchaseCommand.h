#pragma once

#include "board/purchases/IConfirmPurchaseCommand.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "platform/di/Deps.h"

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Zoravel::Commands
{

// The yes-no question before a spend: the purchase's name over the buy line of its currency, with
// the price on the yes button. The popup sits on the camera canvas and destroys itself on close.
class ConfirmPurchaseCommand final : public IConfirmPurchaseCommand
{
public:
    using Interfaces = Di::Implements<IConfirmPurchaseCommand>;
    using Inject = Di::Deps<Kestrix::Views::QuestionPopupView::Factory&,
                            const Kestrix::Localization::ILocalizedTextProvider&>;

    ConfirmPurchaseCommand(Kestrix::Views::QuestionPopupView::Factory& popups,
                           const Kestrix::Localization::ILocalizedTextProvider& texts)
        : popups_(popups), texts_(texts)
    {
    }

    void Invoke(const std::string& purchaseName, Engine::SpritePtr icon, const Data::CostData& cost,
                std::function<void()> yesCallback) override;
    Engine::Sink<Kestrix::Views::QuestionPopupView&> OnInvoke() override { return onInvoke_; }

    // The localisation token of each currency's buy line.
    static const char* BuyLineToken(Kestrix::Data::CurrencyType currency);

private:
    Kestrix::Views::QuestionPopupView::Factory& popups_;
    const Kestrix::Localization::ILocalizedTextProvider& texts_;
    Engine::Event<Kestrix::Views::QuestionPopupView&> onInvoke_;
};

} // namespace Zoravel::Commands
