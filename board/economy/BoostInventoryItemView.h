#pragma once

#include "core/data/BoostData.h"
#include "core/data/BoostInventoryItem.h"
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

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::Views
{

// A boost of the inventory: its length and how many are left; its use button starts one.
class BoostInventoryItemView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlBoostInventoryItem";
    struct Factory final : Di::Factory<BoostInventoryItemView, Kestrix::Data::BoostInventoryItem>
    {
    };

    struct Services
    {
        Di::SignalBus& signals;
        const Data::GameData& gameData;
        const Kestrix::Localization::ILocalizedTextProvider& texts;
    };
    using InjectConstruct =
        Di::Deps<Di::SignalBus&, const Data::GameData&, const Kestrix::Localization::ILocalizedTextProvider&>;
    // The entry's boost must be in the game data: the screen makes no row for one that is not.
    void Construct(Services services, Kestrix::Data::BoostInventoryItem item);

    // Set by the template.
    Engine::Ref<Engine::UI::Text> UsesLabel;
    Engine::Ref<Engine::UI::Text> DurationLabel;
    Engine::Ref<Engine::UI::Button> UseButton;
    Engine::Ref<Engine::UI::Image> Icon;
    Engine::Ref<Engine::UI::Image> IconBG;

    Kestrix::Data::BoostData Data;

    void Use();

private:
    std::optional<Services> services_;
    Engine::ScopedConnection use_;
};

} // namespace Zoravel::Views
