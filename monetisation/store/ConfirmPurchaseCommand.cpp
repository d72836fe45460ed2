/*
 * Puts a question between a purchase and its spend. A cost of zero skips the question and runs the
 * callback directly; any other cost creates a popup, hands it the callback and then announces it
 * through onInvoke_.
 */
#include "monetisation/store/ConfirmPurchaseCommand.h"

#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace Zoravel::Commands
{

const char* ConfirmPurchaseCommand::BuyLineToken(Kestrix::Data::CurrencyType currency)
{
    switch (currency)
    {
    case Kestrix::Data::CurrencyType::Gems:
        return "BUY_FOR_GEMS";
    case Kestrix::Data::CurrencyType::Hearts:
        return "BUY_FOR_HEARTS";
    }
    // Reached just by a value outside the enumerators, which then gets the gems line.
    return "BUY_FOR_GEMS";
}

void ConfirmPurchaseCommand::Invoke(const std::string& purchaseName, Engine::SpritePtr icon,
                                    const Data::CostData& cost, std::function<void()> yesCallback)
{
    if (cost.Cost == 0.0f)
    {
        if (yesCallback)
            yesCallback();
        // Returning here also means that OnInvoke listeners hear nothing of a free spend.
        return;
    }
    Kestrix::Views::QuestionPopupView& popup = popups_.Create();
    // Without such a canvas the popup stays where the factory put it.
    if (Engine::GameObject* canvas = popup.runtime().scenes().Find("CameraCanvas"))
        popup.transform().SetParent(&canvas->transform(), false);
    popup.SetDestroyOnClose(true);
    popup.Display(purchaseName + "\n" + texts_.GetLocalString(BuyLineToken(cost.Currency)), std::move(icon),
                  std::move(yesCallback), cost);
    // Raised last, so listeners receive a popup that already has its parent, text and price.
    onInvoke_.Invoke(popup);
}

} // namespace Zoravel::Commands
