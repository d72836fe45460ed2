/*
 * Builds the cloud-save picker as a panel stretched over the canvas, with a card that holds a
 * title, a list and a button. The view component goes on the outer panel once those parts exist,
 * since it is handed references to the list and the button.
 */
#include "scenes/SavePicker.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"
#include "services/cloudsave/views/SavePickerView.h"

namespace Zoravel::Scenes
{

namespace
{
// Above the screens a player opens, since a restore restarts the game.
constexpr int PickerPriority = 5;
} // namespace

void BuildSavePicker(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& object = NewPanel(cameraCanvas, "SavePickerView");
    Engine::GameObject& card = NewRect(object, "Panel", {0.0f, 0.0f}, {1000.0f, 1400.0f}).gameObject();
    AddImage(card, "PopupPanel");
    auto& title = AddLabel(NewRect(card, "Title", {0.0f, 600.0f}, {900.0f, 120.0f}).gameObject(), 52,
                           "CLOUD_SAVE_PICKER_TITLE");
    title.SetColor(Engine::Color(0.25f, 0.2f, 0.3f));
    title.SetRaycastTarget(false);

    // The list reaches from 520 down to -480, which keeps it between the title's lower edge at 540
    // and the button's upper edge at -525.
    Engine::GameObject& list = NewRect(card, "SaveList", {0.0f, 20.0f}, {900.0f, 1000.0f}).gameObject();
    auto& layout = list.AddComponent<Engine::UI::VerticalLayoutGroup>();
    layout.SetSpacing(24.0f);
    layout.SetChildAlignment(Engine::UI::TextAnchor::UpperCenter);
    // Rows keep their own width and height; the layout only places them.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);

    Engine::UI::Button& continueButton =
        NewButton(card, "ContinueButton", {0.0f, -590.0f}, {460.0f, 130.0f}, "ButtonGreen", "CLOUD_SAVE_CONTINUE");
    // Off from the start, as the list has no rows to choose from yet.
    continueButton.SetInteractable(false);

    auto& picker = object.AddComponent<Kestrix::CloudSave::Views::SavePickerView>();
    picker.saveList = list;
    picker.continueButton = continueButton;
    picker.SetPriority(PickerPriority);
    // Hides the card and everything on it too, as they are children of this object.
    object.SetActive(false);
}

} // namespace Zoravel::Scenes
