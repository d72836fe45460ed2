#pragma once

#include "core/data/CostData.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "progression/accessories/ButtonState.h"

#include <optional>
#include <string>

namespace Engine
{
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Util
{
class NumberFormatter;
}

namespace Zoravel::Game
{
class CurrencyTracker;
}

namespace Kestrix::Views
{

// A button that shows either a label or a price with its currency's icon, and keeps itself
// tappable in line with the wallet: a heart price only while the hearts suffice, a gem price
// always (its owner answers a gem tap the wallet cannot pay). A Locked state freezes it.
class BuyButtonView final : public Engine::Behaviour, public Di::Injectable<BuyButtonView>
{
public:
    struct Services
    {
        const Util::NumberFormatter& formatter;
        Zoravel::Game::CurrencyTracker& wallet;
        const Localization::ILocalizedTextProvider& texts;
    };
    using InjectConstruct = Di::Deps<const Util::NumberFormatter&, Zoravel::Game::CurrencyTracker&,
                                     const Localization::ILocalizedTextProvider&>;
    void Construct(Services services);

    // Set by the template.
    Engine::Ref<Engine::UI::Text> ButtonLabel;
    Engine::Ref<Engine::UI::Text> CostLabel;
    Engine::Ref<Engine::UI::Image> CostIcon;
    Engine::Ref<Engine::GameObject> CostPanel;

    // Written by the owner.
    Zoravel::Views::ButtonState State = Zoravel::Views::ButtonState::Apply;

    void SetBuyMode(const Zoravel::Data::CostData& cost, Engine::SpritePtr icon);
    void SetLabelMode(const std::string& label);
    void UpdateButtonState();

    const std::optional<Zoravel::Data::CostData>& cost() const { return cost_; }

protected:
    void Start() override;

private:
    Engine::UI::Button* button() const;

    std::optional<Services> services_;
    std::optional<Zoravel::Data::CostData> cost_;
    Engine::ScopedConnection balanceChanged_;
};

} // namespace Kestrix::Views
