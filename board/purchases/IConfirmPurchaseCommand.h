#pragma once

#include "core/data/CostData.h"
#include "platform/engine/Event.h"
#include "platform/render/Sprite.h"

#include <functional>
#include <string>

namespace Kestrix::Views
{
class QuestionPopupView;
}

namespace Zoravel::Commands
{

// Asks the player to confirm a spend of gems or hearts before the caller's action runs.
class IConfirmPurchaseCommand
{
public:
    virtual ~IConfirmPurchaseCommand() = default;

    // A cost of 0 runs yesCallback at once; any other cost only on the player's yes.
    virtual void Invoke(const std::string& purchaseName, Engine::SpritePtr icon, const Data::CostData& cost,
                        std::function<void()> yesCallback) = 0;
    // Raised with each confirmation popup just shown (the boost tutorial points at it).
    virtual Engine::Sink<Kestrix::Views::QuestionPopupView&> OnInvoke() = 0;
};

} // namespace Zoravel::Commands
