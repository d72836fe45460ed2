/*
 * Turns a bare object into a tab: a tappable square with an icon, a red dot and a timer label. The
 * parts are built first and handed over last, because the button and the fields of the Tab
 * component need the finished images. BuildReferralTab extends the result and expects to find the
 * Tab on the same root.
 */
#include "core/views/tabs/Tab.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{

void BuildGenericTab(Engine::GameObject& root)
{
    auto& rect = Engine::UI::RectTransform::Of(root);
    rect.SetSizeDelta({75.0f, 75.0f});
    rect.SetPivot({0.0f, 1.0f});
    auto& tab = root.AddComponent<Kestrix::Views::Tab>();

    Engine::GameObject& background =
        NewRect(root, "Background", {37.5f, -37.5f}, {75.0f, 75.0f}).gameObject();
    auto& backgroundImage = AddImage(background, "TabBackground");
    Engine::GameObject& icon = NewRect(root, "Icon", {37.5f, -37.5f}, {56.0f, 56.0f}).gameObject();
    auto& iconImage = AddImage(icon, "");
    // Icons of other shapes keep their proportions inside the 56 by 56 box.
    iconImage.SetPreserveAspect(true);
    // Taps go through the icon to the background, which is the button's target graphic.
    iconImage.SetRaycastTarget(false);
    Engine::GameObject& dot = NewRect(root, "NotificationDot", {64.0f, -11.0f}, {22.0f, 22.0f}).gameObject();
    auto& dotImage = AddImage(dot, "RedDot", Engine::Color(0.9f, 0.15f, 0.15f));
    dotImage.SetRaycastTarget(false);
    dot.SetActive(false);
    Engine::GameObject& timer = NewRect(root, "TimerLabel", {37.5f, -68.0f}, {120.0f, 28.0f}).gameObject();
    auto& timerText = AddLabel(timer, 22);
    timerText.SetRaycastTarget(false);
    timer.SetActive(false);
    auto& button = root.AddComponent<Engine::UI::Button>();
    button.SetTargetGraphic(&backgroundImage);

    tab.BackgroundImage = backgroundImage;
    tab.IconImage = iconImage;
    tab.NotificationDot = dotImage;
    tab.TimerLabel = timerText;
    tab.Button = button;
}

} // namespace Zoravel::Scenes
