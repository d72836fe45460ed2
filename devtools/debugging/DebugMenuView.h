#pragma once

#include "core/views/AbstractView.h"
#include "devtools/debugging/IDebugMenuView.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/timer/Timer.h"
#include "platform/timer/TimerManager.h"

#include <optional>

namespace Engine
{
class GameObject;
}

namespace Kestrix::Debugging
{

// The developer menu: one button per item under the layout group, made from the button
// template. The tap that opens the menu cannot trigger an item: after Show the buttons wait
// ButtonEnableDelay seconds of game time before they take taps.
class DebugMenuView final : public Views::AbstractView, public IDebugMenuView, public Di::Injectable<DebugMenuView>
{
public:
    static constexpr const char* ButtonTemplatePath = "Prefabs/DebugMenuButton";
    static constexpr float ButtonEnableDelay = 0.4f;

    struct Services
    {
        Views::AbstractView::Services view;
        Engine::Resources& resources;
        Timers::TimerManager& timers;
    };
    using InjectConstruct = Di::Deps<Views::ISharedOverlayView&, Views::AudioClips&, Views::IViewDisplayManager&,
                                     Engine::Resources&, Timers::TimerManager&>;
    void Construct(Services services);

    // The button template's parts: a button with its label below it.
    static void BuildButtonTemplate(Engine::GameObject& root);

    // Part of the scene: the object whose layout group holds the buttons.
    Engine::Ref<Engine::GameObject> layoutGroup;

    // A button named after the item (blanks as "_") that runs the item and then shows its name
    // again, which the item may have changed.
    void AddItem(IDebugMenuItem& action) override;
    bool IsActive() const override;
    void Show() override;

private:
    void SetButtonsInteractable(bool interactable);

    std::optional<Services> services_;
    Timers::Timer enableButtons_;
};

} // namespace Kestrix::Debugging
