/*
 * Fills the developer menu with buttons and guards them against the tap that opens it. AddItem
 * makes a button from the template and ties it to an item; Show locks the buttons under the layout
 * group, displays the view and unlocks them by timer. Construct has to run before either, as both
 * use the stored services.
 */
#include "devtools/debugging/DebugMenuView.h"

#include "devtools/debugging/IDebugMenuItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/timer/TimerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace Kestrix::Debugging
{

void DebugMenuView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(services);
}

void DebugMenuView::BuildButtonTemplate(Engine::GameObject& root)
{
    root.SetName("DebugMenuButton");
    root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400.0f, 80.0f});
    auto& background = root.AddComponent<Engine::UI::Image>();
    root.AddComponent<Engine::UI::Button>().SetTargetGraphic(&background);
    auto& label = root.CreateChild("Text");
    label.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400.0f, 80.0f});
    label.AddComponent<Engine::UI::Text>();
}

void DebugMenuView::AddItem(IDebugMenuItem& action)
{
    Engine::GameObject* group = layoutGroup.Get();
    Engine::GameObject& button =
        services_->resources.Instantiate(ButtonTemplatePath, group != nullptr ? &group->transform() : nullptr);
    std::string name = action.Name();
    std::replace(name.begin(), name.end(), ' ', '_');
    button.SetName(std::move(name));
    const Engine::Ref<Engine::UI::Text> label = button.GetComponentInChildren<Engine::UI::Text>(true);
    if (Engine::UI::Text* text = label.Get())
        text->SetText(action.Name());
    // The handler keeps a reference to the item, so the item has to outlive the button. The label
    // is held as a Ref and looked up again after Invoke, since the item's action may have removed
    // it.
    if (auto* control = button.GetComponent<Engine::UI::Button>())
        control->onClick()
            .Add(
                [&action, label]
                {
                    action.Invoke();
                    if (Engine::UI::Text* text = label.Get())
                        text->SetText(action.Name());
                })
            .Release();
}

bool DebugMenuView::IsActive() const
{
    return gameObject().activeInHierarchy();
}

void DebugMenuView::Show()
{
    // Locked before the view appears, so there is no moment at which a button is both shown and
    // ready.
    SetButtonsInteractable(false);
    AbstractView::Show();
    enableButtons_ = services_->timers.Register(
        ButtonEnableDelay, [this] { SetButtonsInteractable(true); }, {.owner = &gameObject()});
}

void DebugMenuView::SetButtonsInteractable(bool interactable)
{
    Engine::GameObject* group = layoutGroup.Get();
    if (group == nullptr)
        return;
    // Looks the buttons up on each call, so items added since the last one are included.
    for (Engine::UI::Button* button : group->GetComponentsInChildren<Engine::UI::Button>(true))
        button->SetInteractable(interactable);
}

} // namespace Kestrix::Debugging
