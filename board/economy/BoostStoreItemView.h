/*
 * Declares the store row for one boost: Construct stores the boost and the services, and must run
 * before Prompt or Purchase, since both read them.
 */
#pragma once

#include "core/data/BoostData.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Di
{
class SignalBus;
}

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

namespace Zoravel::Commands
{
class IConfirmPurchaseCommand;
}

namespace Zoravel::Views
{

// A boost of the store: its length and gem price; buying asks the player to confirm unless it
// costs nothing.
class BoostStoreItemView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlBoostStoreItem";
    struct Factory final : Di::Factory<BoostStoreItemView, Kestrix::Data::BoostData>
    {
    };

    // Held as references, so both objects must outlive the row.
    struct Services
    {
        Di::SignalBus& signals;
        Commands::IConfirmPurchaseCommand& confirmPurchase;
    };
    using InjectConstruct = Di::Deps<Di::SignalBus&, Commands::IConfirmPurchaseCommand&>;
    void Construct(Services services, Kestrix::Data::BoostData data);

    // Set by the template.
    Engine::Ref<Engine::UI::Text> DurationLabel;
    Engine::Ref<Engine::UI::Text> CostLabel;
    Engine::Ref<Engine::UI::Image> CurrencyImage;
    Engine::Ref<Engine::UI::Button> BuyButton;
    Engine::Ref<Engine::UI::Image> BoostIcon;
    Engine::Ref<Engine::UI::Image> IconBG;

    Kestrix::Data::BoostData Data;

    void Prompt();
    // Fires the buy signal without a question, so a caller that wants the confirmation must go
    // through Prompt.
    void Purchase();

private:
    // Empty until Construct runs, because a struct of references cannot be made without the
    // objects they refer to.
    std::optional<Services> services_;
    Engine::ScopedConnection buy_;
};

} // namespace Zoravel::Views
