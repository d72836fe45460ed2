/*
 * Builds the developer menu as one full panel holding a button grid and a text console, and
 * registers the template for the grid's buttons. The grid is created empty and handed to the menu
 * view, while the console component gets the label on its own object. The panel is switched off
 * last, when both are wired.
 */
#include "scenes/prefabs/DebugMenu.h"

#include "devtools/debugging/DebugConsole.h"
#include "devtools/debugging/DebugMenuView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"

namespace Zoravel::Scenes
{

void BuildDebugMenu(Engine::GameObject& cameraCanvas)
{
    using Kestrix::Debugging::DebugMenuView;
    Engine::GameObject& panel = NewPanel(cameraCanvas, "pnlDebugMenu");
    AddImage(panel, "", {0.05f, 0.05f, 0.08f, 0.92f});
    auto& view = panel.AddComponent<DebugMenuView>();
    // Over every other view.
    view.SetPriority(20);

    Engine::GameObject& buttons = NewRect(panel, "Buttons", {0.0f, 300.0f}, {1000.0f, 1200.0f}).gameObject();
    auto& grid = buttons.AddComponent<Engine::UI::GridLayoutGroup>();
    // Three cells and two gaps take 980 of the 1000 width. Thirteen rows take 1160 of the 1200
    // height, so the area holds 39 buttons.
    grid.SetCellSize({320.0f, 80.0f});
    grid.SetSpacing({10.0f, 10.0f});
    view.layoutGroup = &buttons;

    // The console's top edge is at -360 and the grid's bottom edge at -300, which leaves 60 units
    // between them.
    Engine::GameObject& console = NewRect(panel, "Console", {0.0f, -640.0f}, {1000.0f, 560.0f}).gameObject();
    auto& text = AddLabel(console, 24);
    text.SetRaycastTarget(false);
    console.AddComponent<Kestrix::Debugging::DebugConsole>().consoleText = &text;
    panel.SetActive(false);
}

void RegisterDebugMenuTemplates(Engine::Resources& resources)
{
    resources.RegisterTemplate(Kestrix::Debugging::DebugMenuView::ButtonTemplatePath,
                               &Kestrix::Debugging::DebugMenuView::BuildButtonTemplate);
}

} // namespace Zoravel::Scenes
