#pragma once

#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine::UI
{
class Text;
}

namespace Kestrix::Views
{

// An on-off button: its label reads the text of "BUTTON_ON" or "BUTTON_OFF" and one of its two
// graphics shows the state. Setting the state always raises OnToggle, even to the same value.
class ToggleButton final : public Engine::Behaviour, public Di::Injectable<ToggleButton>
{
public:
    struct Services
    {
        const Localization::ILocalizedTextProvider& textProvider;
    };
    using InjectConstruct = Di::Deps<const Localization::ILocalizedTextProvider&>;
    void Construct(Services services) { services_.emplace(std::move(services)); }

    // Parts of the template.
    Engine::Ref<Engine::UI::Text> Label;
    Engine::Ref<Engine::GameObject> OnGraphic;
    Engine::Ref<Engine::GameObject> OffGraphic;

    bool Status() const { return status_; }
    void SetStatus(bool value);
    void ToggleStatus() { SetStatus(!status_); }
    Engine::Sink<bool> OnToggle() { return onToggle_; }

private:
    std::optional<Services> services_; // without it the label keeps its text
    bool status_ = false;
    Engine::Event<bool> onToggle_;
};

} // namespace Kestrix::Views
